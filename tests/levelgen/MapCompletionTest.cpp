#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "MapFixture.h"

namespace lk {
namespace {

using MapCompletion = MapTest;

std::string FillerAt(const ProceduralGeneration& gen, Vector3 cell) {
    for (const Ref<GameObject>& filler : gen.fillUpTiles) {
        if (filler && filler->transform().position() == cell) return filler->name;
    }
    return "";
}

TEST_F(MapCompletion, CellOnAHalfBandBoundaryTakesTheEvenBand) {
    Build(1, 0);
    // From (-10, 0, 30) the corner (30, 0, 30) is 40 away: cells 10 away sit at 2.5 bands, cells
    // 30 away at 7.5.
    capture->transform().SetPosition(Cell(-10, 30));
    draws.ints = {3, 0, 0, 0};  // straight east to the border
    draws.floats = std::deque<float>(2 * 45, 0.0f);
    Begin();
    RunToCompletion();
    for (const Vector3 cell : {Cell(-20, 30), Cell(0, 30), Cell(-10, 20)}) {
        EXPECT_EQ(FillerAt(*gen, cell), "f2") << cell.x << "," << cell.z;
    }
    for (const Vector3 cell : {Cell(20, 30), Cell(-10, 0)}) {
        EXPECT_EQ(FillerAt(*gen, cell), "f8") << cell.x << "," << cell.z;
    }
    EXPECT_EQ(capture->transform().position(), Vector3::zero());  // moved only afterwards
}

TEST_F(MapCompletion, EachFreeCellDrawsTwiceChoosingRandomBandOrDefaultFiller) {
    Build(1, 0);
    gen->randomization = 0.5f;
    gen->populated = 0.5f;
    draws.ints = {3, 0, 0, 0, 7};  // the path east, then one filler index
    // Row by row from the south-west: (-30,-30) random pick, (-20,-30) its band, (-10,-30) the
    // default; a draw of exactly the chance counts as missing it.
    draws.floats = {0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.5f, 0.5f};
    draws.floats.insert(draws.floats.end(), 2 * 41, 0.75f);  // every other cell: the default
    Begin();
    RunToCompletion();
    EXPECT_EQ(FillerAt(*gen, Cell(-30, -30)), "f7");
    const float d0 = Vector3::Distance(Cell(30, 30), Vector3::zero());
    const int band = ProceduralGeneration::DistanceBand(Vector3::Distance(Cell(-20, -30), {}), d0);
    EXPECT_EQ(FillerAt(*gen, Cell(-20, -30)), "f" + std::to_string(band));
    EXPECT_EQ(FillerAt(*gen, Cell(-10, -30)), "f0");
    EXPECT_EQ(FillerAt(*gen, Cell(0, -30)), "f0");
    EXPECT_EQ(FillerAt(*gen, Cell(30, 30)), "f0");
    EXPECT_EQ(draws.floatDraws, 2 * 45 - 1);  // the random pick's second draw is an index
    EXPECT_EQ(draws.intDraws, 5);
}

TEST_F(MapCompletion, CompletedMapCoversEveryCellOnceAndOrdersTheRevealAsASpiral) {
    const struct {
        int mainLevel, difficulty;
        std::uint32_t seed;
    } cases[] = {{1, 0, 1}, {1, 2, 2}, {2, 1, 3}, {3, 0, 4}, {5, 2, 5}, {5, 0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mainLevel << "/" << c.difficulty << " seed " << c.seed);
        Random::InitState(c.seed);
        Build(c.mainLevel, c.difficulty);
        Begin();
        RunToCompletion();
        EXPECT_EQ(static_cast<int>(gen->units.size() + gen->fillUpTiles.size()), gen->total);
        EXPECT_FLOAT_EQ(gen->progress, 1.0f);

        std::map<std::pair<int, int>, int> perCell;
        for (const Transform* child : level->children()) {
            ++perCell[{static_cast<int>(child->localPosition().x),
                       static_cast<int>(child->localPosition().z)}];
            EXPECT_EQ(child->localScale(), Vector3::zero());
        }
        EXPECT_EQ(static_cast<int>(perCell.size()), gen->total);
        for (const auto& [cell, count] : perCell)
            EXPECT_EQ(count, 1);

        // The spiral: centre, south, south-east, east, north-east, north ...
        const Vector3 first[] = {Cell(0, 0),     Cell(0, -10),  Cell(10, -10), Cell(10, 0),
                                 Cell(10, 10),   Cell(0, 10),   Cell(-10, 10), Cell(-10, 0),
                                 Cell(-10, -10), Cell(-10, -20)};
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(level->GetChild(i).localPosition(), first[i]) << i;
        EXPECT_EQ(level->GetChild(0).gameObject().name, "cross");

        EXPECT_EQ(capture->transform().position(), Vector3::zero());
        ASSERT_TRUE(gen->towerTransform);
        EXPECT_EQ(gen->towerTransform->position(), Vector3(0.0f, 100.0f, 0.0f));
        const auto spawns = GameObject::FindGameObjectsWithTag("Spawn");
        ASSERT_EQ(spawns.size(), gen->endPoints.size());
        for (std::size_t i = 0; i < spawns.size(); ++i)
            EXPECT_EQ(spawns[i]->transform().position(), gen->endPoints[i]);
        EXPECT_EQ(gen->endPoints.size(), gen->secondLane ? 2u : 1u);

        // Monsters get the roads of the path tiles only; the hero every cell.
        ASSERT_TRUE(gen->nav1->isBaked());
        ASSERT_TRUE(gen->nav2->isBaked());
        EXPECT_EQ(gen->nav2->CollectInput().TriangleCount(), 2 * gen->total);
        const NavMeshBuildInput roads = gen->nav1->CollectInput();
        const std::span<const float> v = roads.Vertices();
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const bool onPath =
                std::any_of(gen->units.begin(), gen->units.end(), [&](const auto& u) {
                    return std::abs(u.pos.x - v[i]) <= 5.0f && std::abs(u.pos.z - v[i + 2]) <= 5.0f;
                });
            EXPECT_TRUE(onPath) << v[i] << "," << v[i + 2];
        }
        EXPECT_GT(roads.TriangleCount(), 0);

        EXPECT_FALSE(gen->isDone);
        Seconds(1.05f);
        EXPECT_TRUE(gen->isDone);
        for (GameObject* root : engine().activeScene().GetRootGameObjects())
            DestroyImmediate(*root);
    }
}

TEST_F(MapCompletion, WalkableShapesTurnWithTheirTile) {
    Build(1, 0);
    draws.ints = {3, 0, 0, 0};  // east: straight tiles at yaw 90 run east-west
    Begin();
    RunToCompletion();
    ASSERT_TRUE(gen->nav1->isBaked());
    const NavMesh& roads = *gen->nav1->navMesh();
    // The straight tile at (10, 0): its road now runs from x 5 to 15 between z -3 and 3.
    EXPECT_TRUE(roads.IsOnMesh(Cell(14, 0), 0.05f));
    EXPECT_FALSE(roads.IsOnMesh(Cell(10, 4), 0.05f));
    EXPECT_TRUE(gen->nav2->navMesh()->IsOnMesh(Cell(10, 4), 0.05f));  // the hero's is the cell
}

}  // namespace
}  // namespace lk
