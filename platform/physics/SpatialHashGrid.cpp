#include "platform/physics/SpatialHashGrid.h"

#include <limits>

namespace lk {

SpatialHashGrid::SpatialHashGrid(float cellSize, uint32_t bucketCountPowerOfTwo)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f), inverseCellSize_(1.0f / cellSize_) {
    uint32_t count = 1;
    while (count < bucketCountPowerOfTwo && count < (1u << 24))
        count <<= 1;
    bucketMask_ = count - 1;
    buckets_.resize(count);
    occupied_.assign((count + 63) / 64, 0);
}

int32_t SpatialHashGrid::CellOf(float coordinate) const {
    // Far-away coordinates saturate; such an entry just shares edge cells with others. The
    // floor is taken by hand: every moved collider asks for four of them each step, and the
    // library's floor is a call on the processors this builds for.
    constexpr float kLimit = 1e9f;
    const float scaled = std::clamp(coordinate * inverseCellSize_, -kLimit, kLimit);
    const auto truncated = static_cast<int32_t>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
}

SpatialHashGrid::CellRange SpatialHashGrid::RangeOf(const Aabb& bounds) const {
    return {CellOf(bounds.min.x), CellOf(bounds.min.z), CellOf(bounds.max.x), CellOf(bounds.max.z)};
}

void SpatialHashGrid::AddToCells(uint32_t id, const CellRange& range) {
    for (int32_t cz = range.z0; cz <= range.z1; ++cz)
        for (int32_t cx = range.x0; cx <= range.x1; ++cx) {
            const uint32_t index = BucketOf(cx, cz);
            auto& bucket = buckets_[index];
            // Two cells of one entry can hash to the same bucket; keep it there once.
            if (std::find(bucket.begin(), bucket.end(), id) == bucket.end()) bucket.push_back(id);
            SetOccupied(index, true);
        }
}

void SpatialHashGrid::RemoveFromCells(uint32_t id, const CellRange& range) {
    for (int32_t cz = range.z0; cz <= range.z1; ++cz)
        for (int32_t cx = range.x0; cx <= range.x1; ++cx) {
            const uint32_t index = BucketOf(cx, cz);
            auto& bucket = buckets_[index];
            const auto it = std::find(bucket.begin(), bucket.end(), id);
            if (it == bucket.end()) continue;  // already taken out through a colliding cell
            *it = bucket.back();
            bucket.pop_back();
            if (bucket.empty()) SetOccupied(index, false);
        }
}

void SpatialHashGrid::Insert(uint32_t id, const Aabb& bounds, const CellRange& range) {
    if (id >= entries_.size()) {
        entries_.resize(id + 1);
        stamps_.resize(id + 1, 0);
    }
    Entry& entry = entries_[id];
    if (entry.present) Remove(id);
    entry.present = true;
    entry.cells = range;
    entry.member = static_cast<uint32_t>(members_.size());
    members_.push_back(id);
    entry.oversize = entry.cells.count() > kMaxCellsPerEntry;
    if (entry.oversize) {
        oversize_.push_back(id);
        return;
    }
    AddToCells(id, entry.cells);
    if (!hasCellBounds_) {
        cellBounds_ = bounds;
        hasCellBounds_ = true;
    } else {
        cellBounds_.Encapsulate(bounds);
    }
}

void SpatialHashGrid::Update(uint32_t id, const Aabb& bounds) {
    const CellRange range = RangeOf(bounds);
    if (!Contains(id)) return Insert(id, bounds, range);
    const Entry& entry = entries_[id];
    if (!entry.oversize && range == entry.cells) {
        cellBounds_.Encapsulate(bounds);  // same cells, but the height may have changed
        return;
    }
    Remove(id);
    Insert(id, bounds, range);
}

void SpatialHashGrid::Remove(uint32_t id) {
    if (!Contains(id)) return;
    Entry& entry = entries_[id];
    if (entry.oversize) {
        oversize_.erase(std::find(oversize_.begin(), oversize_.end(), id));
    } else {
        RemoveFromCells(id, entry.cells);
    }
    const uint32_t last = members_.back();
    members_[entry.member] = last;
    entries_[last].member = entry.member;
    members_.pop_back();
    entry = Entry{};
}

void SpatialHashGrid::BeginQuery() const {
    if (++stamp_ == 0) {
        // Wrapped after four billion queries: old stamps could collide, so start afresh.
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
}

}  // namespace lk
