/*
 * Runs navigation from map tiles to walking agents inside a real engine. Walkable areas on the
 * tiles are collected by a surface of a matching agent type, and baking it yields a mesh and a
 * crowd. An agent joins the crowd of its type, and its transform then follows the crowd frame by
 * frame. Tiles must be in place before the bake that is to include them, but an agent and its
 * destination may come earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/time/Time.h"
#include "tests/platform/EngineFixture.h"
#include "tests/platform/NavigationTestMap.h"

namespace lk {
namespace {

using namespace navtest;

constexpr int kMonsters = 0;
constexpr int kHero = 1;

// The road strip of a tile joining the given sides, in the tile's local space.
void AddLocalRoad(NavWalkableArea& area, unsigned sides) {
    // The same RoadMap that tests use for their expectations makes the strip, here around the
    // origin, so its rectangles can serve directly as local ones.
    RoadMap local;
    local.AddTile(0.0f, 0.0f, sides);
    for (const Rect& r : local.rects)
        area.AddRectangle(r.minX, r.minZ, r.maxX, r.maxZ);
}

class NavComponent : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Some tests provoke errors on purpose. Their messages stay out of the output but can
        // still be found with RecentContains.
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
        level_ = &GameObject::Create("Level");
    }

    // A road tile: its local shape joins localSides, and the tile is turned by yaw degrees.
    GameObject& RoadTile(float cx, float cz, unsigned localSides, float yaw,
                         std::vector<int> types = {kMonsters, kHero}) {
        GameObject& tile = GameObject::Create("Road", &level_->transform());
        tile.transform().SetPosition({cx, 0.0f, cz});
        // Only the transform is turned; the rectangles keep their unturned local form. The bake
        // has to apply the yaw for the roads to meet.
        tile.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto& area = tile.AddComponent<NavWalkableArea>();
        AddLocalRoad(area, localSides);
        area.agentTypeIDs = std::move(types);
        return tile;
    }
    GameObject& Filler(float cx, float cz) {
        GameObject& tile = GameObject::Create("Filler", &level_->transform());
        tile.transform().SetPosition({cx, 0.0f, cz});
        auto& area = tile.AddComponent<NavWalkableArea>();
        area.AddRectangle(-kCell / 2, -kCell / 2, kCell / 2, kCell / 2);
        // Fills the whole cell, but for the hero alone, so a monster surface does not collect it.
        area.agentTypeIDs = {kHero};
        return tile;
    }
    NavMeshSurface& Surface(const char* name, int type) {
        // Returned unbaked, so the test decides when the mesh is made.
        auto& surface = GameObject::Create(name).AddComponent<NavMeshSurface>();
        surface.agentTypeID = type;
        surface.agentTypeName = name;
        return surface;
    }
    NavMeshAgent& Agent(Vector3 at, int type = kMonsters) {
        GameObject& o = GameObject::Create("Agent");
        o.transform().SetPosition(at);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.agentTypeID = type;
        // Full speed is reached after 5 / 100 = 0.05 s, about three frames. Distances in the tests
        // can therefore be reckoned as speed times time.
        agent.speed = 5.0f;
        agent.acceleration = 100.0f;
        agent.radius = 0.5f;
        agent.stoppingDistance = 0.2f;
        return agent;
    }

    GameObject* level_ = nullptr;
};

TEST_F(NavComponent, AgentFollowsACornerOfTurnedTilesToTheEndAndStaysOnTheRoad) {
    // A straight piece laid north-south and turned to run east-west, then a corner made from a
    // north-east piece turned to join west and north, then a straight piece going north.
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 90.0f);
    // Yaw 270 takes north to west and east to north, so this piece joins the west and north sides.
    RoadTile(10.0f, 0.0f, North | East, 270.0f);
    RoadTile(10.0f, 10.0f, kStraightNorthSouth, 0.0f);
    // The expected road is laid out directly in world space without any turning, which makes it an
    // independent check of the turned tiles.
    RoadMap expected;
    expected.AddTile(0.0f, 0.0f, kStraightEastWest);
    expected.AddTile(10.0f, 0.0f, West | North);
    expected.AddTile(10.0f, 10.0f, kStraightNorthSouth);

    NavMeshSurface& surface = Surface("nav1", kMonsters);
    ASSERT_TRUE(surface.BuildNavMesh());
    NavMeshAgent& agent = Agent({-3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 end{10.0f, 0.0f, 13.0f};
    ASSERT_TRUE(agent.SetDestination(end));

    bool offRoad = false;
    // The condition doubles as a probe: it looks at the position each time it is asked, and
    // offRoad stays true once set, so a short excursion is not missed. The remaining distance
    // counts only when no path is pending. The walk is 13 units east and 13 north, a little over
    // five seconds at speed 5.
    const bool arrived = engine().RunUntil(
        [&] {
            offRoad = offRoad || !expected.Contains(agent.transform().position(), 0.05f);
            return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance;
        },
        600);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(offRoad);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), end), 0.5f);
    // The transform faces the way the agent last walked: north.
    EXPECT_NEAR(agent.transform().eulerAngles().y, 0.0f, 20.0f);
}

TEST_F(NavComponent, SurfacesPerAgentTypeKeepUnjoinedRoadsApartExceptThroughFillers) {
    // Two parallel roads in neighbouring cells, not joined; north of both, filler cells that
    // only the hero's surface collects.
    RoadTile(30.0f, 0.0f, kStraightNorthSouth, 0.0f);
    RoadTile(40.0f, 0.0f, kStraightNorthSouth, 0.0f);
    Filler(30.0f, 10.0f);
    Filler(40.0f, 10.0f);
    NavMeshSurface& nav1 = Surface("nav1", kMonsters);
    NavMeshSurface& nav2 = Surface("nav2", kHero);
    ASSERT_TRUE(nav1.BuildNavMesh());
    ASSERT_TRUE(nav2.BuildNavMesh());

    const Vector3 from{30.0f, 0.0f, 0.0f};
    const Vector3 to{40.0f, 0.0f, 0.0f};
    // The target lies on the mesh but cannot be reached, which gives a Partial path rather than
    // none. The hero can go north, across the two fillers and down the other road.
    EXPECT_EQ(nav1.navMesh()->CalculatePath(from, to).status, NavPath::Status::Partial);
    EXPECT_EQ(nav2.navMesh()->CalculatePath(from, to).status, NavPath::Status::Complete);

    NavMeshAgent& monster = Agent(from, kMonsters);
    NavMeshAgent& hero = Agent(from + Vector3{0.0f, 0.0f, -3.0f}, kHero);
    monster.SetDestination(to);
    hero.SetDestination(to);
    // The hero's detour is somewhat over 20 units, about five seconds at speed 5, so twelve leave
    // room to spare.
    Seconds(12.0f);
    // The monster walks its partial path but stays on its own road around x = 30, so it can never
    // close the gap to x = 40.
    EXPECT_GT(Vector3::Distance(monster.transform().position(), to), 5.0f);
    EXPECT_LT(monster.transform().position().x, 32.0f) << "the monster stays on its road";
    EXPECT_LT(Vector3::Distance(hero.transform().position(), to), 0.5f);
    // Both agents stand on ground that both surfaces cover, so only the type can have put one into
    // each crowd.
    EXPECT_EQ(nav1.crowd()->AgentCount(), 1);
    EXPECT_EQ(nav2.crowd()->AgentCount(), 1);
}

TEST_F(NavComponent, AgentsStandStillAtTimeScaleZero) {
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 0.0f);
    Surface("nav1", kMonsters).BuildNavMesh();
    NavMeshAgent& agent = Agent({0.0f, 0.0f, -3.0f});
    agent.SetDestination({0.0f, 0.0f, 4.0f});
    Frames(10);
    const Vector3 before = agent.transform().position();
    // Frames still run at scale zero, but no game time passes. The position is compared exactly
    // because even a tiny drift would be wrong. Afterwards the agent must go on without a new
    // destination.
    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(agent.transform().position(), before);
    Time::timeScale = 1.0f;
    Frames(5);
    EXPECT_GT(agent.transform().position().z, before.z);
}

// A pairing of step length and the frames it covers: 1/20 s is three frames of 1/60 s. Zero means
// that the crowd steps in every frame.
struct CrowdCadence {
    float crowdStep;
    int framesPerStep;  // at 60 frames a second
};

class NavComponentCadence : public NavComponent,
                            public ::testing::WithParamInterface<CrowdCadence> {};

TEST_P(NavComponentCadence, AWalkingAgentMovesEveryFrameWhicheverFramesItsCrowdIsSteppedIn) {
    const CrowdCadence c = GetParam();
    // Set before the bake, so the crowd runs at this cadence from its first step.
    engine().GetSystem<NavigationWorld>().crowdStepSeconds = c.crowdStep;
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 0.0f);
    NavMeshSurface& surface = Surface("nav1", kMonsters);
    ASSERT_TRUE(surface.BuildNavMesh());
    NavMeshAgent& agent = Agent({0.0f, 0.0f, -4.0f});
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 4.5f}));
    // 12 divides by 1, 2 and 3, so for each cadence the measuring starts right after a step. Even
    // the longest run, 18 frames in all, covers only about 1.5 units, so the agent is still far
    // from its goal and not slowing down.
    Frames(12);  // up to speed, and a whole number of steps
    const NavCrowd& crowd = *surface.crowd();
    int crowdMoves = 0;
    for (int frame = 0; frame < 2 * c.framesPerStep; ++frame) {
        const Vector3 shown = agent.transform().position();
        // The crowd's own position changes only when it steps, while the transform has to move in
        // between as well. At 5 units a second each frame should add about 0.083. Copying the
        // crowd alone would, with three frames per step, show 0, 0 and then 0.25.
        const Vector3 stepped = crowd.Position(*agent.crowdId());
        Frames(1);
        // Carried on smoothly between steps: neither standing nor leaping.
        EXPECT_NEAR(agent.transform().position().z - shown.z, agent.speed / 60.0f, 0.01f)
            << "frame " << frame;
        if (crowd.Position(*agent.crowdId()) != stepped) ++crowdMoves;
    }
    // Two steps' worth of frames must hold exactly two crowd moves, which shows that the cadence
    // was really used.
    EXPECT_EQ(crowdMoves, 2);
    // After a step the transform is where the crowd put it.
    EXPECT_EQ(agent.transform().position(), crowd.Position(*agent.crowdId()));
}

INSTANTIATE_TEST_SUITE_P(Steps, NavComponentCadence,
                         ::testing::Values(CrowdCadence{0.0f, 1}, CrowdCadence{1.0f / 30.0f, 2},
                                           CrowdCadence{1.0f / 20.0f, 3}),
                         [](const ::testing::TestParamInfo<CrowdCadence>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // whole frame count is used and not the fractional step.
                             return "Every" + std::to_string(info.param.framesPerStep) + "Frames";
                         });

TEST_F(NavComponent, AgentEnabledBeforeTheBakeJoinsWithItsDestination) {
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 0.0f);
    NavMeshSurface& surface = Surface("nav1", kMonsters);
    NavMeshAgent& agent = Agent({0.0f, 0.0f, -3.0f});
    EXPECT_FALSE(agent.isOnNavMesh());
    // Accepted although there is no mesh yet: the agent keeps the destination and stands still
    // until a bake lets it join.
    EXPECT_TRUE(agent.SetDestination({0.0f, 0.0f, 3.0f}));
    Frames(5);
    EXPECT_FLOAT_EQ(agent.transform().position().z, -3.0f);

    ASSERT_TRUE(surface.BuildNavMesh());
    // Joining happens during the bake itself, with no frame in between.
    EXPECT_TRUE(agent.isOnNavMesh());
    // Six units at speed 5 take 1.2 s. The tolerance of 0.3 leaves room for the stopping distance
    // of 0.2.
    Seconds(3.0f);
    EXPECT_NEAR(agent.transform().position().z, 3.0f, 0.3f);

    // A second bake moves the agent over to the new crowd where it stands.
    const Vector3 standing = agent.transform().position();
    ASSERT_TRUE(surface.BuildNavMesh());
    // The crowd is asked for again because the bake replaced it; a reference taken earlier would
    // belong to the old one.
    EXPECT_EQ(surface.crowd()->AgentCount(), 1);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), standing), 0.05f);
}

TEST_F(NavComponent, RunTimeChangesReachTheCrowd) {
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 0.0f);
    NavMeshSurface& surface = Surface("nav1", kMonsters);
    surface.BuildNavMesh();
    NavMeshAgent& agent = Agent({0.0f, 0.0f, -4.0f});
    agent.SetDestination({0.0f, 0.0f, 4.0f});
    // Stopping does not clear the destination, so the agent sets off again once the flag is
    // lifted.
    agent.isStopped = true;
    Frames(20);
    EXPECT_FLOAT_EQ(agent.transform().position().z, -4.0f) << "stopped";

    agent.isStopped = false;
    agent.speed = 1.0f;
    // One second at speed 1 takes it from -4 to about -3. At the old speed it would have come to
    // about 1, so the new one must have reached the crowd.
    Seconds(1.0f);
    const float z = agent.transform().position().z;
    EXPECT_NEAR(z, -3.0f, 0.2f) << "one second at the new speed";

    // A dying monster: out of everyone's way, no complaint from the crowd.
    agent.isStopped = true;
    agent.height = 0.0f;
    agent.radius = 0.0f;
    agent.avoidancePriority = 0;
    // The fields are plain values, so frames have to run before the crowd can take them over. A
    // radius and height of zero must be accepted, not refused.
    Frames(2);
    EXPECT_EQ(surface.crowd()->Params(*agent.crowdId())->radius, 0.0f);
    EXPECT_FALSE(Debug::RecentContains("refused"));

    // Disabling and enabling change the crowd at once, while Destroy is followed by a frame before
    // the agent has to be gone.
    agent.SetEnabled(false);
    EXPECT_EQ(surface.crowd()->AgentCount(), 0);
    agent.SetEnabled(true);
    EXPECT_EQ(surface.crowd()->AgentCount(), 1);
    Destroy(agent.gameObject());
    Frames(1);
    EXPECT_EQ(surface.crowd()->AgentCount(), 0);
}

TEST_F(NavComponent, BakeWithoutWalkableGroundFailsWithAMessage) {
    NavMeshSurface& surface = Surface("nav1", kMonsters);
    // There is a road, but only for the hero. To a monster surface the map is empty, so the bake
    // must fail and leave the surface unbaked.
    RoadTile(0.0f, 0.0f, kStraightNorthSouth, 0.0f, {kHero});
    EXPECT_FALSE(surface.BuildNavMesh());
    EXPECT_FALSE(surface.isBaked());
    EXPECT_TRUE(Debug::RecentContains("no walkable area"));
}

}  // namespace
}  // namespace lk
