#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace lk {

// A box of the given size around center, along the object's own axes: it turns with the
// object and each side is scaled by the lossy scale.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
  public:
    Vector3 size = Vector3::one();

    ColliderShape WorldShape() const override;
    ColliderSettings Settings() const override { return {center, size}; }
};

}  // namespace lk
