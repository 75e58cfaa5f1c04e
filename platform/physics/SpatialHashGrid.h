#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/Aabb.h"

namespace lk {

// Broad phase over the ground plane: entries live in every square cell (x, z) their bounds
// touch, cells are hashed into a fixed table, so the world needs no fixed extent. Queries
// report each entry at most once; hash collisions only add candidates, never lose them.
// Entries too large for cells (a whole-map plane) go to a list every query visits.
class SpatialHashGrid {
  public:
    explicit SpatialHashGrid(float cellSize = 4.0f, uint32_t bucketCountPowerOfTwo = 4096);

    void Insert(uint32_t id, const Aabb& bounds) { Insert(id, bounds, RangeOf(bounds)); }
    // Moves an entry to new bounds, inserting it when absent.
    void Update(uint32_t id, const Aabb& bounds);
    void Remove(uint32_t id);
    bool Contains(uint32_t id) const { return id < entries_.size() && entries_[id].present; }

    // Calls visit(id) once for every entry that may overlap bounds (the caller tests exactly);
    // a grid of a few entries offers them all.
    template <typename Visit>
    void Query(const Aabb& bounds, Visit&& visit) const;

    // Walks the cells a ray crosses, nearest first, calling visit(id) once per entry met.
    // After each cell, stopAfter(distanceWhereTheCellEnds) may end the walk, so that a
    // nearest-hit search can stop once no later cell can hold anything closer.
    template <typename Visit, typename StopAfter>
    void TraverseRay(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit,
                     StopAfter&& stopAfter) const;

    float cellSize() const { return cellSize_; }

  private:
    struct CellRange {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
        int64_t count() const { return int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1); }
    };
    struct Entry {
        CellRange cells;
        uint32_t member = 0;  // its place in members_
        bool present = false;
        bool oversize = false;
    };

    static constexpr int64_t kMaxCellsPerEntry = 1024;
    // Up to this many entries a query offers them all: reading one short list costs less than
    // hashing cells and reading their buckets, and the caller tests the bounds anyway.
    static constexpr std::size_t kListedQueryLimit = 16;

    int32_t CellOf(float coordinate) const;
    CellRange RangeOf(const Aabb& bounds) const;
    // range is RangeOf(bounds).
    void Insert(uint32_t id, const Aabb& bounds, const CellRange& range);
    uint32_t BucketOf(int32_t cx, int32_t cz) const {
        const uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cz) * 0x85EBCA77u;
        return (h ^ (h >> 15)) & bucketMask_;
    }
    void AddToCells(uint32_t id, const CellRange& range);
    void RemoveFromCells(uint32_t id, const CellRange& range);
    // True the first time an id is offered during the current query.
    bool FirstVisit(uint32_t id) const {
        if (stamps_[id] == stamp_) return false;
        stamps_[id] = stamp_;
        return true;
    }
    void BeginQuery() const;
    template <typename Visit>
    void VisitCell(int32_t cx, int32_t cz, Visit& visit) const {
        const uint32_t bucket = BucketOf(cx, cz);
        if (!Occupied(bucket)) return;
        for (const uint32_t id : buckets_[bucket])
            if (FirstVisit(id)) visit(id);
    }
    // Most cells a query touches are empty; this bit tells so without reading the bucket.
    bool Occupied(uint32_t bucket) const { return (occupied_[bucket >> 6] >> (bucket & 63u)) & 1u; }
    void SetOccupied(uint32_t bucket, bool occupied) {
        const uint64_t bit = uint64_t(1) << (bucket & 63u);
        uint64_t& word = occupied_[bucket >> 6];
        word = occupied ? (word | bit) : (word & ~bit);
    }

    float cellSize_;
    float inverseCellSize_;
    uint32_t bucketMask_;
    std::vector<std::vector<uint32_t>> buckets_;
    std::vector<uint64_t> occupied_;  // one bit per bucket: it holds an id
    std::vector<uint32_t> oversize_;
    std::vector<uint32_t> members_;  // every present entry, in no particular order
    std::vector<Entry> entries_;
    // Bounds of everything ever stored in cells; only grows. Limits the ray walk.
    Aabb cellBounds_;
    bool hasCellBounds_ = false;
    // Query bookkeeping; the physics runs on one thread.
    mutable std::vector<uint32_t> stamps_;
    mutable uint32_t stamp_ = 0;
};

