// Meshes made straight from the tiles' rectangles, held against the voxel bake they replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshRectBuilder.h"
#include "tests/platform/NavigationTestMap.h"

namespace lk {
namespace {

using namespace navtest;

NavMeshBaker::Settings Voxels() {
    NavMeshBaker::Settings settings;
    settings.buildFromRectangles = false;
    return settings;
}

RoadMap Corner() {
    RoadMap map;
    map.AddTile(0, 0, kStraightNorthSouth);
    map.AddTile(0, 10, South | East);
    map.AddTile(10, 10, kStraightEastWest);
    return map;
}

// A straight road with crossings every other tile, a stub north and south of each: the long
// polygon along it meets many others on both sides.
RoadMap Comb() {
    RoadMap map;
    for (int i = 0; i < 7; ++i)
        map.AddTile(i * 10.0f, 0, i % 2 ? kCross : kStraightEastWest);
    for (int i = 1; i < 7; i += 2) {
        map.AddTile(i * 10.0f, 10, kStraightNorthSouth);
        map.AddTile(i * 10.0f, -10, kStraightNorthSouth);
    }
    return map;
}

TEST(NavigationRectMesh, TakesOnlyFlatRectanglesOnTheCellGridShrunkByACellAtMost) {
    const auto corner = Corner().Input();
    NavMeshBuildInput withTriangle = corner;
    withTriangle.AddTriangle({20, 0, 8}, {22, 0, 8}, {22, 0, 12});
    NavMeshBuildInput turned;
    turned.AddQuad({0, 0, -3}, {3, 0, 0}, {0, 0, 3}, {-3, 0, 0});
    NavMeshBuildInput offGrid;
    offGrid.AddRectangle(-2.25f, -5, 2, 5);
    NavMeshBuildInput twoHeights = corner;
    twoHeights.AddRectangle(20, -2, 30, 2, 1.0f);
    NavMeshBaker::Settings wide;
    wide.agentRadius = 1.0f;  // two cells of 0.5
    const struct {
        const char* name;
        const NavMeshBuildInput* input;
        NavMeshBaker::Settings settings;
        bool suits;
    } cases[] = {
        {"road tiles", &corner, {}, true},
        {"a triangle among them", &withTriangle, {}, false},
        {"a quad turned 45 degrees", &turned, {}, false},
        {"an edge off the cell grid", &offGrid, {}, false},
        {"ground at two heights", &twoHeights, {}, false},
        {"a radius of two cells", &corner, wide, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NavMeshRectBuilder::Suits(*c.input, c.settings), c.suits);
        // Whatever does not suit is voxelised as before.
        const auto mesh = NavMeshBaker::Bake(*c.input, c.settings);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->IsOnMesh({0, 0, 0}));
    }
}

// The bend of NavigationMesh's corner test: the shrink leaves the inner corner square, a radius
// off the grass along both roads, and the path turns there once.
TEST(NavigationRectMesh, BendTurnsOnceAtTheSquareInnerCorner) {
    const RoadMap map = Corner();
    const auto mesh = NavMeshBaker::Bake(map.Input());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->PolygonCount(), 2);
    const NavPath path = mesh->CalculatePath({0, 0, -4}, {14, 0, 10});
    ASSERT_EQ(path.status, NavPath::Status::Complete);
    ASSERT_EQ(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners[1].x, 1.5f, 1e-3f);
    EXPECT_NEAR(path.corners[1].z, 8.5f, 1e-3f);
    for (const Vector3& c : path.corners)
        EXPECT_TRUE(map.Contains(c));
    EXPECT_NEAR(path.Length(),
                Vector3::Distance({0, 0, -4}, {1.5f, 0, 8.5f}) +
                    Vector3::Distance({1.5f, 0, 8.5f}, {14, 0, 10}),
                1e-3f);
    EXPECT_TRUE(mesh->IsOnMesh({1.4f, 0, 8.4f}));
    EXPECT_FALSE(mesh->IsOnMesh({1.75f, 0, 8.25f}));  // the corner cell the bake keeps
    EXPECT_FALSE(mesh->IsOnMesh({2.25f, 0, 8.25f}));
    EXPECT_TRUE(mesh->IsOnMesh({1.4f, 0, 0}));
    EXPECT_FALSE(mesh->IsOnMesh({1.6f, 0, 0}));
}

