/*
 * Walks agents over small baked road maps and checks where they end up, how they turn, give way,
 * stop and resume, and which calls the crowd refuses. In each test a road map is baked into a
 * mesh, a crowd is made on that mesh, agents are added, and the simulation moves on through
 * Update. A destination takes effect in the frames that follow it, so checks on movement come
 * after a run of frames. Tests that expect a refusal silence the shared Debug log's echo
 * beforehand and switch it on again at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshBaker.h"
#include "tests/platform/NavigationTestMap.h"

namespace lk {
namespace {

using namespace navtest;

// A fixed step lets frame counts stand for time: 60 frames are one second, 60 * 20 are twenty.
constexpr float kFrame = 1.0f / 60.0f;

// Distance on the ground plane; height is left out so that a small offset in y cannot fail a
// check. With {} as the second argument it gives the horizontal speed of a velocity.
float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A small map and a crowd on it; most tests need nothing more.
struct CrowdFixture {
    RoadMap map;
    std::unique_ptr<NavCrowd> crowd;

    explicit CrowdFixture(RoadMap roads) : map(std::move(roads)) {
        // The mesh is baked once, from the tiles the map holds now. The map is kept so that tests
        // can ask whether a position lies on the road.
        std::shared_ptr<NavMesh> mesh = NavMeshBaker::Bake(map.Input());
        crowd = NavCrowd::Create(mesh);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            crowd->Update(kFrame);
    }
};

// Runs north from z -5 to the bend at (0, 10), then east to x 25, as tiles are 10 units wide and
// placed by their centres.
RoadMap CornerRoad() {
    RoadMap map;
    map.AddTile(0, 0, kStraightNorthSouth);
    map.AddTile(0, 10, South | East);
    map.AddTile(10, 10, kStraightEastWest);
    map.AddTile(20, 10, kStraightEastWest);
    return map;
}

// Eight tiles centred on x 0 to 70 along z 0, so progress and remaining distance can be read from
// x alone.
RoadMap LongStraight() {
    RoadMap map;
    for (int i = 0; i < 8; ++i)
        map.AddTile(i * 10.0f, 0, kStraightEastWest);
    return map;
}

// The tests lean on these numbers: two such bodies touch at 0.5 between centres, and at
// acceleration 100 the full speed of 3 is gained or lost in 0.03 seconds, within two frames.
NavAgentParams Monster() {
    NavAgentParams p;
    p.speed = 3;
    p.angularSpeed = 1080;
    p.acceleration = 100;
    p.stoppingDistance = 0.2f;
    p.radius = 0.25f;
    p.height = 0.5f;
    p.avoidancePriority = 30;
    return p;
}

TEST(NavigationCrowd, AgentWalksCornerAndStraightToTheEndWithoutLeavingTheRoad) {
    CrowdFixture f(CornerRoad());
    const auto id = f.crowd->AddAgent({0, 0, -4}, Monster());
    ASSERT_TRUE(id);
    ASSERT_TRUE(f.crowd->SetDestination(*id, {24, 0, 10}));
    // No Update has run yet, so the path is still owed; by the end of the walk the same query must
    // be false.
    EXPECT_TRUE(f.crowd->PathPending(*id));
    int frames = 0;
    // HasPath is asked first so that a distance read before there is a path cannot end the loop.
    // The cap of 20 seconds turns an agent that gets stuck into a failure below instead of an
    // endless loop.
    for (; frames < 60 * 20 && !(f.crowd->HasPath(*id) && f.crowd->RemainingDistance(*id) <= 0.2f);
         ++frames) {
        f.crowd->Update(kFrame);
        // Checked on every frame, because a corner cut across the grass would not show in the
        // final position.
        const Vector3 p = f.crowd->Position(*id);
        ASSERT_TRUE(f.map.Contains(p))
            << "frame " << frames << " at (" << p.x << ", " << p.z << ")";
    }
    EXPECT_LT(Flat(f.crowd->Position(*id), {24, 0, 10}), 0.25f);
    EXPECT_NEAR(f.crowd->Position(*id).y, 0.0f, 0.01f);  // on the ground, not a voxel above it
    // About 39 units at 3 per second, plus the slow-down at the end.
    EXPECT_LT(frames, 60 * 16);
    EXPECT_TRUE(f.crowd->HasPath(*id));
    EXPECT_FALSE(f.crowd->PathPending(*id));
    EXPECT_NEAR(f.crowd->Yaw(*id), 90.0f, 30.0f);  // facing roughly east, the way it walked last
    // Held at the end: later frames do not creep on.
    const Vector3 arrived = f.crowd->Position(*id);
    f.Run(60);
    EXPECT_LT(Vector3::Distance(f.crowd->Position(*id), arrived), 0.01f);
}

TEST(NavigationCrowd, AgentCannotCrossToAnUnjoinedNeighbourRoad) {
    RoadMap roads;
    roads.AddTile(0, 0, kStraightNorthSouth);
    roads.AddTile(10, 0, kStraightNorthSouth);
    // The crowd's mesh holds both roads; this second map holds only the first, so Contains fails
    // as soon as the agent steps onto the other one.
    RoadMap roadA;
    roadA.AddTile(0, 0, kStraightNorthSouth);
    CrowdFixture f(roads);
    const auto id = f.crowd->AddAgent({0, 0, -4}, Monster());
    ASSERT_TRUE(id);
    // Accepted although no route leads there: the point itself is on the mesh, and only the path
    // to it falls short.
    ASSERT_TRUE(f.crowd->SetDestination(*id, {10, 0, 4}));
    for (int i = 0; i < 600; ++i) {
        f.crowd->Update(kFrame);
        ASSERT_TRUE(roadA.Contains(f.crowd->Position(*id)));
    }
    // It ends where road A comes closest to the destination and stays there.
    EXPECT_NEAR(f.crowd->Position(*id).x, 1.5f, 0.3f);
    // The agent stands straight across from the destination. In x the limit is 1.5: half the
    // 4-unit road is 2, less the 0.5 radius the bake keeps from the edge.
    EXPECT_NEAR(f.crowd->Position(*id).z, 4.0f, 0.3f);
}

TEST(NavigationCrowd, ZeroTimeStepFreezesEvenOverlappingAgents) {
    CrowdFixture f(LongStraight());
    const auto walker = f.crowd->AddAgent({0, 0, 0}, Monster());
    const auto a = f.crowd->AddAgent({30, 0, 0}, Monster());
    const auto b = f.crowd->AddAgent({30.05f, 0, 0}, Monster());  // overlapping: Detour would push
    ASSERT_TRUE(walker && a && b);
    f.crowd->SetDestination(*walker, {60, 0, 0});
    f.Run(30);
    const Vector3 before[] = {f.crowd->Position(*walker), f.crowd->Position(*a),
                              f.crowd->Position(*b)};
    // Makes sure the walker is really moving; otherwise finding it in the same place after the
    // zero steps would prove nothing.
    ASSERT_GT(f.crowd->Velocity(*walker).magnitude(), 1.0f);
    for (int i = 0; i < 10; ++i)
        f.crowd->Update(0.0f);
    EXPECT_EQ(f.crowd->Position(*walker), before[0]);
    EXPECT_EQ(f.crowd->Position(*a), before[1]);
    EXPECT_EQ(f.crowd->Position(*b), before[2]);
    // One ordinary frame must carry the walker on, so the zero steps may not have cost it its
    // destination.
    f.crowd->Update(kFrame);
    EXPECT_GT(f.crowd->Position(*walker).x, before[0].x);
}

TEST(NavigationCrowd, AgentsThatSetOutAloneStillStepAsideForEachOther) {
    // Far apart at the start, each walking alone; they meet head-on in the middle of the road.
    CrowdFixture f(LongStraight());
    // The distance between centres at which the two touch: 2 * 0.25 = 0.5.
    const float body = 2 * Monster().radius;
    const auto east = f.crowd->AddAgent({5, 0, 0}, Monster());
    // The hundredth of a unit in z keeps the meeting from being perfectly symmetrical.
    const auto west = f.crowd->AddAgent({45, 0, 0.01f}, Monster());
    ASSERT_TRUE(east && west);
    f.crowd->SetDestination(*east, {45, 0, 0});
    f.crowd->SetDestination(*west, {5, 0, 0});
    // A negative value means they have not met yet. The sideways gap is never negative, so the
    // first one recorded stays, and if they never come near, -1 fails the check after the loop.
    float asideWhenNear = -1.0f;
    for (int frame = 0; frame < 25 * 60; ++frame) {
        f.crowd->Update(kFrame);
        const Vector3 a = f.crowd->Position(*east);
        const Vector3 b = f.crowd->Position(*west);
        // Taken on the first frame with the centres less than 1.0 apart, still well before contact
        // at 0.5. By then the gap in z must exceed 0.125, far more than the 0.01 they started
        // with.
        if (asideWhenNear < 0.0f && Flat(a, b) < 2 * body) asideWhenNear = std::fabs(a.z - b.z);
    }
    // Bumping into each other would push them apart too, but only once they touch.
    EXPECT_GT(asideWhenNear, body / 4) << "they had not begun to step aside two bodies apart";
    EXPECT_LT(Flat(f.crowd->Position(*east), {45, 0, 0}), 0.5f);
    EXPECT_LT(Flat(f.crowd->Position(*west), {5, 0, 0}), 0.5f);
}

TEST(NavigationCrowd, SpeedChangesWhileWalking) {
    CrowdFixture f(LongStraight());
    NavAgentParams params = Monster();
    params.speed = 2;
    const auto id = f.crowd->AddAgent({0, 0, 0}, params);
    ASSERT_TRUE(id);
    f.crowd->SetDestination(*id, {70, 0, 0});
    // Half a second to get up to speed, so that the first measurement holds no acceleration.
    f.Run(30);
    // Sixty frames are one second, so the distance gained in x equals the speed. Each call also
    // moves the simulation on by that second.
    const auto distanceOverOneSecond = [&] {
        const float start = f.crowd->Position(*id).x;
        f.Run(60);
        return f.crowd->Position(*id).x - start;
    };
    EXPECT_NEAR(distanceOverOneSecond(), 2.0f, 0.05f);
    params.speed = 5;
    ASSERT_TRUE(f.crowd->SetParams(*id, params));
    EXPECT_NEAR(distanceOverOneSecond(), 5.0f, 0.1f);  // acceleration 100 reaches it in a frame
    params.speed = 0;
    ASSERT_TRUE(f.crowd->SetParams(*id, params));
    // Time to brake: losing a speed of 5 at 100 takes 0.05 seconds, three frames. Measured from
    // the first frame, that last stretch would break the tight tolerance.
    f.Run(5);
    EXPECT_NEAR(distanceOverOneSecond(), 0.0f, 1e-4f);
    EXPECT_EQ(f.crowd->Params(*id)->speed, 0.0f);
}

TEST(NavigationCrowd, DestinationOffTheMeshIsSnappedOntoIt) {
    CrowdFixture f(LongStraight());
    const auto id = f.crowd->AddAgent({0, 0, 0}, Monster());
    ASSERT_TRUE(id);
    ASSERT_TRUE(f.crowd->SetDestination(*id, {20, 0, 6}));  // on the grass north of the road
    // Destination gives back the snapped point, not the requested one: z 6 becomes 1.5, the edge
    // of the mesh.
    const Vector3 snapped = *f.crowd->Destination(*id);
    EXPECT_NEAR(snapped.x, 20, 0.01f);
    EXPECT_NEAR(snapped.z, 1.5f, 0.01f);
    f.Run(60 * 10);
    EXPECT_LT(Flat(f.crowd->Position(*id), snapped), 0.25f);

    Debug::SetEchoToStderr(false);
    // Clearing first ensures that the message found below comes from this refusal.
    Debug::ClearRecent();
    EXPECT_FALSE(f.crowd->SetDestination(*id, {20, 0, 40}));  // nothing walkable near
    EXPECT_TRUE(Debug::RecentContains("destination is not near walkable ground"));
    // A refused destination must leave the earlier one in force.
    EXPECT_EQ(*f.crowd->Destination(*id), snapped);
    Debug::SetEchoToStderr(true);
}

TEST(NavigationCrowd, StopHoldsTheAgentAndResumeWalksOn) {
    CrowdFixture f(LongStraight());
    const auto id = f.crowd->AddAgent({0, 0, 0}, Monster());
    ASSERT_TRUE(id);
    f.crowd->SetDestination(*id, {40, 0, 0});
    f.Run(60);
    const float remaining = f.crowd->RemainingDistance(*id);
    EXPECT_NEAR(remaining, 40.0f - f.crowd->Position(*id).x, 0.05f);
    f.crowd->Stop(*id);
    // Two frames, 0.033 seconds, cover the 0.03 needed to brake from 3; only then is the position
    // taken that must hold for the next 120.
    f.Run(2);
    const Vector3 held = f.crowd->Position(*id);
    f.Run(120);
    EXPECT_TRUE(f.crowd->IsStopped(*id));
    EXPECT_EQ(f.crowd->Position(*id), held);
    // Stopping keeps the path and its remaining distance, which is why Resume walks on without a
    // new SetDestination.
    EXPECT_TRUE(f.crowd->HasPath(*id));
    EXPECT_NEAR(f.crowd->RemainingDistance(*id), 40.0f - held.x, 0.05f);
    f.crowd->Resume(*id);
    f.Run(60 * 15);
    EXPECT_LE(f.crowd->RemainingDistance(*id), 0.2f);
    EXPECT_NEAR(f.crowd->Position(*id).x, 40.0f, 0.2f);
}

TEST(NavigationCrowd, AgentTurnsTowardsItsMotionAtItsAngularSpeed) {
    CrowdFixture f(LongStraight());
    NavAgentParams params = Monster();
    params.angularSpeed = 90;
    const auto id = f.crowd->AddAgent({10, 0, 0}, params, 0.0f);  // facing north
    ASSERT_TRUE(id);
    f.crowd->SetDestination(*id, {0, 0, 0});  // west: yaw 270, a quarter turn left
    f.Run(30);
    // Thirty frames at 90 degrees per second turn it 45 degrees. Going left from 0 the yaw wraps
    // round, so 315 is expected rather than -45.
    EXPECT_NEAR(f.crowd->Yaw(*id), 360.0f - 90.0f * 30 * kFrame, 0.01f);
    f.Run(60);
    // Another second would allow 90 degrees more, but only 45 are left: the turn must end at 270
    // and not swing past it.
    EXPECT_NEAR(f.crowd->Yaw(*id), 270.0f, 0.01f);
}

TEST(NavigationCrowd, SameCallsGiveTheSamePositions) {
    // Each run bakes its own mesh and makes its own crowd, so nothing carries over from the first
    // to the second.
    const auto run = [] {
        CrowdFixture f(CornerRoad());
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 12; ++i) {
            // Three columns by four rows, one unit apart: agent 7 starts at x 7 % 3 - 1 = 0 and z
            // -4 + 7 / 3 = -2, by integer division.
            const auto id = f.crowd->AddAgent({(i % 3) - 1.0f, 0, -4.0f + (i / 3)}, Monster());
            // Odd agents head for the far end and even ones for the southern start, so they get in
            // each other's way and avoidance is part of what must repeat.
            f.crowd->SetDestination(*id, i % 2 ? Vector3{24, 0, 10} : Vector3{0, 0, -4});
            ids.push_back(*id);
        }
        std::vector<Vector3> trace;
        for (int frame = 0; frame < 300; ++frame) {
            f.crowd->Update(kFrame);
            for (const NavAgentId id : ids)
                trace.push_back(f.crowd->Position(id));
        }
        return trace;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
}

TEST(NavigationCrowd, DyingAgentMayShrinkToNothingAndBadParametersAreRefused) {
    CrowdFixture f(LongStraight());
    const auto id = f.crowd->AddAgent({0, 0, 0}, Monster());
    ASSERT_TRUE(id);
    NavAgentParams dying = Monster();
    // Zero is the lowest value accepted for height, radius and priority alike; the frames run
    // afterwards show that Update copes with a body of no size.
    dying.height = 0;
    dying.radius = 0;
    dying.avoidancePriority = 0;
    EXPECT_TRUE(f.crowd->SetParams(*id, dying));
    f.Run(10);

    Debug::SetEchoToStderr(false);
    // Every entry spoils one field of otherwise valid parameters, so the refusal can only come
    // from that field. NaN is among them because it compares false with everything and would slip
    // past a plain test for negative values.
    const struct {
        const char* reason;
        void (*spoil)(NavAgentParams&);
    } cases[] = {
        {"speed", [](NavAgentParams& p) { p.speed = -1; }},
        {"acceleration", [](NavAgentParams& p) { p.acceleration = std::nanf(""); }},
        {"radius", [](NavAgentParams& p) { p.radius = -0.1f; }},
        {"avoidance priority", [](NavAgentParams& p) { p.avoidancePriority = 100; }},
        {"avoidance priority", [](NavAgentParams& p) { p.avoidancePriority = -1; }},
    };
    for (const auto& c : cases) {
        NavAgentParams bad = Monster();
        c.spoil(bad);
        // Cleared on each round, or the second priority case could pass on the message left by the
        // first.
        Debug::ClearRecent();
        EXPECT_FALSE(f.crowd->SetParams(*id, bad)) << c.reason;
        EXPECT_TRUE(Debug::RecentContains(c.reason)) << c.reason;
        // The same spot took a valid agent above, so the parameters are what is refused here.
        EXPECT_FALSE(f.crowd->AddAgent({0, 0, 0}, bad)) << c.reason;
    }
    EXPECT_EQ(f.crowd->Params(*id)->radius, 0.0f);  // the refused values left it as it was
    Debug::SetEchoToStderr(true);
}

TEST(NavigationCrowd, RemovedAgentsIdIsStaleAndItsSlotIsReused) {
    CrowdFixture f(LongStraight());
    const auto first = f.crowd->AddAgent({0, 0, 0}, Monster());
    ASSERT_TRUE(first);
    EXPECT_TRUE(f.crowd->RemoveAgent(*first));
    EXPECT_FALSE(f.crowd->Contains(*first));
    const auto second = f.crowd->AddAgent({10, 0, 0}, Monster());
    ASSERT_TRUE(second);
    // The slot alone does not identify an agent: the new one has the old slot, yet its id must
    // differ.
    EXPECT_EQ(second->slot, first->slot);
    EXPECT_NE(*second, *first);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    // The slot is occupied again, so a check on the slot alone would steer the second agent
    // through the first one's id.
    EXPECT_FALSE(f.crowd->SetDestination(*first, {20, 0, 0}));
    EXPECT_FALSE(f.crowd->RemoveAgent(*first));
    EXPECT_TRUE(Debug::RecentContains("unknown or removed agent"));
    // The failed removal must not have taken out the slot's new occupant.
    EXPECT_EQ(f.crowd->AgentCount(), 1);
    Debug::SetEchoToStderr(true);
}

TEST(NavigationCrowd, FullCrowdAndFarSpawnAreRefused) {
    RoadMap map = LongStraight();
    std::shared_ptr<NavMesh> mesh = NavMeshBaker::Bake(map.Input());
    NavCrowd::Settings settings;
    settings.maxAgents = 2;
    const auto crowd = NavCrowd::Create(mesh, settings);
    ASSERT_NE(crowd, nullptr);
    Debug::SetEchoToStderr(false);
    Debug::ClearRecent();
    // This refusal must not use up a place: both of the two allowed agents still fit afterwards.
    EXPECT_FALSE(crowd->AddAgent({0, 0, 40}, Monster()));
    EXPECT_TRUE(Debug::RecentContains("no walkable ground near"));
    EXPECT_TRUE(crowd->AddAgent({0, 0, 5}, Monster()));  // snapped onto the road
    EXPECT_TRUE(crowd->AddAgent({10, 0, 0}, Monster()));
    EXPECT_FALSE(crowd->AddAgent({20, 0, 0}, Monster()));
    EXPECT_TRUE(Debug::RecentContains("crowd is full"));
    Debug::SetEchoToStderr(true);
}

// A crowd starts small and doubles when full: agents already walking keep their ids, places and
// destinations, and new ones get the next slots in order.
TEST(NavigationCrowd, AFullCrowdGrowsAndItsWalkersWalkOn) {
    RoadMap map = LongStraight();
    std::shared_ptr<NavMesh> mesh = NavMeshBaker::Bake(map.Input());
    NavCrowd::Settings settings;
    // The third agent makes the crowd grow from 2 to 4. The fifth makes it grow again, where
    // doubling would give 8 but the limit is 5.
    settings.initialAgents = 2;
    settings.maxAgents = 5;
    const auto crowd = NavCrowd::Create(mesh, settings);
    ASSERT_NE(crowd, nullptr);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 2; ++i) {
        ids.push_back(*crowd->AddAgent({i * 4.0f, 0, 0}, Monster()));
        ASSERT_TRUE(crowd->SetDestination(ids.back(), {70, 0, 0}));
    }
    for (int i = 0; i < 30; ++i)
        crowd->Update(kFrame);
    const Vector3 walking = crowd->Position(ids[1]);
    // The second walker set out from x 4, so it is under way when the crowd grows.
    ASSERT_GT(walking.x, 4.5f);

    for (int i = 2; i < 5; ++i) {
        // Placed at x 18, 22 and 26, ahead of both walkers and without a destination, so they
        // stand on the route still to be walked.
        const auto id = crowd->AddAgent({i * 4.0f + 10.0f, 0, 0}, Monster());
        ASSERT_TRUE(id) << "agent " << i;
        EXPECT_EQ(id->slot, static_cast<std::uint32_t>(i));
        ids.push_back(*id);
    }
    EXPECT_EQ(crowd->AgentCount(), 5);
    // No Update has run since the position was read, so any shift would come from the growth
    // itself.
    EXPECT_NEAR(crowd->Position(ids[1]).x, walking.x, 1e-4f);
    EXPECT_GT(Flat(crowd->Velocity(ids[1]), {}), 1.0f) << "it keeps its pace";
    Debug::SetEchoToStderr(false);
    EXPECT_FALSE(crowd->AddAgent({50, 0, 0}, Monster())) << "no further than maxAgents";
    Debug::SetEchoToStderr(true);
    for (int i = 0; i < 60 * 30; ++i)
        crowd->Update(kFrame);
    // The tolerance is wide because both walkers share one destination and their bodies cannot
    // both stand on it.
    EXPECT_LT(crowd->RemainingDistance(ids[0]), 1.0f) << "the first walker still arrives";
}

// The bake keeps the mesh a radius in from the road's edge and avoidance keeps the body a radius
// from the mesh's edge, so a destination on that edge (or snapped onto it from beyond) cannot be
// reached exactly; the agent must still come to rest and count as arrived, not hover short of it.
TEST(NavigationCrowd, DestinationOnTheMeshEdgeIsReachedAsFarAsTheBodyAllows) {
    // The middle of the road, just inside the mesh edge, on the edge, and beyond it, where 1.9 is
    // snapped back to 1.5.
    for (const float z : {0.0f, 1.4f, 1.5f, 1.9f}) {
        SCOPED_TRACE(z);
        CrowdFixture f(LongStraight());  // the mesh spans z -1.5 to 1.5
        NavAgentParams p = Monster();
        // With this body the centre keeps to about z 1.0, half a unit short of a destination on
        // the edge at 1.5. RemainingDistance must still drop to 0.1 there.
        p.radius = 0.5f;
        p.stoppingDistance = 0.1f;
        const auto id = f.crowd->AddAgent({0, 0, 0}, p);
        ASSERT_TRUE(id);
        ASSERT_TRUE(f.crowd->SetDestination(*id, {20, 0, z}));
        int frames = 0;
        while (frames < 60 * 15 &&
               !(f.crowd->HasPath(*id) && f.crowd->RemainingDistance(*id) <= p.stoppingDistance)) {
            f.crowd->Update(kFrame);
            ++frames;
        }
        EXPECT_LE(f.crowd->RemainingDistance(*id), p.stoppingDistance);
        EXPECT_LT(frames, 60 * 9);  // 20 units at 3 per second, and a little
        // The snapped point is the one to measure from. The agent may be off it by its radius plus
        // the stopping distance, 0.6 in all.
        const Vector3 destination = *f.crowd->Destination(*id);
        EXPECT_LE(Flat(f.crowd->Position(*id), destination), p.radius + p.stoppingDistance);
        f.Run(30);
        // Half a second later it must be at rest, not merely passing through the stopping
        // distance.
        EXPECT_LT(Flat(f.crowd->Velocity(*id), {}), 1e-3f);
        EXPECT_LE(f.crowd->RemainingDistance(*id), p.stoppingDistance);
    }
}

}  // namespace
}  // namespace lk
