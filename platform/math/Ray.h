#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// A half-line: where it starts and which way it goes. Ray casts and the camera's screen-point
// rays share it. The direction is kept as given; users that need unit length normalise it.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    constexpr Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_) {}

    // The point distance units along the (normalised) direction.
    Vector3 GetPoint(float distance) const { return origin + direction.normalized() * distance; }
};

}  // namespace lk
