// One step of the path: choose a kind for the next cell, end the lane on the border, back off
// one tile from a dead end, or place the tile.
#include <algorithm>

#include "levelgen/MapDraws.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/Transform.h"

namespace lk {

// How a step in one direction places its tiles. The corner yaw is the one whose two open sides
// are the side the path came in by and the new direction.
struct ProceduralGeneration::StepRule {
    int dir;
    int straightYaw;
    int rightYaw;
    int rightDir;
    int leftYaw;
    int leftDir;
};

namespace {
// A corner may only be left through one of its two open sides.
bool CornerOpensTo(int angle, int dir) {
    switch (angle) {
        case 0:
            return dir == 2 || dir == 1;
        case 90:
            return dir == 3 || dir == 2;
        case 180:
            return dir == 4 || dir == 3;
        case 270:
            return dir == 4 || dir == 1;
        default:
            return false;
    }
}

void RemoveFirst(std::vector<int>& list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}
}  // namespace

void ProceduralGeneration::GenerateBase() {
    if (lastUnit.tileType == kCorner && !CornerOpensTo(lastUnit.tileAngle, lastUnit.dir)) return;
    if (lastUnit.tileType < kCross || lastUnit.tileType > kCorner) return;
    switch (lastUnit.dir) {
        case kLeft:
            SpawnTypeLeft();
            break;
        case kUp:
            SpawnTypeUp();
            break;
        case kRight:
            SpawnTypeRight();
            break;
        case kDown:
            SpawnTypeDown();
            break;
        default:
            break;
    }
}

void ProceduralGeneration::SpawnTypeLeft() {
    // dir, straight yaw, right turn: yaw and new dir, left turn: yaw and new dir
    static constexpr StepRule rule{1, 90, 90, 2, 180, 4};
    Step(rule);
}
void ProceduralGeneration::SpawnTypeUp() {
    static constexpr StepRule rule{2, 0, 180, 3, 270, 1};
    Step(rule);
}
void ProceduralGeneration::SpawnTypeRight() {
    static constexpr StepRule rule{3, 90, 270, 4, 0, 2};
    Step(rule);
}
void ProceduralGeneration::SpawnTypeDown() {
    static constexpr StepRule rule{4, 0, 0, 1, 90, 3};
    Step(rule);
}

void ProceduralGeneration::Step(const StepRule& rule) {
    MoveCursor(cursor() + StepVector(rule.dir));
    const Vector3 cell = cursor();
    SetList();
    if (lastUnit.banStraight == 1) {
        const int straights = upperLimit - difficulty;
        list.erase(list.begin(),
                   list.begin() + std::clamp(straights, 0, static_cast<int>(list.size())));
    }
    if (lastUnit.banRight == 1) RemoveFirst(list, kChooseRight);
    if (lastUnit.banLeft == 1) RemoveFirst(list, kChooseLeft);
    if (list.empty()) {
        ResetGeneration();
        return;
    }
    // Drawn before the border and occupancy tests: every step that does not reset costs one draw.
    const int choice =
        list[static_cast<std::size_t>(MapDraws::Range(0, static_cast<int>(list.size())))];

    if (cell.x <= static_cast<float>(minX) || cell.x >= static_cast<float>(maxX) ||
        cell.z <= static_cast<float>(minZ) || cell.z >= static_cast<float>(maxZ)) {
        EndLaneAt(cell, rule);
    } else if (PositionOccupied()) {
        Backtrack();
    } else {
        PlaceTile(cell, choice, rule);
    }
}

void ProceduralGeneration::EndLaneAt(Vector3 cell, const StepRule& rule) {
    stop = true;
    endPoints.push_back(cell);
    // The end tile is always straight, even on a cell another lane already ended on.
    PlaceTile(cell, kChooseStraight, rule);
}

void ProceduralGeneration::Backtrack() {
    // Only a tile that left the centre can lead into a dead end, so there is always a tile
    // before the last one; a list that somehow holds the cross alone starts the map over.
    if (units.size() < 2) {
        ResetGeneration();
        return;
    }
    Unit& before = units[units.size() - 2];
    if (lastUnit.name == "straight") before.banStraight = 1;
    if (lastUnit.name == "left") before.banLeft = 1;
    if (lastUnit.name == "right") before.banRight = 1;
    if (lastUnit.tile) Destroy(*lastUnit.tile);
    units.pop_back();
    lastUnit = units.back();
    MoveCursor(lastUnit.pos);
}

void ProceduralGeneration::PlaceTile(Vector3 cell, int choice, const StepRule& rule) {
    auto place = [&](const Ref<GameObject>& prefab, int yaw) -> Ref<GameObject> {
        const Quaternion rotation = Quaternion::Euler(0.0f, static_cast<float>(yaw), 0.0f);
        return Ref<GameObject>(Instantiate(*prefab, cell, rotation));
    };
    switch (choice) {
        case kChooseRight:
            units.emplace_back(kCorner, rule.rightYaw, cell, 0, 0, 0, rule.rightDir, "right",
                               place(cornerTile, rule.rightYaw));
            break;
        case kChooseLeft:
            units.emplace_back(kCorner, rule.leftYaw, cell, 0, 0, 0, rule.leftDir, "left",
                               place(cornerTile, rule.leftYaw));
            break;
        default:
            units.emplace_back(kStraight, rule.straightYaw, cell, 0, 0, 0, lastUnit.dir, "straight",
                               place(straightTile, rule.straightYaw));
            break;
    }
    lastUnit = units.back();
}

}  // namespace lk
