#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// What the hero's touch control needs from the scene's rope tool. The rope tool itself comes
// later; until then no component implements this, the control finds none and its rope branch
// stays off. The rope tool implements it alongside its own fields:
//   class RopeMaker : public Behaviour<RopeMaker>, public IRopeTool {
//       bool RopeModeOn() const override { return makeRope; }
//       Vector3 MousePointerPosition() const override { return mousePointer->position(); }
//       ...
//   };
// and the control's Start finds it with FindObjectOfType<IRopeTool>().
class IRopeTool {
  public:
    virtual ~IRopeTool() = default;

    // Rope mode: taps on the ground lay a rope instead of walking the hero.
    virtual bool RopeModeOn() const = 0;
    // Where the marker that follows the finger stands (the rope's second point).
    virtual Vector3 MousePointerPosition() const = 0;
    virtual void RopeFirstPoint(Vector3 firstPoint) = 0;
    virtual void RopeSecondPoint(Vector3 secondPoint) = 0;
};

}  // namespace lk
