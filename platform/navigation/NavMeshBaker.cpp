#include "platform/navigation/NavMeshBaker.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/navigation/NavMeshRectBuilder.h"

namespace lk {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxVertsPerPolygon = 6;
constexpr int kMaxGridCells = 4096;  // per side; Detour stores vertices as 16-bit cell indices

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

std::unique_ptr<NavMesh> Fail(const std::string& reason) {
    Debug::LogError("NavMeshBaker: " + reason);
    return nullptr;
}

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}
bool NonNegative(float value) {
    return std::isfinite(value) && value >= 0.0f;
}

const char* CheckSettings(const NavMeshBaker::Settings& s) {
    if (!Positive(s.cellSize)) return "cell size must be positive";
    if (!Positive(s.cellHeight)) return "cell height must be positive";
    if (!NonNegative(s.agentRadius)) return "agent radius must not be negative";
    if (!Positive(s.agentHeight)) return "agent height must be positive";
    if (!NonNegative(s.agentMaxClimb)) return "agent climb must not be negative";
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return "slope must be in [0, 90)";
    if (!NonNegative(s.minRegionArea)) return "minimum region area must not be negative";
    return nullptr;
}

// Recast puts the surface on top of the voxel column, up to one cell height above the ground it
// came from; agents would float that much. The lowest mesh vertex belongs to the lowest input
// ground, so lowering the tile by the difference puts a flat map back exactly at its height.
void LowerOntoGround(const rcPolyMesh& polys, float groundY, dtNavMeshCreateParams& params) {
    if (polys.nverts == 0) return;
    unsigned short lowest = polys.verts[1];
    for (int i = 1; i < polys.nverts; ++i)
        lowest = std::min(lowest, polys.verts[i * 3 + 1]);
    const float lift = polys.bmin[1] + lowest * polys.ch - groundY;
    if (lift <= 0.0f || lift > polys.ch * 1.5f) return;
    params.bmin[1] -= lift;
    params.bmax[1] -= lift;
}

}  // namespace

std::unique_ptr<NavMesh> NavMeshBaker::Bake(const NavMeshBuildInput& input,
                                            const Settings& settings) {
    if (const char* problem = CheckSettings(settings)) return Fail(problem);
    if (input.Empty()) return Fail("nothing walkable to bake");
    if (settings.buildFromRectangles && NavMeshRectBuilder::Suits(input, settings))
        return NavMeshRectBuilder::Build(input, settings);

    const float cs = settings.cellSize;
    const float ch = settings.cellHeight;
    // Snap the grid origin to a multiple of the cell size so that edges on such multiples fall on
    // voxel boundaries and come out exact, and keep one spare cell all round.
    const Vector3 lo = input.BoundsMin();
    const Vector3 hi = input.BoundsMax();
    float bmin[3] = {std::floor(lo.x / cs) * cs - cs, lo.y - 1.0f, std::floor(lo.z / cs) * cs - cs};
    float bmax[3] = {std::ceil(hi.x / cs) * cs + cs, hi.y + settings.agentHeight + 1.0f,
                     std::ceil(hi.z / cs) * cs + cs};
    int width = 0;
    int height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    if (width > kMaxGridCells || height > kMaxGridCells)
        return Fail("walkable area of " + std::to_string(width) + " x " + std::to_string(height) +
                    " cells is too large for one tile; use a larger cell size");

    const int walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    const int walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs - 1e-4f));

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, width, height, bmin, bmax, cs, ch))
        return Fail("could not allocate the height field");

    const std::span<const float> verts = input.Vertices();
    const std::span<const int> tris = input.Indices();
    std::vector<unsigned char> areas(input.TriangleCount(), 0);
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, verts.data(), input.VertexCount(),
                            tris.data(), input.TriangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), input.VertexCount(), tris.data(), areas.data(),
                              input.TriangleCount(), *solid, walkableClimb))
        return Fail("could not rasterise the triangles");
    // No ledge filter: the roads float on nothing, so every border cell would count as a ledge
    // and the erosion below would take one cell more than the agent radius asks for.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *compact))
        return Fail("could not build the compact height field");
    solid.reset();
    if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, walkableRadius, *compact))
        return Fail("could not shrink the walkable area by the agent radius");
    const int minRegion = static_cast<int>(settings.minRegionArea / (cs * cs));
    // Monotone partitioning needs no distance field and, on axis-aligned roads, gives the same
    // few long polygons as the watershed partition at a fraction of the cost.
    if (!rcBuildRegionsMonotone(&ctx, *compact, 0, minRegion, minRegion * 10))
        return Fail("could not partition the walkable area");

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    // Max error 1 voxel keeps the corners of axis-aligned roads where they are.
    if (!contours || !rcBuildContours(&ctx, *compact, 1.0f, 0, *contours))
        return Fail("could not trace the walkable outlines");
    if (contours->nconts == 0)
        return Fail("nothing walkable is left after shrinking by the agent radius");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, kMaxVertsPerPolygon, *polys))
        return Fail("could not build the polygons");
    for (int i = 0; i < polys->npolys; ++i)
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = kWalkableFlag;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    // The ground is flat: without a detail mesh Detour triangulates the polygons as they are,
    // which is all the height detail a flat map needs and skips the slowest stage of the bake.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    LowerOntoGround(*polys, lo.y, params);
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Fail("Detour could not pack " + std::to_string(polys->npolys) + " polygons");
    return NavMesh::FromTileData(data, size);
}

}  // namespace lk
