#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace lk {

// An oriented box in world space: halfExtents along the box's own axes, turned by rotation.
// The axes are worked out once, when the box is made from its pose: every overlap test and ray
// cast needs them, and the ground's boxes are tested for as long as the map stands.
class Box {
  public:
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};

    Box() = default;
    Box(Vector3 centre, Vector3 half, Quaternion turn)
        : center(centre), halfExtents(half), rotation_(turn), axes_(AxesOf(turn)) {}

    Quaternion rotation() const { return rotation_; }
    // The box's local x, y and z axes in world space, unit length.
    const std::array<Vector3, 3>& axes() const { return axes_; }

  private:
    static std::array<Vector3, 3> AxesOf(Quaternion turn) {
        const Quaternion q = turn.normalized();
        return {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    }

    Quaternion rotation_;
    std::array<Vector3, 3> axes_{Vector3::right(), Vector3::up(), Vector3::forward()};
};

}  // namespace lk
