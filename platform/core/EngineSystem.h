#pragma once

namespace lk {

// A world service that the frame loop drives (input, physics, navigation, canvases). The engine
// makes each on first use and calls them by order() (lower first), then in the order they were
// made.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Systems that read what others wrote in the same step run later (aiming after walking).
    virtual int order() const { return 0; }
    // First thing in a frame, before the fixed steps and Update, so that everything in the
    // frame sees the same input (input: devices polled; event system: pointer events given out).
    virtual void FrameStart(float /*unscaledDeltaTime*/) {}
    // After FixedUpdate, once per fixed step (physics: trigger pairs).
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate (navigation: agents moved).
    virtual void LateStep(float /*deltaTime*/) {}
};

}  // namespace lk
