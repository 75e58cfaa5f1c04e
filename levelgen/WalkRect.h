#pragma once

namespace lk {

// An axis-aligned rectangle on the ground (x and z), the unit of every walkable shape.
struct WalkRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    constexpr bool operator==(const WalkRect&) const = default;
};

}  // namespace lk
