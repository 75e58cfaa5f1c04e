// Completing the map once the lanes are grown: fillers, markers, tower, navigation meshes and
// the spiral order in which the intro reveals the tiles.
#include <algorithm>
#include <map>
#include <tuple>

#include "levelgen/MapDraws.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/tweens/Tween.h"

namespace lk {

void ProceduralGeneration::FillUpRest() {
    over = true;  // first, so that the per-frame driver stops at once
    ExtraProceduralStuff();
    if (capturePoint) capturePoint->SetPosition(initialPos);
    if (!endPoints.empty() && spawnPoint1) spawnPoint1->SetPosition(endPoints[0]);
    if (endPoints.size() >= 2) {
        if (spawnPoint2) spawnPoint2->SetPosition(endPoints[1]);
    } else if (spawnPoint2) {
        spawnPoint2->gameObject().SetActive(false);
    }
    GameObject& built = Instantiate(*tower, initialPos, Quaternion::identity());
    towerTransform = built.transform();
    GenerateNavMesh();
    // Raised only after the bake, so that the tower stood where it will land.
    towerTransform->SetLocalPosition(towerTransform->localPosition() + Vector3(0.0f, 100.0f, 0.0f));
    if (level) {
        for (Transform* child : level->children())
            child->SetLocalScale(Vector3::zero());
    }
    SpiralOrder();
    Tween::Value(*this, 0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([self = Ref(this)] {
        if (self) self->isDone = true;
    });
    StartRoutine(AnimationIntro());
}

void ProceduralGeneration::ExtraProceduralStuff() {
    // Measured from wherever the scene put the capture marker: it reaches the centre only later.
    const Vector3 bandCentre = capturePoint ? capturePoint->position() : initialPos;
    const Vector3 corner(static_cast<float>(maxX), 0.0f, static_cast<float>(maxZ));
    const float d0 = Vector3::Distance(corner, bandCentre);
    for (int z = minZ; z <= maxZ; z += 10) {
        for (int x = minX; x <= maxX; x += 10) {
            MoveCursor({static_cast<float>(x), 0.0f, static_cast<float>(z)});
            if (PositionOccupied()) continue;
            const int band = DistanceBand(Vector3::Distance(cursor(), bandCentre), d0);
            // Two draws per free cell, always in this order.
            Ref<GameObject> prefab;
            if (MapDraws::value() < randomization) {
                prefab = tiles[static_cast<std::size_t>(
                    MapDraws::Range(0, static_cast<int>(tiles.size())))];
            } else {
                prefab = MapDraws::value() < populated ? tiles[static_cast<std::size_t>(band)]
                                                       : tiles[0];
            }
            fillUpTiles.emplace_back(Instantiate(*prefab, cursor(), Quaternion::identity()));
        }
    }
}

void ProceduralGeneration::GenerateNavMesh() {
    if (level) {
        for (const Unit& unit : units) {
            if (unit.tile) unit.tile->transform().SetParent(level.get(), true);
        }
        for (const Ref<GameObject>& filler : fillUpTiles) {
            if (filler) filler->transform().SetParent(level.get(), true);
        }
    }
    // A failed bake is logged by the surface; the map stays playable for whatever can walk.
    if (nav1) nav1->BuildNavMesh();
    if (nav2) nav2->BuildNavMesh();
}

void ProceduralGeneration::SpiralOrder() {
    if (!level) return;
    // Every cell holds one tile, so the tile at a spiral point is found by its position rather
    // than by looking at every tile for every point. Should two tiles ever share a cell, the
    // walk of CheckIfTileAtPos (with its skips) decides as it always has.
    std::map<std::tuple<float, float, float>, Transform*> byPosition;
    bool unique = true;
    for (Transform* child : level->children()) {
        const Vector3 p = child->localPosition();
        unique = byPosition.emplace(std::tuple{p.x, p.y, p.z}, child).second && unique;
    }
    const auto reveal = [&] {
        if (!unique) return CheckIfTileAtPos();
        const auto at = byPosition.find(std::tuple{po.x, po.y, po.z});
        if (at != byPosition.end()) at->second->SetAsLastSibling();
    };
    po = initialPos;
    reveal();
    const int m = std::max(width, height);
    const int n = 2 * m + 1;
    float sign = 1.0f;
    for (int leg = 1; leg <= n; ++leg) {
        for (int i = 0; i < leg; ++i) {
            po += down * sign;
            reveal();
        }
        if (leg != n) {
            for (int i = 0; i < leg; ++i) {
                po += right * sign;
                reveal();
            }
        }
        sign = -sign;
    }
}

void ProceduralGeneration::CheckIfTileAtPos() {
    if (!level) return;
    // The child count is read afresh each round and a moved child leaves a gap that the next
    // index skips over, as the reveal order has always been built.
    for (int i = 0; i < level->childCount(); ++i) {
        Transform& child = level->GetChild(i);
        if (child.localPosition() == po) child.SetAsLastSibling();
    }
}

}  // namespace lk
