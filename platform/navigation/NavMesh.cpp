/*
 * Wraps a Detour mesh and the query that searches it. FromTileData sets up mesh, query and filter
 * in that order and returns null if Detour fails, so the lookups use them unchecked.
 * NearestPolygon turns a position into a polygon reference and a point on it; CalculatePath snaps
 * both ends that way, finds a corridor of polygons and pulls it straight into corners. The const
 * searches share one query and its node pool, so they must not run on two threads at once.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"

namespace lk {

namespace {

// Enough for the longest road across a 15 x 15 map even when every cell is walkable.
constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 512;

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(unsigned char* data, int size, Origin origin) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->origin_ = origin;
    nav->mesh_.reset(dtAllocNavMesh());
    if (!nav->mesh_) {
        // No mesh exists yet to own the data, so it is freed here; the caller must not free it on
        // any outcome.
        dtFree(data);
        Debug::LogError("NavMesh: out of memory for the navigation mesh");
        return nullptr;
    }
    // DT_TILE_FREE_DATA hands the data to the mesh, which frees it even when init fails.
    if (dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        Debug::LogError("NavMesh: Detour refused the baked tile data (" + std::to_string(size) +
                        " bytes)");
        return nullptr;
    }
    nav->query_.reset(dtAllocNavMeshQuery());
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_.get(), kMaxSearchNodes))) {
        Debug::LogError("NavMesh: could not set up the navigation query");
        return nullptr;
    }
    nav->filter_ = std::make_unique<dtQueryFilter>();
    return nav;
}

// Defaulted here because deleting filter_ needs the complete dtQueryFilter. Members are destroyed
// in reverse order, so the query goes before the mesh it points to.
NavMesh::~NavMesh() = default;

std::uint64_t NavMesh::NearestPolygon(Vector3 position, Vector3 extents, Vector3& nearest) const {
    const float centre[3] = {position.x, position.y, position.z};
    const float halfExtents[3] = {std::fabs(extents.x), std::fabs(extents.y), std::fabs(extents.z)};
    dtPolyRef ref = 0;
    float point[3] = {};
    // Finding nothing in the box is still a success, with ref 0, hence both tests; nearest is then
    // left untouched.
    if (dtStatusFailed(query_->findNearestPoly(centre, halfExtents, filter_.get(), &ref, point)) ||
        ref == 0)
        return 0;
    nearest = {point[0], point[1], point[2]};
    return ref;
}

std::optional<Vector3> NavMesh::FindNearestPoint(Vector3 position, Vector3 extents) const {
    Vector3 nearest;
    if (NearestPolygon(position, extents, nearest) == 0) return std::nullopt;
    return nearest;
}

bool NavMesh::IsOnMesh(Vector3 position, float tolerance) const {
    const float reach = std::fabs(tolerance);
    const auto nearest = FindNearestPoint(position, {reach, reach + 0.01f, reach});
    if (!nearest) return false;
    const float dx = nearest->x - position.x;
    const float dz = nearest->z - position.z;
    // A circle, not the search box: with tolerance 0.01, offsets of 0.008 in both x and z give
    // 0.000128, above 0.0001, and are refused.
    return dx * dx + dz * dz <= reach * reach;
}

NavPath NavMesh::CalculatePath(Vector3 from, Vector3 to) const {
    NavPath path;
    Vector3 start;
    Vector3 end;
    const dtPolyRef startRef = static_cast<dtPolyRef>(NearestPolygon(from, kDefaultExtents, start));
    const dtPolyRef endRef = static_cast<dtPolyRef>(NearestPolygon(to, kDefaultExtents, end));
    if (startRef == 0 || endRef == 0) return path;

    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int polygonCount = 0;
    const float startPos[3] = {start.x, start.y, start.z};
    const float endPos[3] = {end.x, end.y, end.z};
    const dtStatus status = query_->findPath(startRef, endRef, startPos, endPos, filter_.get(),
                                             polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) return path;

    std::array<float, kMaxCorners * 3> corners{};
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(startPos, endPos, polygons.data(), polygonCount,
                                                corners.data(), nullptr, nullptr, &cornerCount,
                                                kMaxCorners)))
        return path;
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    // When the end cannot be reached, Detour still succeeds with a corridor towards it and sets
    // DT_PARTIAL_RESULT. A corridor cut off at kMaxPathPolygons also stops short of endRef, so it
    // counts as Partial too.
    const bool reached =
        polygons[polygonCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    path.status = reached ? NavPath::Status::Complete : NavPath::Status::Partial;
    return path;
}

int NavMesh::PolygonCount() const {
    // The const reference selects the public getTile; the non-const overload is private to
    // dtNavMesh.
    const dtNavMesh& mesh = *mesh_;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace lk
