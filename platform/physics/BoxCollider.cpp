/*
 * Builds the collider's world-space box from its local settings and transform.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace lk {

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // A mirrored scale still gives positive half extents: size 2 at scale -3 gives 3.
    const Vector3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                       std::fabs(size.z * s.z) * 0.5f};
    return Box{t.TransformPoint(center), half, t.rotation()};
}

}  // namespace lk
