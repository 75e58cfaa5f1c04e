#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MapFixture.h"

namespace lk {
namespace {

// Choice indices into [1 × (4 − difficulty), 2, 3]: straight, right turn, left turn.
using PathGenerator = MapTest;

TEST_F(PathGenerator, LevelAndDifficultySetGridChoiceListAndLanes) {
    const struct {
        int mainLevel, difficultySelected;
        int width, difficulty;
        std::vector<int> list;
        bool secondLane;
    } cases[] = {
        {1, 0, 3, 0, {1, 1, 1, 1, 2, 3}, false},
        {2, 0, 4, 1, {1, 1, 1, 2, 3}, true},
        {5, 0, 7, 4, {2, 3}, true},
        {1, 1, 3, 2, {1, 1, 2, 3}, true},
        {3, 2, 5, 4, {2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainLevel << "/" << c.difficultySelected);
        Build(c.mainLevel, c.difficultySelected);
        Begin();
        gen->SetList();
        EXPECT_EQ(gen->width, c.width);
        EXPECT_EQ(gen->height, c.width);
        EXPECT_EQ(gen->difficulty, c.difficulty);
        EXPECT_EQ(gen->list, c.list);
        EXPECT_EQ(gen->secondLane, c.secondLane);
        Frames(1);  // first run: the grid
        EXPECT_EQ(gen->total, (2 * c.width + 1) * (2 * c.width + 1));
        EXPECT_EQ(gen->maxX, 10 * c.width);
        EXPECT_EQ(gen->minZ, -10 * c.width);
        DestroyImmediate(gen->gameObject());
    }
}

TEST_F(PathGenerator, SecondLaneListHoldsTheOppositeOfTheFirstDirectionTwice) {
    const std::vector<int> expected[] = {{2, 3, 4, 3}, {1, 3, 4, 4}, {1, 2, 4, 1}, {1, 2, 3, 2}};
    for (int first = 1; first <= 4; ++first) {
        Build(2, 0);
        draws.ints = {first, 0};
        Begin();
        Frames(1);
        EXPECT_EQ(gen->secondLaneList, expected[first - 1]) << first;
        EXPECT_EQ(gen->units.front().dir, first);
        EXPECT_EQ(draws.ranges.front(), std::make_pair(1, 5));
        DestroyImmediate(gen->gameObject());
        draws.ranges.clear();
    }
}

TEST_F(PathGenerator, LaneEndsOnTheBorderWithAStraightTileWhateverWasDrawn) {
    Build(1, 0);  // one lane, 7 x 7
    // east; straight, left turn (north), right turn (east), then the border cell draws a left
    // turn that is not used.
    draws.ints = {3, 0, 5, 4, 5};
    Begin();
    Frames(2);
    EXPECT_EQ(gen->playerPosFill, Cell(10, 0));  // the first tile of the first lane
    Frames(1);
    EXPECT_FALSE(gen->stop);
    Frames(1);
    EXPECT_TRUE(gen->stop);
    ASSERT_EQ(gen->endPoints, std::vector<Vector3>{Cell(30, 10)});
    const auto& end = gen->units.back();
    EXPECT_EQ(end.name, "straight");
    EXPECT_EQ(end.tileType, ProceduralGeneration::kStraight);
    EXPECT_EQ(end.tileAngle, 90);
    EXPECT_EQ(end.dir, 3);         // kept from the corner before it
    EXPECT_EQ(draws.intDraws, 5);  // the first direction and one per step

    Frames(1);  // the frame after the lane ended completes the one-lane map
    EXPECT_TRUE(gen->over);
    EXPECT_EQ(draws.intDraws, 5);
    EXPECT_EQ(draws.floatDraws, 2 * (49 - 5));
    EXPECT_EQ(spawn1->transform().position(), Cell(30, 10));
    EXPECT_FALSE(spawn2->activeSelf());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 1u);
    EXPECT_EQ(gen->playerPosFill, Cell(10, 0));
}

TEST_F(PathGenerator, DeadEndsBanTheKindOneCellBackUntilTheCellRunsOutAndTheMapStartsOver) {
    Build(1, 0);
    // South from the centre, then round a loop that walls in the cell P = (10, 0):
    // (0,-10) left, (10,-10) straight, (20,-10) left, (20,0) straight, (20,10) left,
    // (10,10) left, P straight. From P every kind runs into the path.
    draws.ints = {4, 5, 0, 5, 0, 5, 5, 0};
    Begin();
    Frames(7);
    ASSERT_EQ(gen->units.size(), 8u);
    const Ref<GameObject> straightAtP = gen->units.back().tile;

    draws.ints = {0};  // P's straight leads into (10,-10)
    Frames(1);
    ASSERT_EQ(gen->units.size(), 7u);
    EXPECT_EQ(gen->lastUnit.pos, Cell(10, 10));
    EXPECT_EQ(gen->lastUnit.banStraight, 1);
    EXPECT_EQ(gen->units.back().banStraight, 1);
    EXPECT_EQ(gen->cursor(), Cell(10, 10));
    EXPECT_FALSE(straightAtP);

    draws.ints = {0, 0};  // only turns left: the right turn leads into the centre
    Frames(1);
    EXPECT_EQ(draws.ranges.back(), std::make_pair(0, 2));
    Frames(1);
    EXPECT_EQ(gen->lastUnit.banRight, 1);
    EXPECT_EQ(gen->lastUnit.banStraight, 1);
    draws.ints = {0, 0};  // only the left turn is left, and it leads into (20,0)
    Frames(1);
    EXPECT_EQ(draws.ranges.back(), std::make_pair(0, 1));
    Frames(1);
    EXPECT_EQ(gen->lastUnit.banLeft, 1);
    EXPECT_EQ(gen->resetCount, 0);
    EXPECT_EQ(draws.intDraws, 13);  // one per step so far

    draws.ints = {2};  // the reset's new first direction
    Frames(1);
    EXPECT_EQ(gen->resetCount, 1);
    EXPECT_EQ(draws.intDraws, 14);  // the emptied step drew nothing
    ASSERT_EQ(gen->units.size(), 1u);
    EXPECT_EQ(gen->units[0].name, "cross");
    EXPECT_EQ(gen->units[0].dir, 2);
    EXPECT_TRUE(gen->endPoints.empty());
    EXPECT_EQ(gen->cursor(), Vector3::zero());
    Frames(1);  // the old tiles are gone, the new centre and its first tile stand
    EXPECT_EQ(FindObjectsOfType<BoxCollider>().size(), 2u);
    EXPECT_EQ(gen->playerPosFill, Cell(0, -10));  // never changed by a reset
}

// Lane 1 south to the border, then the second lane; with [1, 2, 3, 2] all free the draw picks
// among four; a lane wrapped round the centre leaves only the candidates not walled in, the
// occupied opposite direction removed for both of its entries.
TEST_F(PathGenerator, SecondLaneStartsFromTheCentreAmongTheFreeDirections) {
    const struct {
        std::deque<int> lane1;
        int candidates;
        int pick;
        int dir;
    } cases[] = {
        {{4, 0, 0, 0}, 4, 3, 2},
        {{4, 3, 3, 0, 3, 0, 0, 0, 0}, 1, 0, 1},
    };
    for (const auto& c : cases) {
        Build(1, 1);  // [1, 1, 2, 3]
        draws.ints = c.lane1;
        Begin();
        while (!gen->stop)
            Frames(1);
        const std::size_t tiles = gen->units.size();
        draws.ints = {c.pick};
        Frames(1);
        EXPECT_EQ(draws.ranges.back(), std::make_pair(0, c.candidates));
        EXPECT_EQ(gen->units.size(), tiles);  // the starting frame places nothing
        EXPECT_EQ(gen->units.back().name, "cross");
        EXPECT_EQ(gen->units.back().dir, c.dir);
        EXPECT_EQ(gen->lastUnit.dir, c.dir);
        EXPECT_EQ(gen->units.front().pos, gen->endPoints[0]);  // reversed
        EXPECT_FALSE(gen->dontGen);
        EXPECT_EQ(gen->cursor(), Vector3::zero());
        DestroyImmediate(gen->gameObject());
        draws.ranges.clear();
    }
}

TEST_F(PathGenerator, CentreWalledInOnEveryFreeSideGivesOneLane) {
    Build(1, 1);
    // South, then round the centre: (0,-10) left, (10,-10) left, (10,0), (10,10) left, (0,10),
    // (-10,10) left, then south to the border.
    draws.ints = {4, 3, 3, 0, 3, 0, 3, 0, 0, 0, 0};
    Begin();
    Frames(10);
    ASSERT_TRUE(gen->stop);
    Frames(1);
    EXPECT_TRUE(gen->over);
    EXPECT_EQ(draws.intDraws, 11);  // no direction drawn for a second lane
    EXPECT_EQ(gen->endPoints, std::vector<Vector3>{Cell(-10, -30)});
    EXPECT_EQ(gen->units.front().name, "cross");  // never reversed
    EXPECT_FALSE(spawn2->activeSelf());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 1u);
}

// The rules never let a second lane reach the border cell where the first one ended: that
// cell's only inner neighbour holds the first lane. The test clears that neighbour by hand to
// show what the generator does when the lanes do meet there.
TEST_F(PathGenerator, TwoLanesEndingOnOneCellPutBothSpawnMarkersThere) {
    Build(1, 1);
    // east: (10,0) right, (10,-10) right, (0,-10) left, (0,-20) straight, end (0,-30).
    draws.ints = {3, 2, 2, 3, 0, 0};
    Begin();
    Frames(5);
    ASSERT_TRUE(gen->stop);
    ASSERT_EQ(gen->units[4].pos, Cell(0, -20));
    DestroyImmediate(*gen->units[4].tile);
    gen->units.erase(gen->units.begin() + 4);

    // west: (-10,0) left, (-10,-10) straight, (-10,-20) left, (0,-20) right, end (0,-30).
    draws.ints = {0, 3, 0, 3, 2, 0};
    RunToCompletion();
    EXPECT_EQ(gen->endPoints, (std::vector<Vector3>{Cell(0, -30), Cell(0, -30)}));
    EXPECT_EQ(gen->units.back().pos, Cell(0, -30));
    EXPECT_EQ(gen->units.back().name, "straight");
    EXPECT_EQ(gen->units.front().pos, Cell(0, -30));
    EXPECT_EQ(spawn1->transform().position(), Cell(0, -30));
    EXPECT_EQ(spawn2->transform().position(), Cell(0, -30));
    EXPECT_TRUE(spawn2->activeSelf());
    EXPECT_EQ(static_cast<int>(gen->units.size() + gen->fillUpTiles.size()), gen->total + 1);
    EXPECT_GT(gen->progress, 1.0f);
}

}  // namespace
}  // namespace lk
