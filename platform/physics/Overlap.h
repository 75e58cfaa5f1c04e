#pragma once

#include "platform/physics/ColliderShape.h"

namespace lk {

// Exact intersection tests between world-space shapes. Shapes that only touch count as
// overlapping. Every test is symmetric: Test(a, b) == Test(b, a).
struct Overlap {
    static bool Test(const Sphere& a, const Sphere& b);
    static bool Test(const Sphere& a, const Capsule& b);
    static bool Test(const Capsule& a, const Capsule& b);
    static bool Test(const Sphere& a, const Box& b);
    static bool Test(const Capsule& a, const Box& b);
    static bool Test(const Box& a, const Box& b);

    static bool Test(const Capsule& a, const Sphere& b) { return Test(b, a); }
    static bool Test(const Box& a, const Sphere& b) { return Test(b, a); }
    static bool Test(const Box& a, const Capsule& b) { return Test(b, a); }

    static bool Test(const ColliderShape& a, const ColliderShape& b);

    // Squared distance from a point to the box (0 inside).
    static float SqrDistance(Vector3 point, const Box& box);
    // Squared distance between the segment [p, p + d] and the box (0 when they meet).
    static float SqrDistanceSegment(Vector3 p, Vector3 d, const Box& box);
};

}  // namespace lk
