#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lk {

class IconLibrary;
class InputSource;

// The game in its window, one engine for the whole run: the window opens, fresh statics and a
// fresh engine attach to it, the first scene is loaded, and frames run until the player closes
// the window or the game asks to quit (Application::Quit), or the screenshot is taken. The
// engine then ends with the open scene still loaded, so its components are disabled as on a
// player's quit (the menu saves the profile then). Used by the program without a tool (the
// start scene) and by `lanekeep play` (one battle).
class GameWindow {
  public:
    struct Options {
        int width = 1600;  // landscape, as on a phone
        int height = 900;
        bool fullscreen = false;
        std::optional<std::string> font;
        std::optional<std::string> screenshot;
        double after = 0.0;  // seconds of game time before the screenshot
        bool frameStats = false;
        // When set, the window's input is handed to it and what it returns is what the game
        // reads (a bot's touches merged with the player's).
        std::function<std::unique_ptr<InputSource>(std::unique_ptr<InputSource> window)> wrapInput;
        // When set, runs before each frame with its time step and answers the step the frame
        // runs with: a battle journal notes it, a replay answers the journal's own.
        std::function<float(float dt)> beforeFrame;
    };
    // Whether a screenshot could be written to `file`, checked before the window opens so a bad
    // path fails at once, not after the whole wait. Leaves no file behind that was not there.
    static bool CanWriteScreenshot(const std::string& file, std::string& error);

    // `start` loads the first scene into the fresh engine; `afterFrame`, when given, runs after
    // each frame (a bot's touches). Problems are written to stderr under `tool`'s name. Returns
    // the program's exit status: 2 for a bad font or a screenshot path that cannot be written,
    // 1 with no display or a failed screenshot.
    static int Run(const Options& options, const IconLibrary& icons, std::string_view tool,
                   const std::function<void()>& start,
                   const std::function<void()>& afterFrame = {});
};

}  // namespace lk
