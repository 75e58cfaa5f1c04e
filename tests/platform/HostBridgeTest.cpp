/*
 * Exercises both directions of the link between game and host. Calls go out through a HostObject
 * made from a registered class and come back as a HostResult. Messages come in through Post, which
 * queues them under an object name, and DeliverPending later hands them to that object's receiver.
 * Delivery is allowed only between frames, and the registry, queue and log are static state that
 * the fixture clears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostClassRegistry.h"
#include "platform/host/HostMethodTable.h"
#include "platform/host/HostObject.h"
#include "platform/host/IHostMessageReceiver.h"
#include "platform/log/Debug.h"

namespace lk {
namespace {

constexpr const char* kHostClass = "com.lanekeep.test.Host";

// A host that answers "orvelGetMsg" by sending its age rating, the way a phone's host would.
class TestHost : public HostInstance {
  public:
    TestHost() {
        // Posts before it returns, so the message enters the queue while the game's own call is
        // still running.
        Define("orvelGetMsg", [] {
            HostBridge::Post("Bridge", "age", "16");
            return HostResult::Value();
        });
        Define("version", [] { return HostResult::Value("3.1"); });
        // The exception must not reach the caller; it has to come back as a failed result carrying
        // this text.
        Define("crash", []() -> HostResult { throw std::runtime_error("host is down"); });
    }
};

// Records what arrives and watches when. inFrame is true from Update until LateUpdate, and a
// delivery in that span fails the test at once.
class Bridge : public Behaviour<Bridge>, public IHostMessageReceiver {
  public:
    std::vector<std::string> received;
    bool inFrame = false;

    void age(const std::string& msg) { received.push_back("age " + msg); }
    void SetAd(const std::string& msg) { received.push_back("SetAd " + msg); }
    void Update() override { inFrame = true; }
    void LateUpdate() override { inFrame = false; }

    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        EXPECT_FALSE(inFrame) << "delivered inside a frame";
        // The table turns the method name into a member call. A name it lacks, such as
        // QXADCallBack, ends in the "no receiver" log entry.
        return kMethods.Dispatch(*this, method, argument);
    }
    static inline const HostMethodTable<Bridge> kMethods{{"age", &Bridge::age},
                                                         {"SetAd", &Bridge::SetAd}};
};

// Posts from another thread in the middle of its Update, and tries to deliver from there too.
class ThreadedPoster : public Behaviour<ThreadedPoster> {
  public:
    // -1 means not tried yet. The first Update replaces it with the delivery count, so later
    // frames post nothing more.
    int deliveredInFrame = -1;
    void Update() override {
        if (deliveredInFrame >= 0) return;
        std::thread host([] { HostBridge::Post("Bridge", "SetAd", "0.5"); });
        // Joining first makes sure the message is already queued. A count of 0 then means that
        // delivery was refused, not that there was nothing to deliver.
        host.join();
        deliveredInFrame = HostBridge::DeliverPending();
    }
};

class HostSeam : public EngineTest {
  protected:
    // The engine comes up first, then leftovers of earlier tests are cleared. The class is
    // registered after the registry's Reset so that it is there when the test starts.
    void SetUp() override {
        EngineTest::SetUp();
        HostClassRegistry::Reset();
        HostBridge::Reset();
        Debug::ClearRecent();
        HostClassRegistry::Register(kHostClass, [] { return std::make_unique<TestHost>(); });
    }
    void TearDown() override {
        HostClassRegistry::Reset();
        HostBridge::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(HostSeam, CallsAnswerWithValuesOrErrorValues) {
    const HostObject missing = HostObject::Create("com.lanekeep.test.Missing");
    // Creating an unregistered class gives an invalid object rather than an exception, and calling
    // it is still allowed: the call just answers with ok false.
    EXPECT_FALSE(missing.valid());
    EXPECT_TRUE(Debug::RecentContains("com.lanekeep.test.Missing"));
    EXPECT_FALSE(missing.Call("orvelGetMsg").ok);

    const HostObject host = HostObject::Create(kHostClass);
    ASSERT_TRUE(host.valid());
    EXPECT_EQ(host.Call("version").value, "3.1");

    const HostResult unknown = host.Call("showSplash");
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.error.find("showSplash"), std::string::npos);
    const HostResult crashed = host.Call("crash");
    EXPECT_FALSE(crashed.ok);
    EXPECT_NE(crashed.error.find("host is down"), std::string::npos);

    // A factory that returns null counts as a failed creation too.
    HostClassRegistry::Register("com.lanekeep.test.Null", [] { return nullptr; });
    EXPECT_FALSE(HostObject::Create("com.lanekeep.test.Null").valid());
}

TEST_F(HostSeam, MessagesFromAnotherThreadArriveOnlyBetweenFrames) {
    GameObject& object = GameObject::Create("Bridge");
    auto& bridge = object.AddComponent<Bridge>();
    auto& poster = object.AddComponent<ThreadedPoster>();

    Frames(1);
    EXPECT_EQ(poster.deliveredInFrame, 0);
    EXPECT_TRUE(Debug::RecentContains("between frames"));
    EXPECT_TRUE(bridge.received.empty());
    // The refused delivery left the message in the queue, so the call below, made between frames,
    // can deliver it.
    EXPECT_EQ(HostBridge::pendingCount(), 1u);

    EXPECT_EQ(HostBridge::DeliverPending(), 1);
    EXPECT_EQ(bridge.received, (std::vector<std::string>{"SetAd 0.5"}));

    // A message the host sends while answering a call waits for the next delivery.
    HostObject::Create(kHostClass).Call("orvelGetMsg");
    EXPECT_EQ(bridge.received.size(), 1u);
    Frames(1);
    HostBridge::DeliverPending();
    EXPECT_EQ(bridge.received.back(), "age 16");
}

TEST_F(HostSeam, UnknownObjectsAndMethodsAreLoggedAndTheRestStillArrives) {
    GameObject& object = GameObject::Create("Bridge");
    auto& bridge = object.AddComponent<Bridge>();
    // Hidden has a working receiver, so being inactive is the only reason its message fails.
    GameObject::Create("Hidden").AddComponent<Bridge>().gameObject().SetActive(false);

    HostBridge::Post("Nobody", "age", "8");
    HostBridge::Post("Hidden", "age", "8");
    HostBridge::Post("Bridge", "QXADCallBack", "Reward");
    HostBridge::Post("Bridge", "age", "12");
    // The result counts messages that were received, one of four here, not those taken from the
    // queue.
    EXPECT_EQ(HostBridge::DeliverPending(), 1);
    EXPECT_TRUE(Debug::RecentContains("no active object named 'Nobody'"));
    EXPECT_TRUE(Debug::RecentContains("no active object named 'Hidden'"));
    EXPECT_TRUE(Debug::RecentContains("'Bridge' has no receiver for it"));
    EXPECT_EQ(bridge.received, (std::vector<std::string>{"age 12"}));
    // Undeliverable messages are dropped, not kept for another try.
    EXPECT_EQ(HostBridge::pendingCount(), 0u);
}

}  // namespace
}  // namespace lk
