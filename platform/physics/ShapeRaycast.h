#pragma once

#include <optional>

#include "platform/physics/ColliderShape.h"

namespace lk {

// Where a ray first enters a shape. distance is along the ray's unit direction.
struct ShapeHit {
    float distance = 0.0f;
    Vector3 normal;
};

// Ray tests against single shapes. direction must have unit length. A ray that starts inside
// a shape does not hit it: it would otherwise stop at its own start, and a tap through a large
// trigger volume around the camera would never reach the ground.
struct ShapeRaycast {
    static std::optional<ShapeHit> Cast(Vector3 origin, Vector3 direction, const Sphere& s);
    static std::optional<ShapeHit> Cast(Vector3 origin, Vector3 direction, const Capsule& c);
    static std::optional<ShapeHit> Cast(Vector3 origin, Vector3 direction, const Box& b);
    static std::optional<ShapeHit> Cast(Vector3 origin, Vector3 direction,
                                        const ColliderShape& shape);
};

}  // namespace lk
