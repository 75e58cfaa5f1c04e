#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// An oriented box in world space: halfExtents along the box's own axes, turned by rotation.
struct Box {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation;

    // The box's local x, y and z axes in world space, unit length.
    std::array<Vector3, 3> axes() const {
        const Quaternion q = rotation.normalized();
        return {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    }
};

}  // namespace lk
