#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// What the hero's touch control and the placement tool need from the scene's rope tool
// (RopeMaker). The control finds it with FindObjectOfType<IRopeTool>(); without one its rope
// branch stays off.
class IRopeTool {
  public:
    virtual ~IRopeTool() = default;

    // Rope mode: taps on the ground lay a rope instead of walking the hero.
    virtual bool RopeModeOn() const = 0;
    // Where the marker that follows the finger stands (the rope's second point).
    virtual Vector3 MousePointerPosition() const = 0;
    virtual void RopeFirstPoint(Vector3 firstPoint) = 0;
    virtual void RopeSecondPoint(Vector3 secondPoint) = 0;
    // Placement mode was chosen: taps no longer lay ropes.
    virtual void RopeModeOff() = 0;
};

}  // namespace lk