// The mesh stands within the bake's, which reaches beyond it by no more than the cell the bake
// smooths its outlines and corners by, and paths across it are the bake's paths, longer by at
// most half a unit at each turn round a square corner.
TEST(NavigationRectMesh, CoversTheCellsTheVoxelBakeKeepsAndGivesItsPaths) {
    RoadMap winding;
    const std::vector<Vector3> cells = AddWindingRoad(winding);
    const struct {
        const char* name;
        RoadMap map;
    } cases[] = {{"corner", Corner()}, {"comb", Comb()}, {"winding road", winding}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto voxel = NavMeshBaker::Bake(c.map.Input(), Voxels());
        const auto rect = NavMeshBaker::Bake(c.map.Input());
        ASSERT_TRUE(voxel && rect);
        int onBoth = 0;
        for (float x = -80.0f; x < 80.0f; x += 0.5f) {
            for (float z = -80.0f; z < 80.0f; z += 0.5f) {
                const Vector3 p{x + 0.25f, 0, z + 0.25f};
                if (!c.map.Contains(p)) continue;
                const bool onVoxel = voxel->IsOnMesh(p), onRect = rect->IsOnMesh(p);
                ASSERT_FALSE(onRect && !onVoxel) << p.x << ", " << p.z;
                if (onRect) ++onBoth;
                if (!onVoxel || onRect) continue;
                const auto near = rect->FindNearestPoint(p);
                ASSERT_TRUE(near);
                EXPECT_LE(std::hypot(near->x - p.x, near->z - p.z), 0.5f) << p.x << ", " << p.z;
            }
        }
        EXPECT_GT(onBoth, 0);
    }
    const auto voxel = NavMeshBaker::Bake(winding.Input(), Voxels());
    const auto rect = NavMeshBaker::Bake(winding.Input());
    for (std::size_t i = 0; i < cells.size(); i += 9) {
        for (std::size_t j = i + 5; j < cells.size(); j += 13) {
            const NavPath a = voxel->CalculatePath(cells[i], cells[j]);
            const NavPath b = rect->CalculatePath(cells[i], cells[j]);
            ASSERT_EQ(b.status, NavPath::Status::Complete);
            const float turns = static_cast<float>(std::max<std::size_t>(a.corners.size(), 3) - 2);
            EXPECT_GE(b.Length(), a.Length() - 0.01f) << i << " to " << j;
            EXPECT_LE(b.Length(), a.Length() + 0.5f * turns + 0.01f) << i << " to " << j;
        }
    }
}

// Where the square shrink would part ground the bake keeps joined, the bake's own shrink is
// taken: two squares overlapping by a unit at a corner stay one walk apart.
TEST(NavigationRectMesh, GroundJoinedThroughOneCellStaysJoined) {
    NavMeshBuildInput input;
    input.AddRectangle(0, 0, 3, 3);
    input.AddRectangle(2, 2, 5, 5);
    ASSERT_TRUE(NavMeshRectBuilder::Suits(input, {}));
    const auto mesh = NavMeshBaker::Bake(input);
    const auto voxel = NavMeshBaker::Bake(input, Voxels());
    ASSERT_TRUE(mesh && voxel);
    EXPECT_EQ(voxel->CalculatePath({1, 0, 1}, {4, 0, 4}).status, NavPath::Status::Complete);
    EXPECT_EQ(mesh->CalculatePath({1, 0, 1}, {4, 0, 4}).status, NavPath::Status::Complete);
}

// Polygons whose sides meet many others are cut into pieces Detour can hold, all still joined:
// every stub end reaches every other along the road.
TEST(NavigationRectMesh, ManyJunctionsOnOneSideStayJoined) {
    const RoadMap map = Comb();
    const auto mesh = NavMeshBaker::Bake(map.Input());
    ASSERT_NE(mesh, nullptr);
    std::vector<Vector3> ends{{0, 0, 0}, {60, 0, 0}};
    for (int i = 1; i < 7; i += 2) {
        ends.push_back({i * 10.0f, 0, 14});
        ends.push_back({i * 10.0f, 0, -14});
    }
    for (const Vector3& from : ends) {
        for (const Vector3& to : ends) {
            if (from == to) continue;
            const NavPath path = mesh->CalculatePath(from, to);
            ASSERT_EQ(path.status, NavPath::Status::Complete) << from.x << "," << from.z;
            for (const Vector3& c : path.corners)
                EXPECT_TRUE(map.Contains(c)) << c.x << "," << c.z;
            EXPECT_NEAR(Vector3::Distance(path.corners.back(), to), 0.0f, 0.01f);
        }
    }
}

}  // namespace
}  // namespace lk
