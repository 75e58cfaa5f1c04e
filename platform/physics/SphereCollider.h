#pragma once

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

namespace lk {

// A sphere around center. A non-uniform scale makes it no ellipsoid: the largest axis of the
// lossy scale sizes the radius, as the usual engines do.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
  public:
    float radius = 0.5f;

    ColliderShape WorldShape() const override;
    ColliderSettings Settings() const override { return {center, {}, radius}; }
};

}  // namespace lk
