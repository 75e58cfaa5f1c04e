#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace lk {

// The order to paint things in without a depth buffer. Each thing is convex (or flat) and
// comes with its world box, its box on the screen and its farthest depth. Things whose screen
// boxes overlap are ordered by a plane that separates their world boxes (the one on the far
// side of it first); boxes that interpenetrate (a tower's base sunk into the road) put the one
// reaching higher on top. Everything else keeps far-to-near order. Cycles, which boxes cannot
// always avoid, are broken at the farthest thing still waiting.
class PainterOrder {
  public:
    struct Item {
        Vector3 min, max;      // world box
        float x0, y0, x1, y1;  // screen box, pixels
        float farthest;        // depth of the farthest point
    };

    // Indices of items, first painted first. viewForward: the camera's view direction.
    static std::vector<std::uint32_t> Sort(const std::vector<Item>& items, Vector3 viewForward);

    // Whether a must be painted before b, when their screen boxes overlap.
    static bool Before(const Item& a, const Item& b, Vector3 viewForward);
};

}  // namespace lk
