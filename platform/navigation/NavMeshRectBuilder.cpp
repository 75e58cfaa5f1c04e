#include "platform/navigation/NavMeshRectBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Debug.h"

namespace lk {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr unsigned char kWalkableArea = 63;  // Recast's RC_WALKABLE_AREA
constexpr int kMaxVertsPerPolygon = 6;
constexpr int kMaxGridCells = 4096;      // per side, as for the bake
constexpr float kGridTolerance = 1e-3f;  // in cells: a quarter turn's rounding stays well inside
constexpr unsigned short kNone = 0xffff;

std::unique_ptr<NavMesh> Fail(const std::string& reason) {
    Debug::LogError("NavMeshRectBuilder: " + reason);
    return nullptr;
}

// The agent radius in whole cells, rounded up as the bake rounds it.
int ShrinkCells(const NavMeshBaker::Settings& settings) {
    const float cells = std::ceil(settings.agentRadius / settings.cellSize - 1e-4f);
    return std::isfinite(cells) ? static_cast<int>(std::clamp(cells, 0.0f, 1e6f)) : 1000000;
}

bool ToCell(float world, float cellSize, int& cell) {
    const float f = world / cellSize;
    const float r = std::round(f);
    if (!(std::fabs(f - r) <= kGridTolerance) || std::fabs(r) > 1e6f) return false;
    cell = static_cast<int>(r);
    return true;
}

// Cells [x0, x1) x [z0, z1).
struct CellRect {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
};

// The rectangles on the cell grid, the grid's origin cell and size, with a spare cell all round
// as the bake keeps.
struct Layout {
    std::vector<CellRect> rects;
    int originX = 0, originZ = 0, width = 0, height = 0;
    float y = 0.0f;
};

bool Lay(const NavMeshBuildInput& input, float cellSize, Layout& layout) {
    const auto rects = input.Rectangles();
    if (!input.OnlyRectangles() || rects.empty()) return false;
    int minX = std::numeric_limits<int>::max(), minZ = minX;
    int maxX = std::numeric_limits<int>::min(), maxZ = maxX;
    layout.y = rects.front().y;
    for (const NavMeshBuildInput::Rectangle& r : rects) {
        if (std::fabs(r.y - layout.y) > 1e-3f) return false;
        CellRect c;
        if (!ToCell(r.minX, cellSize, c.x0) || !ToCell(r.minZ, cellSize, c.z0) ||
            !ToCell(r.maxX, cellSize, c.x1) || !ToCell(r.maxZ, cellSize, c.z1))
            return false;
        if (c.x1 <= c.x0 || c.z1 <= c.z0) continue;  // a line or a point: nothing to stand on
        minX = std::min(minX, c.x0);
        minZ = std::min(minZ, c.z0);
        maxX = std::max(maxX, c.x1);
        maxZ = std::max(maxZ, c.z1);
        layout.rects.push_back(c);
    }
    if (layout.rects.empty()) return false;
    layout.originX = minX - 1;
    layout.originZ = minZ - 1;
    layout.width = maxX - minX + 2;
    layout.height = maxZ - minZ + 2;
    return layout.width <= kMaxGridCells && layout.height <= kMaxGridCells;
}

// A row's stretch of walkable cells [x0, x1).
struct Run {
    int z = 0, x0 = 0, x1 = 0;
};

// The walkable cells row by row along z, each row's runs left to right, as long as they go.
std::vector<Run> Runs(const std::vector<CellRect>& rects, int rows) {
    // The rectangles' stretches placed row by row (a counting sort), then sorted along each row.
    std::vector<std::size_t> start(std::size_t(rows) + 1, 0);
    for (const CellRect& r : rects)
        for (int z = r.z0; z < r.z1; ++z)
            ++start[std::size_t(z) + 1];
    for (std::size_t z = 0; z < std::size_t(rows); ++z)
        start[z + 1] += start[z];
    std::vector<std::pair<int, int>> pieces(start.back());
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const CellRect& r : rects)
        for (int z = r.z0; z < r.z1; ++z)
            pieces[fill[std::size_t(z)]++] = {r.x0, r.x1};
    std::vector<Run> runs;
    for (int z = 0; z < rows; ++z) {
        const auto first = pieces.begin() + std::ptrdiff_t(start[std::size_t(z)]);
        const auto last = pieces.begin() + std::ptrdiff_t(start[std::size_t(z) + 1]);
        std::sort(first, last);
        const std::size_t rowStart = runs.size();
        for (auto piece = first; piece != last; ++piece) {
            if (runs.size() > rowStart && piece->first <= runs.back().x1) {
                runs.back().x1 = std::max(runs.back().x1, piece->second);
            } else {
                runs.push_back({z, piece->first, piece->second});
            }
        }
    }
    return runs;
}