template <typename Visit>
void SpatialHashGrid::Query(const Aabb& bounds, Visit&& visit) const {
    if (members_.size() <= kListedQueryLimit) {
        for (const uint32_t id : members_)
            visit(id);
        return;
    }
    BeginQuery();
    for (const uint32_t id : oversize_)
        if (FirstVisit(id)) visit(id);
    const CellRange range = RangeOf(bounds);
    if (range.count() > int64_t(buckets_.size())) {
        // Wider than the table: every bucket once is cheaper than every cell.
        for (const auto& bucket : buckets_)
            for (const uint32_t id : bucket)
                if (FirstVisit(id)) visit(id);
        return;
    }
    if (range.count() == 1 && oversize_.empty()) {
        // One bucket holds an id at most once, so a single cell needs no duplicate check.
        const uint32_t bucket = BucketOf(range.x0, range.z0);
        if (!Occupied(bucket)) return;
        for (const uint32_t id : buckets_[bucket])
            visit(id);
        return;
    }
    for (int32_t cz = range.z0; cz <= range.z1; ++cz)
        for (int32_t cx = range.x0; cx <= range.x1; ++cx)
            VisitCell(cx, cz, visit);
}

template <typename Visit, typename StopAfter>
void SpatialHashGrid::TraverseRay(Vector3 origin, Vector3 direction, float maxDistance,
                                  Visit&& visit, StopAfter&& stopAfter) const {
    BeginQuery();
    for (const uint32_t id : oversize_)
        if (FirstVisit(id)) visit(id);
    if (!hasCellBounds_) return;

    // Clip the ray to the stored bounds, so that an endless ray walks a finite number of cells.
    float t0 = 0.0f, t1 = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {cellBounds_.min.x, cellBounds_.min.y, cellBounds_.min.z};
    const float hi[3] = {cellBounds_.max.x, cellBounds_.max.y, cellBounds_.max.z};
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < lo[k] || o[k] > hi[k]) return;
            continue;
        }
        float a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }

    const CellRange limits = RangeOf(cellBounds_);
    const Vector3 start = origin + direction * t0;
    int32_t cx = std::clamp(CellOf(start.x), limits.x0, limits.x1);
    int32_t cz = std::clamp(CellOf(start.z), limits.z0, limits.z1);
    const int32_t stepX = direction.x > 0.0f ? 1 : -1;
    const int32_t stepZ = direction.z > 0.0f ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    const auto firstCrossing = [&](int32_t cell, int32_t step, float o1, float d1) {
        if (std::fabs(d1) < 1e-12f) return inf;
        const float boundary = float(step > 0 ? cell + 1 : cell) * cellSize_;
        return std::max(t0, (boundary - o1) / d1);
    };
    float tMaxX = firstCrossing(cx, stepX, origin.x, direction.x);
    float tMaxZ = firstCrossing(cz, stepZ, origin.z, direction.z);
    const float tDeltaX =
        std::fabs(direction.x) < 1e-12f ? inf : cellSize_ / std::fabs(direction.x);
    const float tDeltaZ =
        std::fabs(direction.z) < 1e-12f ? inf : cellSize_ / std::fabs(direction.z);

    for (int64_t guard = limits.count() * 2 + 4; guard > 0; --guard) {
        VisitCell(cx, cz, visit);
        const float cellEnd = std::min(tMaxX, tMaxZ);
        if (cellEnd >= t1 || stopAfter(cellEnd)) return;
        if (tMaxX < tMaxZ) {
            cx += stepX;
            tMaxX += tDeltaX;
            if (cx < limits.x0 || cx > limits.x1) return;
        } else {
            cz += stepZ;
            tMaxZ += tDeltaZ;
            if (cz < limits.z0 || cz > limits.z1) return;
        }
    }
}

}  // namespace lk
