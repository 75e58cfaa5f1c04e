#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace lk {

// A path found on a navigation mesh: the corners an agent walks through, start and end included.
struct NavPath {
    enum class Status {
        Invalid,  // start or end is not near the mesh
        Partial,  // the end cannot be reached; the path ends at the closest reachable point
        Complete,
    };

    Status status = Status::Invalid;
    std::vector<Vector3> corners;

    bool Found() const { return status != Status::Invalid; }
    float Length() const {
        float length = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += Vector3::Distance(corners[i - 1], corners[i]);
        return length;
    }
};

}  // namespace lk
