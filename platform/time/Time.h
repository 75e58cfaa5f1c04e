#pragma once

namespace lk {

// The game clock, set by the engine each frame. Game time is scaled by timeScale (0 pauses
// every wait and tween on game time); unscaled time always runs.
struct Time {
    static inline double time = 0.0;          // game seconds since the start
    static inline double unscaledTime = 0.0;  // real seconds since the start
    static inline double fixedTime = 0.0;     // game time of the latest fixed step
    static inline float deltaTime = 0.0f;     // this frame (the fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // fixed steps per frame are capped by it
    static inline int frameCount = 0;

    // Back to program-start values.
    static void Reset() {
        time = unscaledTime = fixedTime = 0.0;
        deltaTime = unscaledDeltaTime = 0.0f;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        maximumDeltaTime = 1.0f / 3.0f;
        frameCount = 0;
    }
};

}  // namespace lk
