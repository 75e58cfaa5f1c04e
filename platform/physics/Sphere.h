#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// A sphere in world space.
struct Sphere {
    Vector3 center;
    float radius = 0.5f;
};

}  // namespace lk
