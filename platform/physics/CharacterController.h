#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace lk {

// An upright capsule that moves its object by code: Move(delta) walks the object and keeps its
// feet on the ground, which is the plane y = 0 or the top of a solid (non-trigger) collider
// below the feet that is no higher than stepOffset above them. It does not slide along walls:
// the game's characters walk on open ground. Like other collider-movers it counts as its own
// body for trigger contacts.
class CharacterController : public Behaviour<CharacterController, Collider> {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    // Feet this close above the ground still count as standing on it.
    float skinWidth = 0.08f;

    ColliderShape WorldShape() const override;
    ColliderSettings Settings() const override { return {center, {}, radius, height}; }
    bool ProvidesBody() const override { return true; }

    // Moves by delta (world units). Returns the motion actually made.
    Vector3 Move(Vector3 delta);
    // Whether the feet rested on the ground after the last Move.
    bool isGrounded() const { return grounded_; }
    Vector3 velocity() const { return velocity_; }

  private:
    float FeetOffset() const;
    float GroundBelow(Vector3 feet) const;

    bool grounded_ = false;
    Vector3 velocity_;
};

}  // namespace lk
