#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// A half line: the points origin + t * direction for t >= 0. The direction is normalised.
struct Ray {
    Vector3 origin;
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lk
