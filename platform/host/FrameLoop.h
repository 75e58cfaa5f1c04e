#pragma once

#include <functional>

namespace lk {

// Runs a window's frames. On the desktop this is a plain loop and Run returns when `frame`
// says stop, after `finish`. In a browser the page must hand control back after every frame, so
// the page's frame callback calls `frame` and Run never returns: whatever the two functions use
// must belong to them, not to the caller's stack.
class FrameLoop {
  public:
    // True where the host paces the frames (the browser's display refresh): the frame must not
    // wait for the next one itself.
    static bool HostPacesFrames();

    static void Run(std::function<bool()> frame, std::function<void()> finish);
};

}  // namespace lk
