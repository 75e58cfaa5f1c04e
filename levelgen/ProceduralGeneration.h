#pragma once

#include <array>
#include <string>
#include <vector>

#include "levelgen/GenerationHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/routines/Routine.h"

namespace lk {

class NavMeshSurface;
class Transform;

// The battle map's generator. It grows the monsters' path one tile per frame from the centre
// cell out to the border (one lane, or two on every level but the easiest), then fills the rest
// of the grid, places the tower and the markers, bakes the navigation surfaces and plays the
// level intro that reveals the map and wakes the battle.
//
// The generator's own position is its cursor: every step moves it one cell, and the occupancy
// and border tests look at it.
//
// Split by concern: ProceduralGeneration.cpp (creation, set-up, per-frame driver, reset),
// ProceduralGenerationPath.cpp (the steps), ProceduralGenerationFill.cpp (completion),
// ProceduralGenerationIntro.cpp (the intro).
class ProceduralGeneration : public Behaviour<ProceduralGeneration> {
  public:
    // Direction codes: the way the path leaves a tile.
    static constexpr int kLeft = 1;   // west
    static constexpr int kUp = 2;     // north
    static constexpr int kRight = 3;  // east
    static constexpr int kDown = 4;   // south
    // Tile kinds.
    static constexpr int kCross = 1;
    static constexpr int kStraight = 2;
    static constexpr int kCorner = 3;
    // Choice codes in `list`.
    static constexpr int kChooseStraight = 1;
    static constexpr int kChooseRight = 2;
    static constexpr int kChooseLeft = 3;
    static constexpr float kCellSize = 10.0f;
    static constexpr int kPlaceTurretSound = 9;  // SoundIndexes.PLACE_TURRET

    // One placed path tile. A value: a list holds copies, so a change is written back.
    struct Unit {
        int tileType = 0;
        int tileAngle = 0;
        Vector3 pos;
        int banStraight = 0;
        int banLeft = 0;
        int banRight = 0;
        int dir = 0;
        std::string name;
        Ref<GameObject> tile;

        Unit() = default;
        // The argument order differs from the field order, as the rest of the code expects.
        Unit(int tileType_, int tileAngle_, Vector3 pos_, int banLeft_, int banRight_,
             int banStraight_, int dir_, std::string name_, Ref<GameObject> tile_)
            : tileType(tileType_),
              tileAngle(tileAngle_),
              pos(pos_),
              banStraight(banStraight_),
              banLeft(banLeft_),
              banRight(banRight_),
              dir(dir_),
              name(std::move(name_)),
              tile(std::move(tile_)) {}
    };

    // ---- path ----------------------------------------------------------------------------
    static inline Ref<ProceduralGeneration> instance;
    float progress = 0.0f;
    int total = 0;
    std::array<Ref<GameObject>, 3> crossTiles, straightTiles, cornerTiles;  // per card
    Ref<GameObject> crossTile, straightTile, cornerTile;                    // current card
    std::vector<Ref<GameObject>> tiles1, tiles2, tiles3;  // fillers of cards 0, 1, 2
    std::vector<Ref<GameObject>> tiles;                   // fillers of the current card
    int width = 0;
    int height = 0;
    int difficulty = 0;
    int upperLimit = 4;
    std::vector<int> list;
    bool stop = false;
    int minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    Vector3 left, up, right, down;
    int xScale = 0;
    int yScale = 0;
    std::vector<Unit> units;
    Unit lastUnit;
    Vector3 initialPos;
    bool secondLane = false;
    bool dontGen = false;
    std::vector<int> secondLaneList;
    std::vector<Vector3> endPoints;
    Ref<Transform> plane;
    Vector3 playerPosFill;
    bool over = false;

    // ---- completion ----------------------------------------------------------------------
    bool isDone = false;
    Ref<Transform> fog;
    std::array<Color, 3> fogColors;
    std::array<Color, 3> colors;
    std::vector<Ref<GameObject>> fillUpTiles;
    Ref<GameObject> tower;
    Ref<Transform> towerTransform;
    Ref<Transform> spawnPoint1, spawnPoint2;
    Ref<Transform> capturePoint;
    Ref<GameObject> player, manager;
    Ref<NavMeshSurface> nav1, nav2;  // the monsters' roads, the hero's roads and fillers
    Ref<Transform> level;
    float randomization = 0.0f;
    float populated = 0.0f;
    Vector3 po;

    // ---- intro ---------------------------------------------------------------------------
    Ref<GameObject> skipButton;
    bool skipAnimation = false;

    // Services of the battle scene (sound, dust, camera, navigation bake).
    GenerationHooks hooks;
    // Calls of ResetGeneration on this map; for the tools' statistics.
    int resetCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetList();
    bool PositionOccupied() const;
    void GenerateBase();
    void SpawnTypeLeft();
    void SpawnTypeUp();
    void SpawnTypeRight();
    void SpawnTypeDown();
    void ResetGeneration();

    void FillUpRest();
    void ExtraProceduralStuff();
    void GenerateNavMesh();
    void CheckIfTileAtPos();

    Routine AnimationIntro();
    void SkipAnimationCompletely();

    // The filler band (0 to 10) of a cell at distance d from the capture point, d0 being the
    // grid corner's distance: nearest whole number of clamp(d / d0) x 10, halves to even.
    static int DistanceBand(float d, float d0);
    // The cell the generator looks at.
    Vector3 cursor() const;

    static void ResetStatics() { instance = nullptr; }

  private:
    struct StepRule;
    void FirstRunSetup();
    void TintScene(int card);
    void StartSecondLane();
    void Step(const StepRule& rule);
    void EndLaneAt(Vector3 cell, const StepRule& rule);
    void Backtrack();
    void PlaceTile(Vector3 cell, int choice, const StepRule& rule);
    void MoveCursor(Vector3 to);
    Vector3 StepVector(int dir) const;
    void SpiralOrder();
    void LandTower();
};

}  // namespace lk
