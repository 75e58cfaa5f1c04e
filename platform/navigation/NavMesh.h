#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace lk {

// A baked navigation mesh (one Detour tile) with the query object that searches it. Made by
// NavMeshBaker; shared by the crowd that walks on it, which is why it is handed out by pointer.
class NavMesh {
  public:
    // How far, by default, a point may lie from the mesh to still find it: generous sideways
    // (a tap on the grass next to a road), tight vertically (the map is flat).
    static constexpr Vector3 kDefaultExtents{2.0f, 2.0f, 2.0f};

    // How the polygons were made: voxelised by Recast, or laid straight along the cells of
    // axis-aligned rectangles (see NavMeshRectBuilder).
    enum class Origin { Voxels, Rectangles };

    // Takes Detour tile data made by dtCreateNavMeshData (freed by the mesh from then on, also on
    // failure). Returns null, with a logged reason, when Detour refuses it.
    static std::unique_ptr<NavMesh> FromTileData(unsigned char* data, int size,
                                                 Origin origin = Origin::Voxels);

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The closest point of the mesh within the box centre ± extents.
    std::optional<Vector3> FindNearestPoint(Vector3 position,
                                            Vector3 extents = kDefaultExtents) const;
    // True when the point lies on a polygon (within tolerance sideways and vertically).
    bool IsOnMesh(Vector3 position, float tolerance = 0.01f) const;
    // Start and end are snapped to the mesh within kDefaultExtents first.
    NavPath CalculatePath(Vector3 from, Vector3 to) const;
    int PolygonCount() const;
    Origin origin() const { return origin_; }

    // For the crowd and tests of this library; game code has no use for Detour types.
    dtNavMesh& Detour() { return *mesh_; }
    const dtQueryFilter& Filter() const { return *filter_; }
    dtNavMeshQuery& Query() const { return *query_; }
    // Nearest polygon and point; 0 when nothing is within extents.
    std::uint64_t NearestPolygon(Vector3 position, Vector3 extents, Vector3& nearest) const;

  private:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    NavMesh() = default;

    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    Origin origin_ = Origin::Voxels;
};

}  // namespace lk
