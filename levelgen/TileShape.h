#pragma once

#include <vector>

#include "levelgen/WalkRect.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace lk {

// What a map tile offers to walkers and taps: the road it carries (in the tile's own space,
// touching the cell's edge only where the road leaves the cell) and its ground collider.
// Navigation surfaces collect these when they bake.
class TileShape : public Behaviour<TileShape> {
  public:
    std::vector<WalkRect> roads;  // monsters walk here, and the hero
    // A solid ground collider (the tile object sits on layer 8): taps land on it and the hero
    // may walk anywhere on its footprint.
    bool ground = true;
    Vector3 colliderCentre{0.0f, -0.5f, 0.0f};
    Vector3 colliderSize{10.0f, 1.0f, 10.0f};

    // The collider's outline on the ground, in the tile's own space.
    WalkRect Footprint() const {
        return {colliderCentre.x - colliderSize.x * 0.5f, colliderCentre.z - colliderSize.z * 0.5f,
                colliderCentre.x + colliderSize.x * 0.5f, colliderCentre.z + colliderSize.z * 0.5f};
    }
};

}  // namespace lk
