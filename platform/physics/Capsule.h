#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace lk {

// A capsule standing upright in world space. height is the total height including both caps;
// a height below two radii leaves no straight part, and the capsule is then a sphere.
struct Capsule {
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;

    // Half the length of the straight part between the centres of the two caps.
    float halfSegment() const { return std::max(0.0f, height * 0.5f - radius); }
    Vector3 bottom() const { return {center.x, center.y - halfSegment(), center.z}; }
    Vector3 top() const { return {center.x, center.y + halfSegment(), center.z}; }
};

}  // namespace lk
