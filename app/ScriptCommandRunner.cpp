/*
 * Carries out a list of parsed steps on a running engine, making frames until each step's effect
 * has taken place. Run hands the steps to Do one by one, and those that need time to pass end up
 * in Frame, which advances the engine, then the wall clock, then host answers and the dump's
 * watch. A step that fails returns false with a reason, while a run that has to end early is
 * recorded in stop_, which Run looks at first. Control actions are queued in an engine system and
 * run inside the next frame.
 */
#include "app/ScriptCommandRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/BattleBot.h"
#include "app/ScriptCommandCalls.h"
#include "app/ScriptCommandControls.h"
#include "app/ScriptCommandDump.h"
#include "app/ScriptCommandEvents.h"
#include "app/ScriptCommandFrames.h"
#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "data/GameDataManager.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostAnswers.h"
#include "platform/host/HostBridge.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "publisher/OrvelCallAndroid.h"
#include "publisher/StandInVideo.h"
#include "publisher/TimeManager.h"

namespace lk {

namespace {

using Kind = ScriptCommandStep::Kind;

// Runs the script's control actions at the start of a frame, after the event system handed
// out the pointer's events: where a player's tap would run them.
class ScriptActionSystem : public EngineSystem {
  public:
    // Runs the queued action once and drops it, so later frames do nothing until the next Queue.
    // The outcome stays in ok_ and error_ for AtNextFrame to read once the frame is over.
    void FrameStart(float) override {
        if (!action_) return;
        ok_ = action_(error_);
        action_ = nullptr;
    }
    // Holds one action; a second Queue before the frame replaces the first. The old result is
    // cleared here, so a frame in which the action did not run cannot pass for the previous step's
    // success.
    void Queue(std::function<bool(std::string&)> action) {
        action_ = std::move(action);
        ok_ = false;
        error_.clear();
    }
    bool pending() const { return static_cast<bool>(action_); }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::function<bool(std::string&)> action_;
    bool ok_ = false;
    std::string error_;
};

// The manager is reached through the level generator, so this is also false while there is no
// generator or it holds no manager.
bool ManagerAwake() {
    const ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    return gen && gen->manager && gen->manager->activeSelf();
}

// A battle is under way once its director is awake and not yet settling.
bool BattleRunning() {
    return ManagerAwake() && GameManager::instance && !GameManager::instance->jiesuan;
}

// Not the opposite of BattleRunning: without a GameManager both are false, which is how PlayBattle
// tells a battle that went away from one that ended.
bool ResultsStarted() {
    return GameManager::instance && GameManager::instance->jiesuan;
}

bool ResultsShown() {
    const GameManager* director = GameManager::instance.get();
    return director && director->canvButton && director->canvButton->interactable;
}

// Frames from seconds of a gesture, at least the two a touch needs to go down and up.
int GestureFrames(double seconds) {
    // With frames of 1/60 s, 0.5 s gives 30 frames; 0.01 s rounds to 1 and is raised to 2.
    return std::max(2, static_cast<int>(std::lround(seconds / ScriptCommandFrames::kFrame)));
}

}  // namespace

// Keeps references to all five arguments, so they must outlive the runner. The real time is read
// once, here; after that Frame and the clock steps move the clock.
ScriptCommandRunner::ScriptCommandRunner(Engine& engine, ScriptCommandFrames& frames,
                                         ScriptedInputSource& input, ScriptCommandEvents& events,
                                         ScriptCommandDump& dump)
    : engine_(engine),
      frames_(frames),
      input_(input),
      events_(events),
      dump_(dump),
      clock_(
          std::make_shared<SteppedClock>(static_cast<double>(SystemClock().NowUtcMilliseconds()))) {
    Clock::SetCurrent(clock_);
    // Made after the event system, so it starts its frames after it.
    engine_.GetSystem<EventSystem>();
    engine_.GetSystem<ScriptActionSystem>();
}

ScriptCommandRunner::Outcome ScriptCommandRunner::Run(const std::vector<ScriptCommandStep>& steps,
                                                      std::string& error) {
    // Frame refuses to advance while this is anything but Done, so it is reset for a runner that
    // has stopped before.
    stop_ = Outcome::Done;
    for (const ScriptCommandStep& step : steps) {
        // Set before the step runs, so that stoppedAt names the right line when the step is cut
        // short.
        stoppedAt_ = step.line;
        dump_.Watch();
        std::string reason;
        const bool done = Do(step, reason);
        // Must come before the check of done: a step cut short by Frame also returns false, with
        // an empty reason, and would otherwise be reported as Failed.
        if (stop_ != Outcome::Done) return stop_;
        if (!done) {
            error = "line " + std::to_string(step.line) + " (" + step.text + "): " + reason;
            return Outcome::Failed;
        }
    }
    return Outcome::Done;
}

// After the first false it keeps returning false without advancing, so callers only have to pass
// the false on.
bool ScriptCommandRunner::Frame() {
    if (stop_ != Outcome::Done) return false;
    if (!frames_.Advance(engine_)) {
        stop_ = Outcome::WindowClosed;
        return false;
    }
    // Moved after the engine's frame and before the deliveries, so the answers delivered next
    // already see the new time.
    clock_->AdvanceSeconds(ScriptCommandFrames::kFrame);
    HostAnswers::DeliverBetweenFrames();
    dump_.Watch();
    // Checked last, so the frame in which the game asked to quit still has its answers delivered
    // and is watched by the dump.
    if (Application::quitRequested()) {
        stop_ = Outcome::Quit;
        return false;
    }
    return true;
}

bool ScriptCommandRunner::Wait(double seconds) {
    // Half a frame of slack, so that "wait 1" is 60 frames and not 61 after rounding.
    double elapsed = 0.0;
    while (elapsed + ScriptCommandFrames::kFrame * 0.5 < seconds) {
        if (!Frame()) return false;
        // Read after the frame, so it is that frame's own step. With steps of 1/60 s, "wait 1"
        // goes on after 59 frames (0.983 + 0.008 < 1) and stops after 60. A wait of half a frame
        // or less makes no frame at all.
        elapsed += Time::deltaTime > 0.0f ? Time::deltaTime : Time::unscaledDeltaTime;
    }
    return true;
}

bool ScriptCommandRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!Frame()) return false;
    }
    return true;
}

