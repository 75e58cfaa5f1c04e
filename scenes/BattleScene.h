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
    // The battle manager's child that the tower's landing sets off.
    static constexpr const char* kDustName = "TurretSetupDust";
    // Where the game's camera starts: in the middle of the box the hero's camera control keeps it
    // in, looking down at the centre of the map at orthographic size 25.
    static constexpr Vector3 kCameraPosition{-76.3f, 64.75f, 60.45f};
    static constexpr float kCameraSize = 25.0f;
    static constexpr const char* kSkipButtonPath = "Canvas/SkipButton";

    // Registers the scene with the scene manager; the builder keeps its own copy of the tiles.
    static void Register(const TileCatalog& tiles);
    static void Build(Scene& scene, const TileCatalog& tiles);

    // The map generator and everything it drives: the tile templates, the level container, the
    // ground plane, the fog, the capture and spawn markers, the two navigation surfaces, the
    // main camera, the skip button on its canvas and stand-ins for the hero and the battle
    // manager (inactive, as the intro expects; the manager holds the tower's landing dust).
    static ProceduralGeneration& BuildGenerator(const TileCatalog& tiles);
};

}  // namespace lk
