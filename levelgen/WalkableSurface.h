#pragma once

#include <string>
#include <vector>

#include "levelgen/WalkRect.h"
#include "platform/core/Behaviour.h"

namespace lk {

class Transform;

// A navigation surface of the battle: which walkable shapes of the level it takes, and what it
// took on its last collection (world space), ready for the bake.
class WalkableSurface : public Behaviour<WalkableSurface> {
  public:
    std::string agents;  // who walks on it ("monsters", "hero"); for the log and the tools
    // Besides the roads, the whole footprint of every ground tile (fillers included).
    bool collectGround = false;
    std::vector<WalkRect> collected;

    // Takes the shapes of every tile under root, inactive ones included, in child order.
    void Collect(const Transform& root);
};

}  // namespace lk
