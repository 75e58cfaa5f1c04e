#pragma once

namespace lk {

// A world service that the frame loop drives (input, physics, navigation, canvases). The engine
// makes each on first use and calls them in the order they were made.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // First thing in a frame, before the fixed steps and Update, so that everything in the
    // frame sees the same input (input: devices polled; event system: pointer events given out).
    virtual void FrameStart(float /*unscaledDeltaTime*/) {}
    // After FixedUpdate, once per fixed step (physics: trigger pairs).
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate (navigation: agents moved).
    virtual void LateStep(float /*deltaTime*/) {}
};

}  // namespace lk
