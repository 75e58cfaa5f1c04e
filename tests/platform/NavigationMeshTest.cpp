/*
 * Bakes road maps and loose triangles into navigation meshes and checks what can be walked on,
 * where paths turn, and which input is turned down. A test fills a map or build input, bakes it,
 * then queries the mesh with CalculatePath, IsOnMesh or FindNearestPoint, often holding the answer
 * against the map it came from. Three outcomes of a path are told apart: Complete reaches the
 * target, Partial ends at the closest reachable point, and Invalid has no usable start. Refused
 * bakes return null and leave a reason in the Debug log.
 */
#include <gtest/gtest.h>

#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshBaker.h"
#include "tests/platform/NavigationTestMap.h"

namespace lk {
namespace {

using namespace navtest;

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns the mesh.
std::unique_ptr<NavMesh> Bake(const RoadMap& map) {
    auto mesh = NavMeshBaker::Bake(map.Input());
    EXPECT_NE(mesh, nullptr);
    return mesh;
}

// Looks at the corners only; where a short cut between them matters, the tests also compare the
// path's length.
void ExpectCornersOnRoad(const NavPath& path, const RoadMap& map) {
    for (const Vector3& c : path.corners)
        EXPECT_TRUE(map.Contains(c)) << "corner (" << c.x << ", " << c.z << ") off the road";
}

// The voxel bake, which the ground of tiles no longer takes (see NavigationRectMeshTest for the
// same bend made from the rectangles).
TEST(NavigationMesh, PathAlongCornerStaysOnRoadAndKeepsTheAgentRadiusFromEdges) {
    RoadMap map;
    map.AddTile(0, 0, kStraightNorthSouth);
    map.AddTile(0, 10, South | East);
    map.AddTile(10, 10, kStraightEastWest);
    NavMeshBaker::Settings voxels;
    voxels.buildFromRectangles = false;
    const auto mesh = NavMeshBaker::Bake(map.Input(), voxels);
    ASSERT_NE(mesh, nullptr);

    const NavPath path = mesh->CalculatePath({0, 0, -4}, {14, 0, 10});
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    ExpectCornersOnRoad(path, map);
    // One turn, hugging the inside of the bend (the road's inner corner is (2, 8)) at about the
    // 0.5 agent radius, neither cutting across it nor swinging wide.
    ASSERT_EQ(path.corners.size(), 3u);
    // Measured from the inner corner of the grass. A turn at the square point (1.5, 8.5) would be
    // 0.71 away, the square root of 0.5 squared twice, and a rounded one about 0.5, so both lie
    // inside the limits.
    const float clearance = Vector3::Distance(path.corners[1], {2, 0, 8});
    EXPECT_GT(clearance, 0.45f);
    EXPECT_LT(clearance, 0.8f);
    // The bound is the route through that square point, about 25.18 units; the voxel bake rounds
    // the corner, so its path must be shorter.
    EXPECT_LT(path.Length(), Vector3::Distance({0, 0, -4}, {1.5f, 0, 8.5f}) +
                                 Vector3::Distance({1.5f, 0, 8.5f}, {14, 0, 10}));

    EXPECT_TRUE(mesh->IsOnMesh({0, 0, 0}));
    EXPECT_TRUE(mesh->IsOnMesh({1.4f, 0, 0}));
    EXPECT_FALSE(mesh->IsOnMesh({1.6f, 0, 0}));  // on the road, but within a radius of its edge
    EXPECT_FALSE(mesh->IsOnMesh({5, 0, 0}));     // grass
}

TEST(NavigationMesh, NeighbouringRoadsThatAreNotJoinedDoNotConnect) {
    const struct {
        const char* name;
        // Serves both as the centre of the second tile and as the target of the path.
        Vector3 cellB;
        unsigned sidesB;
    } cases[] = {
        {"parallel, side by side", {10, 0, 0}, kStraightNorthSouth},
        {"crossing the end of the other", {0, 0, 10}, kStraightEastWest},
        {"corner turning away", {10, 0, 0}, North | East},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoadMap a;
        a.AddTile(0, 0, kStraightNorthSouth);
        // Copied before the second tile goes in, so that a still answers for the first road alone.
        RoadMap both = a;
        both.AddTile(c.cellB.x, c.cellB.z, c.sidesB);
        const auto mesh = Bake(both);

        const NavPath path = mesh->CalculatePath({0, 0, 0}, c.cellB);
        // Found is true for a partial path as well, so the status has to be checked separately.
        ASSERT_TRUE(path.Found());
        EXPECT_EQ(path.status, NavPath::Status::Partial);
        // The search ends where road A comes closest to the target, still on road A.
        EXPECT_TRUE(a.Contains(path.corners.back()));
    }
}

TEST(NavigationMesh, CrossTileConnectsAllFourWays) {
    RoadMap map;
    map.AddTile(0, 0, kCross);
    // One point in each outer tile, a unit short of its far end at 15, so every route has to pass
    // through the cross.
    const Vector3 ends[] = {{0, 0, 14}, {14, 0, 0}, {0, 0, -14}, {-14, 0, 0}};
    map.AddTile(0, 10, kStraightNorthSouth);
    map.AddTile(10, 0, kStraightEastWest);
    map.AddTile(0, -10, kStraightNorthSouth);
    map.AddTile(-10, 0, kStraightEastWest);
    const auto mesh = Bake(map);
    for (const Vector3& from : ends)
        for (const Vector3& to : ends) {
            // The remaining twelve pairs cover each route in both directions.
            if (from == to) continue;
            const NavPath path = mesh->CalculatePath(from, to);
            EXPECT_EQ(path.status, NavPath::Status::Complete) << from.x << "," << from.z;
            ExpectCornersOnRoad(path, map);
            EXPECT_NEAR(path.corners.back().x, to.x, 0.01f);
            EXPECT_NEAR(path.corners.back().z, to.z, 0.01f);
        }
}

TEST(NavigationMesh, NearestPointSnapsOntoTheRoadWithinTheSearchBox) {
    RoadMap map;
    map.AddTile(0, 0, kStraightNorthSouth);
    const auto mesh = Bake(map);
    const auto near = mesh->FindNearestPoint({4, 0, 1});
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->x, 1.5f, 0.01f);
    EXPECT_NEAR(near->z, 1.0f, 0.01f);
    EXPECT_FALSE(mesh->FindNearestPoint({9, 0, 1}));  // beyond the default 2-unit box
    // The box is given as reach to either side: 8 units from x 9 gets to x 1, past the mesh edge
    // at 1.5.
    EXPECT_TRUE(mesh->FindNearestPoint({9, 0, 1}, {8, 2, 8}));
    // A start too far from the mesh gives Invalid, not Partial, since there is no ground to search
    // from.
    EXPECT_EQ(mesh->CalculatePath({30, 0, 0}, {0, 0, 0}).status, NavPath::Status::Invalid);
}

TEST(NavigationMesh, DownFacingTrianglesCountAsWalkable) {
    NavMeshBuildInput input;
    // Wound clockwise seen from below, which Recast on its own would discard as a ceiling.
    input.AddTriangle({-2, 0, -5}, {2, 0, -5}, {2, 0, 5});
    // The other half of the same 4 by 10 rectangle, wound the same way, so no triangle faces up.
    // Triangles do not suit the rectangle builder, so this goes through the voxel bake.
    input.AddTriangle({-2, 0, -5}, {2, 0, 5}, {-2, 0, 5});
    const auto mesh = NavMeshBaker::Bake(input);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsOnMesh({0, 0, 0}));
}

