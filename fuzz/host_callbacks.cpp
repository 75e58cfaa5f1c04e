// Host callbacks: arbitrary object names, method names and texts posted to the host seam and
// delivered between frames to the scene's receivers, and host calls by arbitrary class and
// method names. Every message reaches its receivers or is dropped with a word; none is lost or
// delivered twice, and a message a handler sends waits for the next delivery.
// The input is a list of steps, each [kind][name length][name][text length][text]:
//   kind % 4 == 0..2  a message to the object of that name (0: the name as given; 1, 2: one of
//                     the scene's object names, so that most messages find an object)
//   kind % 4 == 3     a call of the method `text` on a new instance of the host class `name`
// Every message is then sent once more to the game's own receiver, the publisher's bridge, which
// must take any method and text a host may send without harm.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/host/HostMethodTable.h"
#include "platform/host/HostObject.h"
#include "platform/host/IHostMessageReceiver.h"
#include "platform/log/Debug.h"
#include "publisher/OrvelCallAndroid.h"

namespace {

using namespace lk;

constexpr const char* kHostClass = "com.lanekeep.fuzz.Host";
constexpr const char* kGameBridge = "OrvelCallAndroid";

// Stands in for the game's receivers while none is in the program: it reads its text the way a
// receiver of the host's numbers and flags must (any text at all), answers through the bridge,
// and fails with an exception, which the bridge must contain.
class StandInReceiver : public Behaviour<StandInReceiver>, public IHostMessageReceiver {
  public:
    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        return kMethods.Dispatch(*this, method, argument);
    }

  private:
    void number(const std::string& text) {
        try {
            (void)std::stod(text);
        } catch (const std::exception&) {
            // Not a number: a receiver keeps what it had.
        }
    }
    void answer(const std::string& text) { HostBridge::Post("Bridge", "number", text); }
    void fail(const std::string& text) { throw std::runtime_error("refused '" + text + "'"); }
    static inline const HostMethodTable<StandInReceiver> kMethods{
        {"number", &StandInReceiver::number},
        {"answer", &StandInReceiver::answer},
        {"fail", &StandInReceiver::fail}};
};

// The receivers of host callbacks, added to the object the host addresses. This is the one
// place that names them: the game's own receiver components are added here next to the
// stand-in as they come.
void AddHostReceivers(GameObject& object) {
    object.AddComponent<StandInReceiver>();
}

// A host class whose methods answer, throw, or post back as a phone's host does.
class FuzzHost : public HostInstance {
  public:
    FuzzHost() {
        Define("version", [] { return HostResult::Value("1"); });
        Define("callBack", [] {
            HostBridge::Post("Bridge", "answer", "from host");
            return HostResult::Value();
        });
        Define("crash", []() -> HostResult { throw std::runtime_error("host is down"); });
    }
};

// One engine for the whole run with the scene the host addresses: the receiving object, one of
// the same name under a canvas, one without receivers and one that is inactive.
struct Stage {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<std::string> names{"Bridge", "Canvas/Bridge", "Plain", "Hidden", "Canvas"};

    Stage() {
        Debug::SetEchoToStderr(false);
        AddHostReceivers(GameObject::Create("Bridge"));
        GameObject& canvas = GameObject::Create("Canvas");
        AddHostReceivers(GameObject::Create("Bridge", &canvas.transform()));
        GameObject::Create("Plain");
        GameObject& hidden = GameObject::Create("Hidden");
        AddHostReceivers(hidden);
        hidden.SetActive(false);
        HostClassRegistry::Register(kHostClass, [] { return std::make_unique<FuzzHost>(); });
        GameObject::Create(kGameBridge).AddComponent<OrvelCallAndroid>();
        engine->RunFrames(1);
    }
};

std::string Take(std::string_view& in, std::size_t n) {
    const std::string_view taken = in.substr(0, n);
    in.remove_prefix(taken.size());
    return std::string(taken);
}

bool Knows(std::string_view method) {
    return method == "number" || method == "answer" || method == "fail";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    HostBridge::Reset();
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::size_t posted = 0;
    int reaching = 0;  // messages the receiving object has a method for
    int answers = 0;   // of those, the ones that post a message back
    int hostCallBacks = 0;
    std::vector<std::pair<std::string, std::string>> messages;
    for (int steps = 0; in.size() >= 2 && steps < 32; ++steps) {
        const auto kind = static_cast<unsigned char>(in[0]) % 4;
        const auto nameLength = static_cast<unsigned char>(in[1]);
        in.remove_prefix(2);
        std::string name = Take(in, nameLength % 64);
        const auto textLength = in.empty() ? 0u : static_cast<unsigned char>(Take(in, 1)[0]);
        std::string text = Take(in, textLength);
        if (kind == 3) {
            const HostObject host = HostObject::Create(name.empty() ? kHostClass : name);
            const HostResult result = host.Call(text);
            // An error value always says what went wrong; a value never carries an error.
            if (result.ok != result.error.empty()) __builtin_trap();
            if (host.valid() && text == "callBack") ++hostCallBacks;
            continue;
        }
        if (kind != 0)
            name = stage.names[static_cast<std::size_t>(nameLength) % stage.names.size()];
        if (name == kGameBridge) name += "?";  // the game's bridge has its own round below
        // Only the object Find answers receives, and only a method its receiver has.
        const GameObject* target = GameObject::Find(name);
        if (target && target->GetComponent<StandInReceiver>() && Knows(text)) {
            ++reaching;
            if (text == "answer") ++answers;
        }
        std::string argument = Take(in, in.size() % 7);
        HostBridge::Post(name, text, argument);
        messages.emplace_back(text, std::move(argument));
        ++posted;
    }
    if (HostBridge::pendingCount() != posted + static_cast<std::size_t>(hostCallBacks)) {
        __builtin_trap();
    }
    // The host's call-backs are answers to the object with the stand-in, and are delivered too.
    if (HostBridge::DeliverPending() != reaching + hostCallBacks) __builtin_trap();
    // What the handlers posted while this delivery ran waits for the next one.
    if (HostBridge::pendingCount() != static_cast<std::size_t>(answers + hostCallBacks)) {
        __builtin_trap();
    }
    HostBridge::DeliverPending();
    if (HostBridge::pendingCount() != 0) __builtin_trap();
    // Messages are never delivered from inside a frame.
    HostBridge::Post("Bridge", "number", "1");
    stage.engine->RunFrames(1);
    if (HostBridge::pendingCount() != 1) __builtin_trap();
    HostBridge::Reset();
    // The game's bridge: whatever it answers or posts back is delivered on the next frames.
    for (const auto& [method, argument] : messages)
        HostBridge::Post(kGameBridge, method, argument);
    for (int frame = 0; frame < 3; ++frame) {
        HostBridge::DeliverPending();
        stage.engine->RunFrames(1);
    }
    HostBridge::Reset();
    Debug::ClearRecent();
    return 0;
}
