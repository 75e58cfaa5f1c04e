#pragma once

#include "platform/math/Vector3.h"

namespace lk {

// The local settings a collider's world shape is made from (fields a shape lacks stay zero):
// with these and the transform's pose unchanged, the world shape is the same as last time.
struct ColliderSettings {
    Vector3 center;
    Vector3 size;
    float radius = 0.0f;
    float height = 0.0f;
    bool operator==(const ColliderSettings&) const = default;
};

}  // namespace lk
