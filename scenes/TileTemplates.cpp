#include "scenes/TileTemplates.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"

namespace lk {

namespace {

void AddCollider(GameObject& object, const TileCatalog::Tile& tile) {
    auto& collider = object.AddComponent<BoxCollider>();
    collider.center = tile.colliderCentre;
    collider.size = tile.colliderSize;
}

// The hero may walk anywhere on the tile's ground, so its shape is the top of the collider.
void AddFootprint(GameObject& object, const TileCatalog::Tile& tile) {
    const Vector3 c = tile.colliderCentre;
    const Vector3 half = tile.colliderSize * 0.5f;
    auto& area = object.AddComponent<NavWalkableArea>();
    area.agentTypeIDs = {TileTemplates::kHeroAgentType};
    area.AddRectangle(c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z, c.y + half.y);
}

void AddRoads(GameObject& object, const TileCatalog::Tile& tile) {
    if (tile.roads.empty()) return;
    const float top = tile.colliderCentre.y + tile.colliderSize.y * 0.5f;
    auto& area = object.AddComponent<NavWalkableArea>();
    area.agentTypeIDs = {TileTemplates::kMonsterAgentType};
    for (const TileCatalog::Rect& road : tile.roads)
        area.AddRectangle(road.minX, road.minZ, road.maxX, road.maxZ, top);
}

}  // namespace

GameObject& TileTemplates::Tile(const std::string& name, const TileCatalog::Tile& tile) {
    Engine& engine = Engine::Current();
    if (GameObject* existing = engine.FindTemplate(name)) return *existing;
    GameObject& object = engine.CreateTemplate(name);
    object.layer = LayerMask::kGround;  // taps land on it: placement and walking need the ground
    AddCollider(object, tile);
    AddRoads(object, tile);
    AddFootprint(object, tile);
    AddLook(object, tile.look);
    return object;
}

GameObject& TileTemplates::Tower(const TileCatalog::Tile& tower) {
    Engine& engine = Engine::Current();
    if (GameObject* existing = engine.FindTemplate("Tower")) return *existing;
    // The defended-tower component joins this object; the tag marks its collider for taps and
    // shots.
    GameObject& object = engine.CreateTemplate("Tower");
    object.tag = "Tower";
    object.layer = LayerMask::kTower;  // the one layer a monster's reach meets
    AddCollider(object, tower);
    AddLook(object, tower.look);
    return object;
}

void TileTemplates::AddLook(GameObject& object, std::span<const TileCatalog::Shape> look) {
    int index = 0;
    for (const TileCatalog::Shape& part : look) {
        GameObject& child =
            GameObject::Create("Look" + std::to_string(index++), &object.transform());
        // The look shares its tile's layer: the ground's looks are what the window keeps drawn.
        child.layer = object.layer;
        child.transform().SetLocalPosition(part.centre);
        auto& shape = child.AddComponent<MeshShape>();
        shape.kind = part.kind;
        shape.size = part.size;
        shape.color = part.colour;
    }
}

}  // namespace lk
