#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace lk {

// How the desktop stand-ins (host and advertising service) end the videos they are asked for:
// in the window a panel plays the video; without a window the run says how each one ends.
struct StandInVideo {
    enum class Mode {
        Window,    // the panel plays it: to the end, or closed early
        Complete,  // watched to the end
        Skip,      // closed early
        Fail,      // no video could be shown
        Double     // watched, and the host reports the end twice
    };
    enum class Outcome { Completed, Closed };

    static inline Mode mode = Mode::Complete;
    // Plays one video in the window and calls back with how it ended; set by the front end
    // that has a window.
    static inline std::function<void(std::function<void(Outcome)>)> playInWindow;

    static std::optional<Mode> Parse(std::string_view name);
    static std::string_view Name(Mode mode);

    static void Reset() {
        mode = Mode::Complete;
        playInWindow = nullptr;
    }
};

}  // namespace lk
