// A run recorded through the journal and played back in a fresh engine sees, frame by frame,
// the same input, time steps, time scale and button clicks: the replay's only sources of
// truth are the journal's lines.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "journal/Journal.h"
#include "journal/JournalPlayback.h"
#include "journal/JournalRecorder.h"
#include "journal/JournalWriter.h"
#include "platform/camera/Screen.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"

namespace lk {
namespace {

// Writes what the game could read each frame into one text, the trace two runs must share.
class Witness : public Behaviour<Witness> {
  public:
    std::shared_ptr<std::ostringstream> trace;
    void Update() override {
        std::ostringstream& out = *trace;
        out << Time::frameCount << " " << Screen::width << "x" << Screen::height
            << " dt=" << Time::unscaledDeltaTime << " ts=" << Time::timeScale;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            out << " t" << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x
                << "," << t.position.y;
        }
        if (Input::GetKeyDown(KeyCode::Space)) out << " space";
        if (Input::GetMouseButtonDown(0)) out << " mouse@" << Input::mousePosition().x;
        out << "\n";
        // Game code pressing a control inside a frame (a keyboard shortcut) is not an input.
        if (Input::GetKeyDown(KeyCode::Return)) EventSystem::Press("Canvas/Speed");
    }
};

class MouseAt : public InputSource {
  public:
    void Poll(InputFrame& frame) override {
        ++polls_;
        frame.mousePosition = {static_cast<float>(polls_ / 4), 3.0f};
        frame.mouseButtons[0] = polls_ == 9;
    }

  private:
    int polls_ = 0;
};

// Chains a scripted source after the mouse, as the window hands both.
class Both : public InputSource {
  public:
    explicit Both(ScriptedInputSource& script) : script_(script) {}
    void Poll(InputFrame& frame) override {
        mouse_.Poll(frame);
        InputFrame scripted;
        script_.Poll(scripted);
        frame.contacts = scripted.contacts;
        frame.keysHeld = scripted.keysHeld;
    }

  private:
    ScriptedInputSource& script_;
    MouseAt mouse_;
};

struct Scene {
    std::shared_ptr<std::ostringstream> trace = std::make_shared<std::ostringstream>();
    int clicks = 0;
    Scene() {
        Engine::Current().GetSystem<EventSystem>();
        GameObject& canvas = GameObject::CreateUI("Canvas");
        canvas.AddComponent<Canvas>();
        for (const char* name : {"Pause", "Speed"}) {
            GameObject& button = GameObject::CreateUI(name, &canvas.transform());
            button.rectTransform()->sizeDelta = {100, 100};
            button.AddComponent<Image>();
            const bool pause = std::string(name) == "Pause";
            button.AddComponent<Button>().onClick.AddListener([this, pause] {
                ++clicks;
                Time::timeScale = pause ? 0.0f : 2.0f;
            });
        }
        GameObject::Create("Witness").AddComponent<Witness>().trace = trace;
    }
};

constexpr int kFrames = 150;

// Frame steps as a window makes them: uneven.
float Step(int frame) {
    return frame % 7 == 3 ? 0.031f : 1.0f / 60.0f + static_cast<float>(frame % 3) * 0.0007f;
}

TEST(JournalReplay, PlayedBackRunSeesTheSameFrames) {
    const test::TempDir dir;
    const auto file = dir / "battle.journal";
    std::string recorded;
    int recordedClicks = 0;
    std::string error;
    {
        Engine engine;
        Scene scene;
        auto writer = JournalWriter::Create(file, JournalHeader{}, error);
        ASSERT_TRUE(writer) << error;
        JournalRecorder recorder(std::move(writer));
        ScriptedInputSource script;
        Input::SetSource(recorder.Wrap(std::make_unique<Both>(script)));
        script.Wait(5)
            .Tap({40.0f, 60.5f})
            .Drag({10, 10}, {300.25f, 90}, 6)
            .Pinch({800, 400}, 50, 200, 4);
        script.Wait(10).PressKey(KeyCode::Space).PressKey(KeyCode::Return, 2);
        for (int f = 0; f < kFrames; ++f) {
            // Presses between frames, as the bot and the scripts make them.
            if (f == 40) EventSystem::Press("Canvas/Pause");
            if (f == 70) Screen::width = 1280;  // the window was made smaller
            if (f == 90) {
                EventSystem::Press("Canvas/Speed");
                Time::timeScale = 0.5f;  // set from outside, as a tool may
            }
            recorder.BeginFrame(Step(f));
            engine.Tick(Step(f));
            recorder.EndFrame();
        }
        recorder.Close("finished", {{"clicks", scene.clicks}});
        recorded = scene.trace->str();
        recordedClicks = scene.clicks;
    }
    Time::Reset();
    Screen::Reset();
    EventSystem::onPress.Clear();

    const auto journal = Journal::Load(file, error);
    ASSERT_TRUE(journal) << error;
    EXPECT_EQ(journal->lastFrame, kFrames - 1);
    // The two presses from outside, not the one the frame made itself.
    int presses = 0;
    for (const auto& frame : journal->frames)
        presses += static_cast<int>(frame.presses.size());
    EXPECT_EQ(presses, 2);

    Engine engine;
    Scene scene;
    auto playback = std::make_shared<JournalPlayback>(std::make_shared<Journal>(*journal));
    Input::SetSource(JournalPlayback::Source(playback, nullptr));
    while (const auto frame = playback->Begin()) {
        for (const auto& path : frame->presses)
            EventSystem::Press(path);
        if (frame->timeScale) Time::timeScale = *frame->timeScale;
        engine.Tick(frame->deltaTime);
    }
    EXPECT_EQ(playback->framesPlayed(), kFrames);
    EXPECT_EQ(scene.clicks, recordedClicks);
    EXPECT_EQ(recordedClicks, 3);
    EXPECT_EQ(scene.trace->str(), recorded);
    EXPECT_NE(recorded.find(" 1280x"), std::string::npos);
    Screen::Reset();
    EXPECT_NE(recorded.find("space"), std::string::npos);
    EXPECT_NE(recorded.find("mouse@"), std::string::npos);
}

// The follower source plays in step while the journal lasts and takes over after it.
TEST(JournalReplay, FollowerTakesOverWhereTheJournalEnds) {
    auto journal = std::make_shared<Journal>();
    journal->lastFrame = 2;
    JournalFrame touched;
    touched.frame = 1;
    touched.deltaTime = journal->header.frameTime;
    touched.contacts = {{0, {5, 5}, false, false}};
    journal->frames = {touched};
    auto follower = std::make_unique<ScriptedInputSource>();
    follower->Wait(3).Tap({70, 80});
    auto playback = std::make_shared<JournalPlayback>(journal);
    auto source = JournalPlayback::Source(playback, std::move(follower));
    std::vector<float> xs;
    for (int f = 0; f < 5; ++f) {
        playback->Begin();
        InputFrame frame;
        source->Poll(frame);
        xs.push_back(frame.contacts.empty() ? -1.0f : frame.contacts.front().position.x);
    }
    EXPECT_EQ(xs, (std::vector<float>{-1, 5, -1, 70, 70}));
}

}  // namespace
}  // namespace lk
