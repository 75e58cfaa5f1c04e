#pragma once

#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace lk {

// Bakes walkable triangles into a Detour mesh with Recast: voxelise, shrink by the agent radius,
// partition into regions, trace and triangulate. One tile covers the whole map, which at 150 x 150
// world units stays well inside Detour's limits. A map of tiles (flat, axis-aligned rectangles on
// the cell grid) skips all that: NavMeshRectBuilder makes its polygons straight from the cells.
class NavMeshBaker {
  public:
    struct Settings {
        // Voxel size. Road edges that lie on multiples of it come out exact; 0.5 matches road
        // shapes laid out on half units and bakes a 15 x 15 map in a few milliseconds.
        float cellSize = 0.5f;
        float cellHeight = 0.2f;
        // The walkable area is shrunk by this much (rounded up to whole cells), so an agent of this
        // radius keeps its body on the road.
        float agentRadius = 0.5f;
        float agentHeight = 2.0f;
        float agentMaxClimb = 0.4f;
        float agentMaxSlope = 45.0f;
        // Islands smaller than this (world units squared) are dropped.
        float minRegionArea = 1.0f;
        // Ground that suits NavMeshRectBuilder is made into polygons by it; off, or for other
        // ground, it is voxelised.
        bool buildFromRectangles = true;
    };

    // Null, with a logged reason, when the input is empty, the settings are unusable or a stage
    // of the bake fails.
    static std::unique_ptr<NavMesh> Bake(const NavMeshBuildInput& input, const Settings& settings);
    static std::unique_ptr<NavMesh> Bake(const NavMeshBuildInput& input) {
        return Bake(input, Settings{});
    }
};

}  // namespace lk
