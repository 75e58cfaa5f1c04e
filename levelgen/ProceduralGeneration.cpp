/*
 * Prepares the map generator and drives it frame by frame. Awake turns the chosen card and level
 * into tile sets and sizes, and Start lays the centre cross. Update then grows the path until stop
 * is raised; if a second lane is still owed, StartSecondLane aims the cross anew and growth
 * resumes, otherwise FillUpRest completes the map and sets over. The generator's own position is
 * the shared cursor, so code that moves it must put it back before the next step relies on it.
 */
#include "levelgen/ProceduralGeneration.h"

#include <algorithm>
#include <string>

#include "levelgen/MapDraws.h"
#include "meta/ModeDetails.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

namespace {
int Opposite(int dir) {
    // Opposite codes lie two apart: left 1 gives right 3, down 4 gives up 2.
    return dir <= 2 ? dir + 2 : dir - 2;
}
}  // namespace

void ProceduralGeneration::Awake() {
    instance = this;
    Debug::Log(std::to_string(ModeDetails::currentCardOpen) + "//" +
               std::to_string(ModeDetails::difficultySelected) + "//" +
               std::to_string(ModeDetails::mainLevel) + "//" +
               std::to_string(ModeDetails::subLevel) + "//" +
               std::to_string(ModeDetails::maxMainLevel) + "//" +
               std::to_string(ModeDetails::maxSubLevel));

    int card = ModeDetails::currentCardOpen;
    if (card < 0 || card > 2) {
        // The battle is only ever opened with a card chosen; a stray start (a tool, a test)
        // must not index past the per-card tables.
        Debug::LogError("ProceduralGeneration: no level card " + std::to_string(card) +
                        ", using card 0");
        card = 0;
    }
    TintScene(card);
    tiles = card == 0 ? tiles1 : (card == 1 ? tiles2 : tiles3);
    const auto index = static_cast<std::size_t>(card);
    crossTile = crossTiles[index];
    straightTile = straightTiles[index];
    cornerTile = cornerTiles[index];

    // Counts cells on one side of the centre: main level 1 gives 3, hence a grid of 7 by 7.
    width = height = ModeDetails::mainLevel + 2;
    // A selected difficulty of 2 gives 4; with none selected, main level 3 gives 2.
    difficulty = ModeDetails::difficultySelected >= 1 ? 2 * ModeDetails::difficultySelected
                                                      : ModeDetails::mainLevel - 1;
    upperLimit = 4;
    secondLane = ModeDetails::difficultySelected > 0 || ModeDetails::mainLevel > 1;
}

void ProceduralGeneration::TintScene(int card) {
    const auto index = static_cast<std::size_t>(card);
    if (hooks.setCameraBackground) hooks.setCameraBackground(colors[index]);
    if (!fog) return;
    for (Transform* child : fog->children()) {
        if (auto* sprite = child->gameObject().GetComponent<SpriteRenderer>())
            sprite->color = fogColors[index];
    }
}

void ProceduralGeneration::Start() {
    FirstRunSetup();
}

void ProceduralGeneration::OnDestroy() {
    // Another generator may have taken the slot in its own Awake, and its entry must survive.
    if (instance == this) instance = nullptr;
}

// Runs again on each reset, so state that growth changes has to be restored here. The cursor must
// already stand on the centre cell, because initialPos is read from it.
void ProceduralGeneration::FirstRunSetup() {
    xScale = 2 * width + 1;
    yScale = 2 * height + 1;
    total = xScale * yScale;
    if (plane) {
        plane->SetLocalScale({static_cast<float>(xScale), 1.0f, static_cast<float>(yScale)});
    }
    stop = false;
    if (secondLane) dontGen = true;
    initialPos = cursor();
    minX = -10 * width;
    maxX = 10 * width;
    minZ = -10 * height;
    maxZ = 10 * height;
    left = {-kCellSize, 0.0f, 0.0f};
    up = {0.0f, 0.0f, kCellSize};
    right = {kCellSize, 0.0f, 0.0f};
    down = {0.0f, 0.0f, -kCellSize};
    units.clear();
    endPoints.clear();

    // The second lane gets one of the other three directions, the opposite one twice as often.
    secondLaneList = {kLeft, kUp, kRight, kDown};
    // If left (1) is drawn, the list becomes up, right, down, right, so right holds two of the
    // four places.
    const int first = MapDraws::Range(1, 5);
    secondLaneList.erase(std::find(secondLaneList.begin(), secondLaneList.end(), first));
    secondLaneList.push_back(Opposite(first));

    GameObject& cross = Instantiate(*crossTile, cursor(), Quaternion::identity());
    units.emplace_back(kCross, 0, cursor(), 0, 0, 0, first, "cross", Ref<GameObject>(cross));
    lastUnit = units.back();
}

