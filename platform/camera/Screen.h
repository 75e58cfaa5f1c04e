#pragma once

namespace lk {

// The size of the screen (the window, on the desktop) in pixels. The front end sets it; headless
// runs keep the phone-like default.
struct Screen {
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;

    static void Reset() {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
    // Sizes of at least one pixel, so that a bad size set by a front end cannot divide by zero.
    static float safeWidth() { return width > 0 ? static_cast<float>(width) : 1.0f; }
    static float safeHeight() { return height > 0 ? static_cast<float>(height) : 1.0f; }
};

}  // namespace lk