TEST(NavigationMesh, BadInputIsRefusedWithAReason) {
    Debug::SetEchoToStderr(false);
    NavMeshBuildInput empty;
    // Cleared only once, so messages pile up from here on and each later check looks for its own
    // wording.
    Debug::ClearRecent();
    EXPECT_EQ(NavMeshBaker::Bake(empty), nullptr);
    EXPECT_TRUE(Debug::RecentContains("nothing walkable"));

    RoadMap map;
    map.AddTile(0, 0, kStraightNorthSouth);
    NavMeshBaker::Settings zeroCell;
    zeroCell.cellSize = 0;
    EXPECT_EQ(NavMeshBaker::Bake(map.Input(), zeroCell), nullptr);
    EXPECT_TRUE(Debug::RecentContains("cell size"));

    NavMeshBaker::Settings tooWide;
    tooWide.agentRadius = 3;  // wider than the 4-unit road
    EXPECT_EQ(NavMeshBaker::Bake(map.Input(), tooWide), nullptr);
    EXPECT_TRUE(Debug::RecentContains("nothing walkable is left"));

    NavMeshBuildInput broken;
    const Vector3 vertices[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const int badIndex[] = {0, 1, 3};
    EXPECT_FALSE(broken.AddMesh(vertices, badIndex));
    EXPECT_TRUE(Debug::RecentContains("index 3 outside 3 vertices"));
    // Two indices do not make up a whole triangle.
    const int shortList[] = {0, 1};
    EXPECT_FALSE(broken.AddMesh(vertices, shortList));
    // Neither refused mesh may leave vertices or triangles behind in the input.
    EXPECT_TRUE(broken.Empty());
    Debug::SetEchoToStderr(true);
}

TEST(NavigationMesh, WindingRoadRunsEndToEndAndHeroSurfaceIsOpen) {
    RoadMap road;
    const auto cells = AddWindingRoad(road);
    ASSERT_EQ(cells.size(), 127u);
    const auto mesh = Bake(road);
    const NavPath path = mesh->CalculatePath(cells.front(), cells.back());
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    ExpectCornersOnRoad(path, road);
    EXPECT_GT(path.Length(), 8 * 140.0f);  // every row walked, no short cut across the grass

    // The same two end points on a surface where every cell is open: the path must now be as long
    // as the straight line between them, with no trace of the winding route.
    RoadMap open;
    AddAllCells(open);
    const auto heroMesh = Bake(open);
    const NavPath straight = heroMesh->CalculatePath(cells.front(), cells.back());
    ASSERT_EQ(straight.status, NavPath::Status::Complete);
    EXPECT_NEAR(straight.Length(), Vector3::Distance(cells.front(), cells.back()), 0.01f);
}

}  // namespace
}  // namespace lk