// Makes frames until the queued gesture is used up, so the next step starts with no touch or key
// still being played.
bool ScriptCommandRunner::PlayInput() {
    while (!input_.idle()) {
        if (!Frame()) return false;
    }
    return true;
}

// Costs exactly one frame: the action runs inside it, and its result is read back afterwards. The
// next step therefore already sees what the action changed.
bool ScriptCommandRunner::AtNextFrame(const std::function<bool(std::string&)>& action,
                                      std::string& reason) {
    ScriptActionSystem& actions = engine_.GetSystem<ScriptActionSystem>();
    actions.Queue(action);
    if (!Frame()) return false;
    if (actions.ok()) return true;
    reason = actions.error();
    return false;
}

// Works in three stages: wait for a battle to start, let the bot play it, then wait for the
// results buttons. The event is written only when all three succeed.
bool ScriptCommandRunner::PlayBattle(BattleBot::Kind kind, std::string& reason) {
    int frames = 0;
    while (!BattleRunning()) {
        if (frames++ >= kBattleStartFrames) {
            reason = "there is no battle to play";
            return false;
        }
        if (!Frame()) return false;
    }
    BattleBot bot(kind, input_);
    const float started = Time::time;
    // Restarted here and then shared by the two loops below, so kBattleFrames (1,296,000 frames,
    // six hours at 60 a second) limits the play and the results screen together.
    frames = 0;
    while (!ResultsStarted()) {
        // If neither ResultsStarted nor BattleRunning holds, the battle has gone without settling,
        // and waiting for the limit would be pointless.
        if (frames++ >= kBattleFrames || !BattleRunning()) {
            reason = "the battle did not come to its results";
            return false;
        }
        if (!Frame()) return false;
        bot.Step();
    }
    // Drops gestures the bot still had queued, which would otherwise be played on the results
    // screen.
    input_.Clear();
    // Taken before the wait for the buttons, so that wait does not count as battle time.
    const float seconds = Time::time - started;
    while (!ResultsShown()) {
        if (frames++ >= kBattleFrames || !GameManager::instance) {
            reason = "the results screen did not show";
            return false;
        }
        if (!Frame()) return false;
    }
    // The loop above ends normally only when ResultsShown is true, which requires a GameManager,
    // so the dereference holds.
    const GameManager& director = *GameManager::instance;
    ScriptCommandEvents::Json event = ScriptCommandEvents::Event("battle");
    event["victory"] = director.towerReading.currentHP > 0.0f;
    // Levels count from 1 in groups of ten: 10 gives "1-10", 11 gives "2-1" and 27 gives "3-7".
    event["level"] = std::to_string((director.currentLevel - 1) / 10 + 1) + "-" +
                     std::to_string((director.currentLevel - 1) % 10 + 1);
    event["cash"] = director.CashGained;
    event["exp"] = director.EXPGained;
    event["marks"] = GameManager::MarkCount(director.perc);
    event["gameSeconds"] = std::round(seconds * 100.0f) / 100.0f;  // battle start to results
    ScriptCommandEvents::Json placed = ScriptCommandEvents::Json::array();
    // Without a TurretSpawn the event still gets "turrets", as an empty array.
    if (const TurretSpawn* spawn = FindObjectOfType<TurretSpawn>()) {
        for (const auto& turret : spawn->turretControllers)
            if (turret) placed.push_back(turret->turret.name);
    }
    event["turrets"] = placed;  // standing at the end, in placement order
    // These keys are written for endless battles only, so a reader of the events must allow for
    // their absence.
    if (director.endless) {
        event["endless"] = true;
        event["wavesSurvived"] = director.WavesSurvived();
        event["bestWave"] = director.bestWave;
    }
    events_.Write(event);
    return true;
}

