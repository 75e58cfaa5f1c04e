#pragma once

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildInput.h"

// Road maps for the navigation tests and benchmarks: 10 x 10 cells at height 0 with a road strip
// 4 units wide through the middle of each road cell, open towards the sides it joins.
namespace lk::navtest {

constexpr float kCell = 10.0f;
constexpr float kHalfRoad = 2.0f;

enum Side : unsigned { North = 1, East = 2, South = 4, West = 8 };
constexpr unsigned kStraightNorthSouth = North | South;
constexpr unsigned kStraightEastWest = East | West;
constexpr unsigned kCross = North | East | South | West;

struct Rect {
    float minX, minZ, maxX, maxZ;
    bool Contains(Vector3 p, float tolerance = 1e-3f) const {
        return p.x >= minX - tolerance && p.x <= maxX + tolerance && p.z >= minZ - tolerance &&
               p.z <= maxZ + tolerance;
    }
};

struct RoadMap {
    std::vector<Rect> rects;

    // A road tile in the cell centred on (cx, cz), joining the given sides.
    void AddTile(float cx, float cz, unsigned sides) {
        const float h = kHalfRoad;
        const float e = kCell / 2.0f;
        rects.push_back({cx - h, cz - h, cx + h, cz + h});
        if (sides & North) rects.push_back({cx - h, cz + h, cx + h, cz + e});
        if (sides & South) rects.push_back({cx - h, cz - e, cx + h, cz - h});
        if (sides & East) rects.push_back({cx + h, cz - h, cx + e, cz + h});
        if (sides & West) rects.push_back({cx - e, cz - h, cx - h, cz + h});
    }
    // A whole cell walkable, as the fillers of the hero's surface are.
    void AddFullCell(float cx, float cz) {
        rects.push_back({cx - kCell / 2, cz - kCell / 2, cx + kCell / 2, cz + kCell / 2});
    }
    bool Contains(Vector3 p, float tolerance = 1e-3f) const {
        for (const Rect& r : rects)
            if (r.Contains(p, tolerance)) return true;
        return false;
    }
    NavMeshBuildInput Input() const {
        NavMeshBuildInput input;
        for (const Rect& r : rects)
            input.AddRectangle(r.minX, r.minZ, r.maxX, r.maxZ);
        return input;
    }
};

// A 15 x 15 map whose single road snakes through every other row: 127 road cells, the rows kept
// apart by a row of grass except where the road turns. Returns the road cells in walking order.
inline std::vector<Vector3> AddWindingRoad(RoadMap& map) {
    std::vector<Vector3> cells;
    constexpr int kHalf = 7;
    for (int row = -kHalf; row <= kHalf; row += 2) {
        const bool eastward = ((row + kHalf) / 2) % 2 == 0;
        for (int i = -kHalf; i <= kHalf; ++i) {
            const int col = eastward ? i : -i;
            const bool first = i == -kHalf;
            const bool last = i == kHalf;
            unsigned sides = 0;
            if (!first) sides |= eastward ? West : East;
            if (!last) sides |= eastward ? East : West;
            if (first && row != -kHalf) sides |= South;
            if (last && row != kHalf) sides |= North;
            map.AddTile(col * kCell, row * kCell, sides);
            cells.push_back({col * kCell, 0.0f, row * kCell});
        }
        if (row != kHalf) {
            const int col = eastward ? kHalf : -kHalf;
            map.AddTile(col * kCell, (row + 1) * kCell, kStraightNorthSouth);
            cells.push_back({col * kCell, 0.0f, (row + 1) * kCell});
        }
    }
    return cells;
}

// The same 15 x 15 map with every cell walkable.
inline void AddAllCells(RoadMap& map) {
    for (int row = -7; row <= 7; ++row)
        for (int col = -7; col <= 7; ++col)
            map.AddFullCell(col * kCell, row * kCell);
}

}  // namespace lk::navtest
