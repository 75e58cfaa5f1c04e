#pragma once

namespace lk {

// A world service that the frame loop drives (physics, navigation, canvases). The engine makes
// each on first use and calls them in the order they were made.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After FixedUpdate, once per fixed step (physics: trigger pairs).
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After LateUpdate (navigation: agents moved).
    virtual void LateStep(float /*deltaTime*/) {}
};

}  // namespace lk
