#include "scenes/BattleScene.h"

#include <string>

#include "levelgen/FogHandler.h"
#include "levelgen/ProceduralGeneration.h"
#include "levelgen/TileLook.h"
#include "levelgen/TileShape.h"
#include "levelgen/WalkableSurface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace lk {

namespace {

constexpr int kGroundLayer = 8;

// Templates outlive scenes, so a second battle reuses the ones the first one made.
GameObject& TileTemplate(const std::string& name, const TileCatalog::Tile& tile) {
    Engine& engine = Engine::Current();
    if (GameObject* existing = engine.FindTemplate(name)) return *existing;
    GameObject& object = engine.CreateTemplate(name);
    object.layer = kGroundLayer;
    auto& shape = object.AddComponent<TileShape>();
    shape.roads = tile.roads;
    shape.ground = true;
    shape.colliderCentre = tile.colliderCentre;
    shape.colliderSize = tile.colliderSize;
    object.AddComponent<TileLook>().parts = tile.look;
    return object;
}

GameObject& TowerTemplate(const TileCatalog::Tile& tower) {
    Engine& engine = Engine::Current();
    if (GameObject* existing = engine.FindTemplate("Tower")) return *existing;
    // The defended-tower component and its collider join this object; the tag marks the collider.
    GameObject& object = engine.CreateTemplate("Tower");
    object.tag = "Tower";
    object.AddComponent<TileLook>().parts = tower.look;
    return object;
}

GameObject& Marker(const char* name, const char* tag) {
    GameObject& marker = GameObject::Create(name);
    marker.tag = tag;
    return marker;
}

Transform& BuildFog(const TileCatalog& tiles) {
    GameObject& fog = GameObject::Create("Fog");
    fog.transform().SetLocalPosition({0.0f, tiles.fogHeight, 0.0f});
    fog.AddComponent<FogHandler>().SetEnabled(false);  // the intro wakes it
    int index = 0;
    for (const TileCatalog::FogSprite& sprite : tiles.fogSprites) {
        GameObject& child =
            GameObject::Create("FogSprite" + std::to_string(index++), &fog.transform());
        child.transform().SetLocalPosition(sprite.centre);
        child.AddComponent<TileLook>().parts = {{"sprite", Color::white(), {}, sprite.size}};
    }
    return fog.transform();
}

}  // namespace

void BattleScene::Register(const TileCatalog& tiles) {
    SceneManager::Register(kBuildIndex, kName, [tiles](Scene& scene) { Build(scene, tiles); });
}

void BattleScene::Build(Scene& /*scene*/, const TileCatalog& tiles) {
    BuildGenerator(tiles);
}

ProceduralGeneration& BattleScene::BuildGenerator(const TileCatalog& tiles) {
    GameObject& level = GameObject::Create("Level");
    GameObject& plane = GameObject::Create("Plane");
    plane.AddComponent<TileLook>().parts = tiles.planeLook;
    Transform& fog = BuildFog(tiles);

    // The capture marker stands in the centre from the start, so the filler bands are rings
    // around the tower.
    GameObject& capture = Marker("CapturePoint", "Capture");
    GameObject& spawn1 = Marker("SpawnPoint1", "Spawn");
    GameObject& spawn2 = Marker("SpawnPoint2", "Spawn");

    GameObject& player = GameObject::Create("Player");
    player.SetActive(false);
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    // Its button joins with the screen controls and calls SkipAnimationCompletely.
    GameObject& skipButton = GameObject::CreateUI("SkipButton");

    auto& monsters = GameObject::Create("NavMonsters").AddComponent<WalkableSurface>();
    monsters.agents = "monsters";
    monsters.collectGround = false;  // roads only
    auto& hero = GameObject::Create("NavHero").AddComponent<WalkableSurface>();
    hero.agents = "hero";
    hero.collectGround = true;  // roads and fillers

    GameObject& object = GameObject::Create("ProceduralGeneration");
    auto& gen = object.AddComponent<ProceduralGeneration>();
    for (std::size_t c = 0; c < tiles.cards.size(); ++c) {
        const TileCatalog::Card& card = tiles.cards[c];
        const std::string prefix = "Tiles/" + card.name + "/";
        gen.crossTiles[c] = TileTemplate(prefix + "cross", card.cross);
        gen.straightTiles[c] = TileTemplate(prefix + "straight", card.straight);
        gen.cornerTiles[c] = TileTemplate(prefix + "corner", card.corner);
        auto& fillers = c == 0 ? gen.tiles1 : (c == 1 ? gen.tiles2 : gen.tiles3);
        for (const TileCatalog::Tile& filler : card.fillers) {
            fillers.emplace_back(TileTemplate("Tiles/" + filler.name, filler));
        }
        gen.colors[c] = card.background;
        gen.fogColors[c] = card.fog;
    }
    gen.tower = TowerTemplate(tiles.tower);
    gen.plane = plane.transform();
    gen.fog = fog;
    gen.level = level.transform();
    gen.capturePoint = capture.transform();
    gen.spawnPoint1 = spawn1.transform();
    gen.spawnPoint2 = spawn2.transform();
    gen.player = player;
    gen.manager = manager;
    gen.nav1 = monsters;
    gen.nav2 = hero;
    gen.skipButton = skipButton;
    gen.randomization = tiles.randomization;
    gen.populated = tiles.populated;
    return gen;
}

}  // namespace lk