namespace {
// What a first win of the level at difficulty 0 leaves behind, for scripts that need a card
// further on than a fresh profile: the won-level record (stored), the card's furthest level
// moved there if it was behind, and level selection's lists filled again.
bool WinLevel(int card, int mainLevel, int subLevel, std::string& reason) {
    ModeDetails* selection = FindObjectOfType<ModeDetails>();
    if (!selection) {
        reason = "win needs the menu's level selection";
        return false;
    }
    // A negative card becomes a huge index here and is turned away by the same range check as one
    // that is too large.
    const auto index = static_cast<std::size_t>(card);
    if (index >= selection->cards.size() || !selection->cards[index]) {
        reason = "there is no card " + std::to_string(card);
        return false;
    }
    auto& won = GameUtlits::_instance().LevelData;
    const std::string record = GameUtlits::LevelRecord(card, 0, mainLevel, subLevel);
    // A level already won is not recorded twice, and the list is stored only when it has changed.
    if (std::find(won.begin(), won.end(), record) == won.end()) {
        won.push_back(record);
        GameDataManager::SetListString(GameUtlits::kLevelDataKey, won);
    }
    Card& reached = *selection->cards[index];
    // Ten per main level keeps the order with sub-levels 1 to 10: 2-10 gives 30 and 3-1 gives 31,
    // so winning 2-10 does not move a card back from 3-1.
    if (mainLevel * 10 + subLevel > reached.mainLevel * 10 + reached.subLevel) {
        reached.mainLevel = mainLevel;
        reached.subLevel = subLevel;
        reached.progress = ModeDetails::CardProgress(mainLevel, subLevel);
    }
    selection->SetupModeDetails();
    return true;
}
}  // namespace