// The runs of one row: [first, last) of the runs list.
struct Row {
    std::size_t first = 0, last = 0;
};

// The shrink by one cell, two ways. Recast's bake keeps a cell whose four sides touch walkable
// cells; at an inner corner that keeps one cell in the corner, whose step the bake then smooths
// into a slanted edge. The square shrink keeps a cell only when its eight neighbours are
// walkable, so a body of the agent's radius, square or round, keeps off the grass and an inner
// corner is plainly square: no polygon of its own, fewer for a crowd's corner search to walk. It
// is used unless it parts ground the bake keeps joined (a passage a single cell wide round a
// bend). (A wider shrink is left to the bake.)
std::vector<Run> ShrinkOneCell(const std::vector<Run>& runs, bool square) {
    std::vector<Run> out;
    Row below, here, above;
    const auto rowAt = [&](std::size_t from, int z) {
        while (from < runs.size() && runs[from].z < z)
            ++from;
        Row row{from, from};
        while (row.last < runs.size() && runs[row.last].z == z)
            ++row.last;
        return row;
    };
    // Keeps the cells of the pieces whose neighbour in that row is walkable (for the square
    // shrink, with both cells beside that one).
    const int side = square ? 1 : 0;
    std::vector<Run> kept;
    const auto clip = [&](std::vector<Run>& pieces, Row row, int z) {
        kept.clear();
        std::size_t k = row.first;
        for (const Run& p : pieces) {
            while (k < row.last && runs[k].x1 <= p.x0)
                ++k;
            for (std::size_t m = k; m < row.last && runs[m].x0 < p.x1; ++m) {
                const int x0 = std::max(p.x0, runs[m].x0 + side);
                const int x1 = std::min(p.x1, runs[m].x1 - side);
                if (x0 < x1) kept.push_back({z, x0, x1});
            }
        }
        pieces.swap(kept);
    };
    std::vector<Run> pieces;
    for (std::size_t i = 0; i < runs.size();) {
        const int z = runs[i].z;
        here = rowAt(i, z);
        below = rowAt(below.first, z - 1);
        above = rowAt(here.last, z + 1);
        pieces.clear();
        for (std::size_t k = here.first; k < here.last; ++k)
            if (runs[k].x1 - runs[k].x0 > 2) pieces.push_back({z, runs[k].x0 + 1, runs[k].x1 - 1});
        clip(pieces, below, z);
        clip(pieces, above, z);
        out.insert(out.end(), pieces.begin(), pieces.end());
        i = here.last;
    }
    return out;
}

