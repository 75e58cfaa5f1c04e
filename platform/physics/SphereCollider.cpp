/*
 * Places a local sphere in the world by its object's transform.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace lk {

ColliderShape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // Absolute values let a mirrored axis count by its size: scale (-3, 1, 2) turns radius 0.5
    // into 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Sphere{t.TransformPoint(center), radius * scale};
}

}  // namespace lk
