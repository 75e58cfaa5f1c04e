/*
 * Calls the frame function until it answers false, then calls the finish function once. The
 * browser build hands both to the page's callback, the other build loops in place.
 */
#include "platform/host/FrameLoop.h"

#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace lk {

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> finish;
};

}  // namespace

#if defined(__EMSCRIPTEN__)

bool FrameLoop::HostPacesFrames() {
    return true;
}

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish) {
    // Owned by the loop itself: it is released when the last frame has run.
    auto* frames = new Frames{std::move(frame), std::move(finish)};
    // A rate of 0 follows the browser's requestAnimationFrame, and the final true leaves Run by an
    // exception instead of returning.
    emscripten_set_main_loop_arg(
        [](void* argument) {
            auto* running = static_cast<Frames*>(argument);
            if (running->frame()) return;
            emscripten_cancel_main_loop();
            // Takes ownership before finish runs, so the pair is freed even if finish throws.
            const std::unique_ptr<Frames> done(running);
            done->finish();
        },
        frames, 0, true);
}

#else

bool FrameLoop::HostPacesFrames() {
    return false;
}

void FrameLoop::Run(std::function<bool()> frame, std::function<void()> finish) {
    const Frames frames{std::move(frame), std::move(finish)};
    while (frames.frame()) {
    }
    frames.finish();
}

#endif

}  // namespace lk