// For each run, the first run of its island: runs that overlap from one row to the next are
// joined (side neighbours only, as Recast's regions are).
std::vector<std::size_t> Islands(const std::vector<Run>& runs) {
    std::vector<std::size_t> parent(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        parent[i] = i;
    const auto root = [&](std::size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Runs come row by row, left to right: walk the row below alongside.
    std::size_t below = 0, rowStart = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0 && runs[i].z != runs[i - 1].z) {
            below = rowStart;
            rowStart = i;
        }
        for (std::size_t k = below; k < rowStart; ++k) {
            if (runs[k].z != runs[i].z - 1 || runs[k].x0 >= runs[i].x1) continue;
            if (runs[k].x1 > runs[i].x0) {
                const std::size_t a = root(k), b = root(i);
                parent[std::max(a, b)] = std::min(a, b);
            }
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i)
        parent[i] = root(i);
    return parent;
}

// Islands of fewer cells than minCells go, as the bake drops small regions.
void DropIslands(std::vector<Run>& runs, int minCells) {
    if (minCells <= 1 || runs.empty()) return;
    const std::vector<std::size_t> island = Islands(runs);
    std::vector<int> cells(runs.size(), 0);
    for (std::size_t i = 0; i < runs.size(); ++i)
        cells[island[i]] += runs[i].x1 - runs[i].x0;
    std::vector<Run> kept;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (cells[island[i]] >= minCells) kept.push_back(runs[i]);
    runs.swap(kept);
}

// Whether the square shrink (within the other) leaves each island of the four-sided one whole:
// one island of it in each, no island gone.
bool SameIslands(const std::vector<Run>& sides, const std::vector<Run>& square) {
    const std::vector<std::size_t> outer = Islands(sides), inner = Islands(square);
    std::vector<std::size_t> seen(sides.size(), std::numeric_limits<std::size_t>::max());
    std::size_t k = 0;
    for (std::size_t i = 0; i < square.size(); ++i) {
        const Run& r = square[i];
        while (k < sides.size() && (sides[k].z < r.z || (sides[k].z == r.z && sides[k].x1 < r.x1)))
            ++k;
        if (k == sides.size() || sides[k].z != r.z || sides[k].x0 > r.x0) return false;
        std::size_t& mine = seen[outer[k]];
        if (mine == std::numeric_limits<std::size_t>::max()) mine = inner[i];
        if (mine != inner[i]) return false;
    }
    for (std::size_t i = 0; i < sides.size(); ++i)
        if (seen[outer[i]] == std::numeric_limits<std::size_t>::max()) return false;
    return true;
}

// The walkable cells as rectangles: each row's runs, a run stacked on an identical run of the
// row before. Runs are as long as the row allows, so two rectangles never share a side along z.
std::vector<CellRect> Rectangles(const std::vector<Run>& runs) {
    std::vector<CellRect> rects;
    std::vector<std::pair<Run, std::size_t>> open, next;
    for (std::size_t i = 0; i < runs.size();) {
        const int z = runs[i].z;
        next.clear();
        for (; i < runs.size() && runs[i].z == z; ++i) {
            const Run& run = runs[i];
            const auto below = std::find_if(open.begin(), open.end(), [&](const auto& o) {
                return o.first.z == z - 1 && o.first.x0 == run.x0 && o.first.x1 == run.x1;
            });
            if (below != open.end()) {
                rects[below->second].z1 = z + 1;
                next.push_back({run, below->second});
            } else {
                next.push_back({run, rects.size()});
                rects.push_back({run.x0, z, run.x1, z + 1});
            }
        }
        open.swap(next);
    }
    return rects;
}

// Polygons with their corners in cell units and the mesh's shared corner list.
struct PolygonSet {
    std::vector<std::array<unsigned short, 2>> corners;  // x, z
    std::vector<std::vector<unsigned short>> polygons;   // clockwise seen from above
};

// Each rectangle becomes one polygon, or a few when its sides carry more corners than a Detour
// polygon may have. A side along x that borders several rectangles carries their corners too, so
// that neighbours always share whole edges.
PolygonSet Polygons(const std::vector<CellRect>& rects) {
    PolygonSet set;
    // Corners by (z, x): the rectangles come row by row, so a corner met again is one of the
    // last few made; a sorted index finds it without a grid of the whole map.
    std::vector<std::pair<std::uint32_t, unsigned short>> index;
    const auto corner = [&](int x, int z) {
        const std::uint32_t key = std::uint32_t(z) << 16 | std::uint32_t(x);
        const auto at =
            std::lower_bound(index.begin(), index.end(), key,
                             [](const auto& e, std::uint32_t k) { return e.first < k; });
        if (at != index.end() && at->first == key) return at->second;
        const auto made = static_cast<unsigned short>(set.corners.size());
        set.corners.push_back({static_cast<unsigned short>(x), static_cast<unsigned short>(z)});
        index.insert(at, {key, made});
        return made;
    };
    // The corners along a line z = at between x0 and x1, of the rectangles across it.
    const auto along = [&](int at, int x0, int x1, bool above) {
        std::vector<int> xs{x0, x1};
        for (const CellRect& o : rects) {
            if ((above ? o.z0 : o.z1) != at || o.x1 <= x0 || o.x0 >= x1) continue;
            if (o.x0 > x0) xs.push_back(o.x0);
            if (o.x1 < x1) xs.push_back(o.x1);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        return xs;
    };
    for (const CellRect& r : rects) {
        const std::vector<int> top = along(r.z1, r.x0, r.x1, true);
        const std::vector<int> bottom = along(r.z0, r.x0, r.x1, false);
        // Cut from left to right along chords between the two sides, taking corners in order of
        // x, so every piece is convex and none has more than a polygon's corners.
        std::size_t i = 0, j = 0;
        while (true) {
            const std::size_t left = (top.size() - i) + (bottom.size() - j);
            std::size_t ti = top.size() - 1, bj = bottom.size() - 1;
            if (left > kMaxVertsPerPolygon) {
                ti = i;
                bj = j;
                for (int taken = 0; taken < kMaxVertsPerPolygon - 2; ++taken) {
                    const bool topNext = bj + 1 >= bottom.size() ||
                                         (ti + 1 < top.size() && top[ti + 1] <= bottom[bj + 1]);
                    (topNext ? ti : bj) += 1;
                }
            }
            std::vector<unsigned short> polygon;
            polygon.push_back(corner(bottom[j], r.z0));
            for (std::size_t k = i; k <= ti; ++k)
                polygon.push_back(corner(top[k], r.z1));
            for (std::size_t k = bj; k > j; --k)
                polygon.push_back(corner(bottom[k], r.z0));
            set.polygons.push_back(std::move(polygon));
            if (ti == top.size() - 1 && bj == bottom.size() - 1) break;
            i = ti;
            j = bj;
        }
    }
    return set;
}

// Detour's polygon records: corners, then per edge the neighbour across it or none.
bool Link(const PolygonSet& set, std::vector<unsigned short>& polys) {
    struct Edge {
        std::uint32_t key;
        std::uint32_t polygon;
        std::uint32_t edge;
    };
    std::vector<Edge> edges;
    polys.assign(set.polygons.size() * 2 * kMaxVertsPerPolygon, kNone);
    for (std::size_t p = 0; p < set.polygons.size(); ++p) {
        const auto& polygon = set.polygons[p];
        for (std::size_t e = 0; e < polygon.size(); ++e) {
            polys[p * 2 * kMaxVertsPerPolygon + e] = polygon[e];
            const std::uint32_t a = polygon[e], b = polygon[(e + 1) % polygon.size()];
            edges.push_back(
                {std::min(a, b) << 16 | std::max(a, b), std::uint32_t(p), std::uint32_t(e)});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) {
        return x.key != y.key ? x.key < y.key : x.polygon < y.polygon;
    });
    for (std::size_t k = 0; k < edges.size();) {
        std::size_t end = k + 1;
        while (end < edges.size() && edges[end].key == edges[k].key)
            ++end;
        if (end - k > 2) return false;
        if (end - k == 2) {
            const Edge& x = edges[k];
            const Edge& y = edges[k + 1];
            polys[x.polygon * 2 * kMaxVertsPerPolygon + kMaxVertsPerPolygon + x.edge] =
                static_cast<unsigned short>(y.polygon);
            polys[y.polygon * 2 * kMaxVertsPerPolygon + kMaxVertsPerPolygon + y.edge] =
                static_cast<unsigned short>(x.polygon);
        }
        k = end;
    }
    return true;
}

}  // namespace

bool NavMeshRectBuilder::Suits(const NavMeshBuildInput& input,
                               const NavMeshBaker::Settings& settings) {
    Layout layout;
    return std::isfinite(settings.cellSize) && settings.cellSize > 0.0f &&
           ShrinkCells(settings) <= 1 && Lay(input, settings.cellSize, layout);
}

std::unique_ptr<NavMesh> NavMeshRectBuilder::Build(const NavMeshBuildInput& input,
                                                   const NavMeshBaker::Settings& settings) {
    const float cs = settings.cellSize;
    Layout layout;
    if (!(std::isfinite(cs) && cs > 0.0f) || ShrinkCells(settings) > 1 || !Lay(input, cs, layout))
        return Fail(
            "the ground is not flat rectangles on the cell grid, or shrinks by more "
            "than a cell");

    for (CellRect& r : layout.rects) {
        r.x0 -= layout.originX;
        r.x1 -= layout.originX;
        r.z0 -= layout.originZ;
        r.z1 -= layout.originZ;
    }
    std::vector<Run> runs = Runs(layout.rects, layout.height);
    const int minCells = static_cast<int>(settings.minRegionArea / (cs * cs));
    if (ShrinkCells(settings) == 1) {
        std::vector<Run> sides = ShrinkOneCell(runs, false), square = ShrinkOneCell(runs, true);
        DropIslands(sides, minCells);
        DropIslands(square, minCells);
        runs = SameIslands(sides, square) ? std::move(square) : std::move(sides);
    } else {
        DropIslands(runs, minCells);
    }
    const std::vector<CellRect> rects = Rectangles(runs);
    if (rects.empty()) return Fail("nothing walkable is left after shrinking by the agent radius");

    const PolygonSet set = Polygons(rects);
    if (set.corners.size() >= kNone || set.polygons.size() >= kNone)
        return Fail("too many polygons for one Detour tile");
    std::vector<unsigned short> polys;
    if (!Link(set, polys)) return Fail("polygons do not meet edge to edge");
    std::vector<unsigned short> verts;
    verts.reserve(set.corners.size() * 3);
    for (const auto& c : set.corners)
        verts.insert(verts.end(), {c[0], 0, c[1]});
    const std::vector<unsigned short> flags(set.polygons.size(), kWalkableFlag);
    const std::vector<unsigned char> areas(set.polygons.size(), kWalkableArea);

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(set.corners.size());
    params.polys = polys.data();
    params.polyAreas = areas.data();
    params.polyFlags = flags.data();
    params.polyCount = static_cast<int>(set.polygons.size());
    params.nvp = kMaxVertsPerPolygon;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    params.bmin[0] = static_cast<float>(layout.originX) * cs;
    params.bmin[1] = layout.y;
    params.bmin[2] = static_cast<float>(layout.originZ) * cs;
    params.bmax[0] = static_cast<float>(layout.originX + layout.width) * cs;
    params.bmax[1] = layout.y + settings.agentHeight;
    params.bmax[2] = static_cast<float>(layout.originZ + layout.height) * cs;
    params.cs = cs;
    params.ch = settings.cellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return Fail("Detour could not pack " + std::to_string(set.polygons.size()) + " polygons");
    return NavMesh::FromTileData(data, size, NavMesh::Origin::Rectangles);
}

}  // namespace lk
