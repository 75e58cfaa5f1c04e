#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

namespace lk {

// An upright capsule around center: height is the total height, caps included. It stays
// upright whatever the object's rotation (the game's characters only turn about y); the
// larger of the horizontal scales sizes the radius, the vertical scale the height.
class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
  public:
    float radius = 0.5f;
    float height = 2.0f;

    ColliderShape WorldShape() const override;
    ColliderSettings Settings() const override { return {center, {}, radius, height}; }
};

}  // namespace lk
