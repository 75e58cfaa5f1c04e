#pragma once

#include <span>
#include <string>

#include "scenes/TileCatalog.h"

namespace lk {

class GameObject;

// The map's templates and models as the designers describe them: a tile is a ground collider on
// the "Ground" layer, the walkable shapes of the two navigation surfaces and a model of
// flat-shaded primitives on child objects.
class TileTemplates {
  public:
    // Navigation agent types: monsters walk the roads only, the hero every tile.
    static constexpr int kMonsterAgentType = 0;
    static constexpr int kHeroAgentType = 1;

    // Templates outlive scenes, so a second battle reuses the ones the first one made.
    static GameObject& Tile(const std::string& name, const TileCatalog::Tile& tile);
    static GameObject& Tower(const TileCatalog::Tile& tower);
    // One child per shape, named "Look0", "Look1" ... so that the model scales with its object.
    static void AddLook(GameObject& object, std::span<const TileCatalog::Shape> look);
};

}  // namespace lk