// False means either a failure with its reason or a stop noted by Frame. Screenshot, host,
// host-video, clock and dump steps make no frame and act on the state the last one left.
bool ScriptCommandRunner::Do(const ScriptCommandStep& step, std::string& reason) {
    switch (step.kind) {
        case Kind::Wait:
            return Wait(step.seconds);
        case Kind::Frames:
            return Frames(step.count);
        case Kind::Press:
            return AtNextFrame(
                [&](std::string& e) { return ScriptCommandControls::Press(step.target, e); },
                reason);
        case Kind::Choose:
            return AtNextFrame(
                [&](std::string& e) {
                    return ScriptCommandControls::Choose(step.target, step.count, e);
                },
                reason);
        case Kind::Slide:
            return AtNextFrame(
                [&](std::string& e) {
                    return ScriptCommandControls::Slide(step.target, step.value, e);
                },
                reason);
        case Kind::Call:
            return AtNextFrame(
                [&](std::string& e) {
                    const ScriptCommandCall* call = ScriptCommandCalls::Find(step.target);
                    if (!call) {
                        e = "there is no operation " + step.target;
                        return false;
                    }
                    return call->run(step.arguments, e);
                },
                reason);
        case Kind::Tap: {
            // An empty target means a tap at the given pixels; "ground" and placed turrets get
            // their point from the battle as it stands now.
            if (step.target.empty()) {
                input_.Tap({step.points[0], step.points[1]});
                return PlayInput();
            }
            // A tap into the battle's world: beside the road, or on a placed turret.
            const bool ground = step.target == "ground";
            const auto point =
                ground ? BattleBot::GroundTapPoint()
                       : BattleBot::TurretTapPoint(static_cast<std::size_t>(step.count));
            if (!point) {
                reason = ground ? "there is no ground beside the road on the screen to tap"
                                : "there is no placed turret " + std::to_string(step.count) +
                                      " on the screen to tap";
                return false;
            }
            input_.Tap(*point);
            return PlayInput();
        }
        case Kind::Drag:
            input_.Drag({step.points[0], step.points[1]}, {step.points[2], step.points[3]},
                        GestureFrames(step.seconds));
            return PlayInput();
        case Kind::Key:
            input_.PressKey(step.key);
            return PlayInput();
        case Kind::Bot:
            return PlayBattle(step.bot, reason);
        case Kind::Screenshot:
            return frames_.Screenshot(step.target, reason);
        case Kind::Host: {
            const OrvelCallAndroid* bridge = OrvelCallAndroid::Instance.get();
            if (!bridge) {
                reason = "there is no host bridge yet (it comes with the menu)";
                return false;
            }
            HostBridge::Post(bridge->gameObject().name, step.target, step.argument);
            // Delivered here and not with the next frame, so that a count of zero can fail this
            // very step.
            if (HostBridge::DeliverPending() == 0) {
                reason = "the host bridge has no callback " + step.target;
                return false;
            }
            return true;
        }
        case Kind::HostVideo:
            // The step must hold a mode that Parse knows, since the result is dereferenced without
            // a check.
            StandInVideo::mode = *StandInVideo::Parse(step.target);
            return true;
        case Kind::Clock:
            if (step.clockSet) {
                // Sets an absolute time, which may lie in the past; later frames count on from
                // there.
                clock_->SetUtcSeconds(TimeManager::GetTimeStamp(step.clockAt));
            } else {
                clock_->AdvanceSeconds(step.seconds);
            }
            return true;
        case Kind::Win:
            return AtNextFrame(
                [&](std::string& e) {
                    return WinLevel(step.arguments[0], step.arguments[1], step.arguments[2], e);
                },
                reason);
        case Kind::Dump: {
            ScriptCommandEvents::Json event = ScriptCommandEvents::Event("dump");
            // Kept in a named value because items() only refers to it. The loop copies its entries
            // to the event's top level, where an equal key would replace the event's own.
            const ScriptCommandEvents::Json dump = dump_.Make();
            for (const auto& [key, value] : dump.items())
                event[key] = value;
            events_.Write(event);
            return true;
        }
    }
    // Each Kind returns inside the switch, so a newly added one without a case would end up here
    // and fail with an empty reason.
    return false;
}

}  // namespace lk
