#pragma once

namespace lk {

// The program's own lifetime as the game sees it: game code asks to leave (the back button of
// the lobby, the exit panel), and whichever loop drives the engine (the window, the headless
// runner, a script) ends after the current frame, leaving the open scene so that its components
// are disabled as on a player's quit.
class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // Program-start state.
    static void Reset() { quitRequested_ = false; }

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace lk
