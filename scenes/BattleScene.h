#pragma once

#include "scenes/TileCatalog.h"

namespace lk {

class ProceduralGeneration;
class Scene;

// The battle scene (SceneIndexes.GEN_TEST), built from content piece by piece. Each part has its
// own builder; Build calls them in order. Parts still to come (battle manager, hero, HUD, ...)
// add their builder here and hand their objects to the generator in place of its stand-ins.
class BattleScene {
  public:
    static constexpr int kBuildIndex = 2;
    static constexpr const char* kName = "GenTest";

    // Registers the scene with the scene manager; the builder keeps its own copy of the tiles.
    static void Register(const TileCatalog& tiles);
    static void Build(Scene& scene, const TileCatalog& tiles);

    // The map generator and everything it drives: the tile templates, the level container, the
    // ground plane, the fog, the capture and spawn markers, the two walkable surfaces, the skip
    // button and stand-ins for the hero and the battle manager (inactive, as the intro expects).
    static ProceduralGeneration& BuildGenerator(const TileCatalog& tiles);
};

}  // namespace lk
