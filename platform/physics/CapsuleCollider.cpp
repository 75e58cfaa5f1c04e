/*
 * Builds the collider's upright world-space capsule, leaving the object's rotation out of its
 * axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace lk {

ColliderShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // Scales of 2 and -3 give 3.
    const float horizontal = std::max(std::fabs(s.x), std::fabs(s.z));
    return Capsule{t.TransformPoint(center), radius * horizontal, height * std::fabs(s.y)};
}

}  // namespace lk
