/*
 * Holds a box as its two extreme corners, with min not above max on any axis, which the overlap
 * test relies on.
 */
#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace lk {

// Axis-aligned bounding box, the broad phase's view of a shape.
struct Aabb {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }

    bool Overlaps(const Aabb& o) const {
        // The boxes must meet on all three axes; the comparisons include equality, so boxes that
        // merely touch overlap.
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    void Encapsulate(const Aabb& o);

    static Aabb Of(const Sphere& s);
    static Aabb Of(const Capsule& c);
    static Aabb Of(const Box& b);
    static Aabb Of(const ColliderShape& shape);
};

}  // namespace lk
