/*
 * Builds the world-space bounds of each collider shape and merges boxes. The variant overload
 * picks the matching one by the shape held.
 */
#include "platform/physics/Aabb.h"

#include <algorithm>
#include <cmath>

namespace lk {

void Aabb::Encapsulate(const Aabb& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
}

Aabb Aabb::Of(const Sphere& s) {
    const Vector3 r{s.radius, s.radius, s.radius};
    return {s.center - r, s.center + r};
}

Aabb Aabb::Of(const Capsule& c) {
    // Upward the reach is half the straight part plus one cap: radius 0.5 and height 2 give 0.5 +
    // 0.5 = 1.
    const Vector3 r{c.radius, c.radius + c.halfSegment(), c.radius};
    return {c.center - r, c.center + r};
}

Aabb Aabb::Of(const Box& b) {
    // Each world axis reaches as far as the box's axes project onto it.
    const auto& axes = b.axes();
    Vector3 reach;
    const float h[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        // The absolute value keeps opposite-signed axes from cancelling. Half extents of 1 turned
        // 45 degrees about y reach about 0.71 + 0.71 = 1.41 along x.
        reach.x += std::fabs(axes[i].x) * h[i];
        reach.y += std::fabs(axes[i].y) * h[i];
        reach.z += std::fabs(axes[i].z) * h[i];
    }
    return {b.center - reach, b.center + reach};
}

Aabb Aabb::Of(const ColliderShape& shape) {
    return std::visit([](const auto& s) { return Of(s); }, shape);
}

}  // namespace lk
