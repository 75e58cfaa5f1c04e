#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptCommandStep.h"

namespace lk {

class Engine;
class ScriptCommandDump;
class ScriptCommandEvents;
class ScriptCommandFrames;
class ScriptedInputSource;
class SteppedClock;

// Follows a checked script in a running program, one step after the other:
//   wait S        frames until S seconds of game time have passed (while the game is paused
//                 the clock stands still, so a paused wait counts the frames' real time)
//   frames N      N frames
//   press, choose, slide, call   run at the start of the next frame, where a tap's click runs
//   tap, drag, key   played through the scripted input, frame by frame, to their end
//   bot K         the battle bot plays the current (or loading) battle until its results
//                 screen's buttons show, then a "battle" event says how it ended
//   screenshot F  the last frame drawn, as a PNG;  dump   a "dump" event
//   host C [T]    the host's callback C with text T, delivered at once (between frames)
//   host-video M  how the stand-in host and advertising service end their videos
//   clock +S, clock set LOCAL   move the wall clock, not game time
// The wall clock starts at the real time of the run's start and moves on with every frame's
// 1/60 s; host callbacks and advertising notices are delivered after each frame.
// The game asking to quit (the lobby's back key) ends the run after its frame.
class ScriptCommandRunner {
  public:
    enum class Outcome { Done, Failed, Quit, WindowClosed };

    ScriptCommandRunner(Engine& engine, ScriptCommandFrames& frames, ScriptedInputSource& input,
                        ScriptCommandEvents& events, ScriptCommandDump& dump);

    // On Failed, error names the step's line and text and why it could not be done; on Quit
    // and WindowClosed, stoppedAt is the line that was running.
    Outcome Run(const std::vector<ScriptCommandStep>& steps, std::string& error);
    int stoppedAt() const { return stoppedAt_; }

    // Frames a battle may take to start after the script asked for it (the load, the map
    // growing, the intro), and to run to its results.
    static constexpr int kBattleStartFrames = 120 * 60;
    static constexpr int kBattleFrames = 6 * 60 * 60 * 60;

  private:
    // One frame, then the menu noted; false when the run must stop.
    bool Frame();
    bool Do(const ScriptCommandStep& step, std::string& reason);
    bool Wait(double seconds);
    bool Frames(int count);
    bool PlayInput();
    // Runs action at the start of the next frame; its failure is the step's.
    bool AtNextFrame(const std::function<bool(std::string&)>& action, std::string& reason);
    bool PlayBattle(BattleBot::Kind kind, std::string& reason);

    Engine& engine_;
    ScriptCommandFrames& frames_;
    ScriptedInputSource& input_;
    ScriptCommandEvents& events_;
    ScriptCommandDump& dump_;
    Outcome stop_ = Outcome::Done;  // set by Frame when the run must end
    int stoppedAt_ = 0;
    std::shared_ptr<SteppedClock> clock_;
};

}  // namespace lk
