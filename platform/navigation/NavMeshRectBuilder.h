#pragma once

#include <memory>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshBuildInput.h"

namespace lk {

// Makes a Detour mesh straight from walkable ground given as flat, axis-aligned rectangles whose
// edges lie on the cell grid (the road and filler tiles of a map): the rectangles are laid on a
// grid of cells, shrunk by the agent radius (rounded up to whole cells, as the bake rounds it),
// and the cells left are cut into a few rectangular polygons along the grid, so no voxel column,
// region or contour is ever made. Some fifty times faster than the bake. The mesh stands within
// the bake's; where the bake rounds an inner corner off, this one keeps it square, which makes a
// path round it at most half a unit longer and leaves fewer polygons for a crowd's corner search
// to walk through.
class NavMeshRectBuilder {
  public:
    // Whether Build can make the mesh of this input: only rectangles, all at one height, their
    // edges on multiples of the cell size.
    static bool Suits(const NavMeshBuildInput& input, const NavMeshBaker::Settings& settings);
    // Null, with a logged reason, when the input does not suit, nothing walkable is left after
    // shrinking, or Detour refuses the polygons.
    static std::unique_ptr<NavMesh> Build(const NavMeshBuildInput& input,
                                          const NavMeshBaker::Settings& settings);
};

}  // namespace lk