void ProceduralGeneration::Update() {
    if (over) return;
    // Zero means not set yet, so a centre at the origin is passed over until lastUnit lies
    // elsewhere. The intro puts the player here.
    if (playerPosFill == Vector3::zero()) playerPosFill = lastUnit.pos;
    if (!stop) {
        GenerateBase();
    } else if (dontGen) {
        StartSecondLane();
    } else {
        stop = false;
        FillUpRest();
    }
    progress = static_cast<float>(units.size() + fillUpTiles.size()) / static_cast<float>(total);
}

void ProceduralGeneration::StartSecondLane() {
    // A copy, since erasing from the list being walked would invalidate the loop.
    std::vector<int> candidates = secondLaneList;
    for (const int d : secondLaneList) {
        MoveCursor(initialPos + StepVector(d));
        if (PositionOccupied()) {
            // The opposite direction stands twice, so an occupied one goes twice.
            const auto found = std::find(candidates.begin(), candidates.end(), d);
            if (found != candidates.end()) candidates.erase(found);
        }
    }
    if (!candidates.empty()) {
        // Brings the centre cross, placed first, to the back, where the new lane continues from
        // it.
        std::reverse(units.begin(), units.end());
        const int pick = MapDraws::Range(0, static_cast<int>(candidates.size()));
        units.back().dir = candidates[static_cast<std::size_t>(pick)];
        // lastUnit is a copy, so it is taken after the direction is set.
        lastUnit = units.back();
        MoveCursor(initialPos);
        dontGen = false;
    } else {
        // With no free neighbour the map is completed without a second lane.
        FillUpRest();
    }
    stop = false;
}

void ProceduralGeneration::ResetGeneration() {
    ++resetCount;
    // FirstRunSetup takes the centre from the cursor, and it clears units, so the tiles are
    // destroyed before it runs.
    MoveCursor(initialPos);
    for (const Unit& unit : units) {
        if (unit.tile) Destroy(*unit.tile);
    }
    for (const Ref<GameObject>& filler : fillUpTiles) {
        if (filler) Destroy(*filler);
    }
    fillUpTiles.clear();
    FirstRunSetup();
}

void ProceduralGeneration::SetList() {
    list.clear();
    // Difficulty 1 adds three straights beside one right and one left; from 4 upwards the loop
    // adds none.
    for (int i = 0; i < upperLimit - difficulty; ++i)
        list.push_back(kChooseStraight);
    list.push_back(kChooseRight);
    list.push_back(kChooseLeft);
}

bool ProceduralGeneration::PositionOccupied() const {
    const Vector3 at = cursor();
    // Looks at path tiles only; fillers do not count as occupying a cell.
    return std::any_of(units.begin(), units.end(), [&](const Unit& u) { return u.pos == at; });
}

Vector3 ProceduralGeneration::cursor() const {
    return transform().position();
}

void ProceduralGeneration::MoveCursor(Vector3 to) {
    transform().SetPosition(to);
}

Vector3 ProceduralGeneration::StepVector(int dir) const {
    switch (dir) {
        case kLeft:
            return left;
        case kUp:
            return up;
        case kRight:
            return right;
        default:
            return down;
    }
}

int ProceduralGeneration::DistanceBand(float d, float d0) {
    // A capture marker on the corner itself leaves d0 at 0: every other cell is then "far".
    const float share = d0 > 0.0f ? d / d0 : (d > 0.0f ? 1.0f : 0.0f);
    // A distance of 30 against 40 gives 7.5 and so band 8. FillUpRest's filler pass uses the band
    // as an index into tiles, so a card needs eleven fillers to cover 0 to 10.
    return Mathf::RoundToInt(Mathf::Clamp01(share) * 10.0f);
}

}  // namespace lk
