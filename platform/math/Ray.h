#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// A half line: the points origin + t * direction for t >= 0. Ray casts and the camera's
// screen-point rays share it. The direction is normalised when the ray is made.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_)
        : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lk
