/*
 * Keeps collider proxies in reusable slots, turns their changes into trigger enter and exit
 * events, and answers ray casts. A change writes the slot's proxy, its hot copy and its grid
 * entry, then marks the slot dirty. Step visits the dirty slots, collects what each touches now,
 * diffs that against the stored partners and reports the difference. Slots removed in between are
 * recycled at the end of Step, once their exits are out. Ray casts read the current shapes
 * directly, so they see a change before the next Step does.
 */
#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Debug.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/ShapeRaycast.h"
#include "platform/physics/ShapeValidator.h"

namespace lk {
namespace {

// Inserts without looking for a duplicate; DiffContacts calls it just for pairs that are new.
void InsertSorted(std::vector<uint32_t>& list, uint32_t value) {
    list.insert(std::lower_bound(list.begin(), list.end(), value), value);
}

void EraseSorted(std::vector<uint32_t>& list, uint32_t value) {
    const auto it = std::lower_bound(list.begin(), list.end(), value);
    if (it != list.end() && *it == value) list.erase(it);
}

// True means the shape was refused and the reason logged. Callers test this before they write
// anything, so a refused shape leaves the proxy as it was.
bool RejectShape(const ColliderShape& shape, std::string_view operation) {
    if (ShapeValidator::Usable(shape)) return false;
    const std::string problem = ShapeValidator::Problem(shape);
    if (problem.empty()) return false;
    Debug::LogError("PhysicsScene::" + std::string(operation) + ": " + problem);
    return true;
}

bool RejectLayer(int layer, std::string_view operation) {
    if (LayerMask::IsValidLayer(layer)) return false;
    Debug::LogError("PhysicsScene::" + std::string(operation) + ": layer " + std::to_string(layer) +
                    " is outside 0..31");
    return true;
}

}  // namespace

PhysicsScene::PhysicsScene(Settings settings) : settings_(settings) {}

// The layer must already be validated, since it indexes the array directly. Grid and mask bit are
// set together: ForGrids dereferences the grid of each layer whose bit is in gridLayers_ without a
// null check.
SpatialHashGrid& PhysicsScene::GridOf(int layer) {
    auto& grid = grids_[layer];
    if (!grid) {
        grid = std::make_unique<SpatialHashGrid>(settings_.cellSize, settings_.bucketCount);
        gridLayers_ |= LayerMask::Bit(layer);
    }
    return *grid;
}

// Finds the grid through desc.layer, so it has to run before the layer is changed. Clearing the
// flag turns an entry left in behind_ into one that CatchUpGrid skips.
void PhysicsScene::RemoveFromGrid(uint32_t index) {
    if (const auto& grid = grids_[proxies_[index].desc.layer]) grid->Remove(index);
    gridBehind_[index] = false;
}

// Queues the slot at most once while it lags, so several moves between two reads of the grid cost
// one update. The size check keeps the list from growing past the slot count: with 3 slots and 3
// entries, and this slot not lagging, at least one entry must be a leftover.
void PhysicsScene::MoveInGrid(uint32_t index) {
    if (gridBehind_[index]) return;
    const int layer = proxies_[index].desc.layer;
    // Slots that left keep their place in the list until the grid is read; a grid nobody reads
    // is caught up once the list could only be holding such leftovers.
    if (behind_[layer].size() >= proxies_.size()) CatchUpGrid(layer);
    gridBehind_[index] = true;
    behind_[layer].push_back(index);
}

void PhysicsScene::CatchUpGrid(int layer) const {
    auto& behind = behind_[layer];
    for (const uint32_t index : behind) {
        const Proxy& proxy = proxies_[index];
        // A slot that left the grid, or moved to another layer's since, is not this grid's.
        if (!gridBehind_[index] || proxy.desc.layer != layer) continue;
        // Uses the bounds as they are now, not as they were when the slot was queued. A slot
        // listed twice is updated once, because the flag is cleared right after.
        grids_[layer]->Update(index, proxy.bounds);
        gridBehind_[index] = false;
    }
    behind.clear();
}

ProxyHandle PhysicsScene::AddProxy(const ProxyDesc& desc) {
    if (RejectShape(desc.shape, "AddProxy") || RejectLayer(desc.layer, "AddProxy")) return {};
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(proxies_.size());
        // proxies_, hot_ and gridBehind_ are parallel arrays indexed by slot and must grow
        // together. Growth may move the elements, so the reference to the proxy is taken after it.
        proxies_.emplace_back();
        hot_.emplace_back();
        gridBehind_.push_back(false);
    }
    Proxy& proxy = proxies_[index];
    proxy.desc = desc;
    proxy.bounds = Aabb::Of(desc.shape);
    // A reused slot gets a new serial too, so slot 0 filled again after slots 1 and 2 sorts behind
    // them.
    proxy.serial = nextSerial_++;
    proxy.alive = true;
    RefreshHot(index);
    ++liveCount_;
    // A disabled proxy has a slot and a valid handle but no grid entry, so neither contacts nor
    // ray casts can find it.
    if (desc.enabled) {
        GridOf(desc.layer).Insert(index, proxy.bounds);
        MarkDirty(index);
    }
    return {index, proxy.generation};
}

PhysicsScene::Proxy* PhysicsScene::Resolve(ProxyHandle handle, std::string_view operation) {
    if (Contains(handle)) return &proxies_[handle.index];
    Debug::LogError("PhysicsScene::" + std::string(operation) +
                    ": the proxy handle is stale or was never issued");
    return nullptr;
}

// The index is checked first because the others read the slot. A removed proxy fails on alive at
// once; its generation does not change until the next Step.
bool PhysicsScene::Contains(ProxyHandle handle) const {
    return handle.index < proxies_.size() && proxies_[handle.index].alive &&
           proxies_[handle.index].generation == handle.generation;
}

const ProxyDesc* PhysicsScene::Find(ProxyHandle handle) const {
    return Contains(handle) ? &proxies_[handle.index].desc : nullptr;
}

bool PhysicsScene::UpdateProxy(ProxyHandle handle, const ColliderShape& shape) {
    Proxy* proxy = Resolve(handle, "UpdateProxy");
    if (proxy == nullptr || RejectShape(shape, "UpdateProxy")) return false;
    proxy->desc.shape = shape;
    // Bounds and hot copy are refreshed even while the proxy is disabled, because SetEnabled later
    // inserts it with the stored bounds.
    proxy->bounds = Aabb::Of(shape);
    RefreshHot(handle.index);
    if (proxy->desc.enabled) {
        MoveInGrid(handle.index);
        MarkDirty(handle.index);
    }
    return true;
}

bool PhysicsScene::RemoveProxy(ProxyHandle handle) {
    Proxy* proxy = Resolve(handle, "RemoveProxy");
    if (proxy == nullptr) return false;
    RemoveFromGrid(handle.index);
    proxy->alive = false;
    --liveCount_;
    // The slot is not free yet: its description, generation and partners must survive until Step
    // has written the exits that name it.
    removedSlots_.push_back(handle.index);
    MarkDirty(handle.index);
    return true;
}

bool PhysicsScene::SetEnabled(ProxyHandle handle, bool enabled) {
    Proxy* proxy = Resolve(handle, "SetEnabled");
    if (proxy == nullptr) return false;
    // Returns before the grid is touched, so enabling twice does not insert the slot twice.
    if (proxy->desc.enabled == enabled) return true;
    proxy->desc.enabled = enabled;
    if (enabled) {
        GridOf(proxy->desc.layer).Insert(handle.index, proxy->bounds);
    } else {
        RemoveFromGrid(handle.index);
    }
    MarkDirty(handle.index);
    return true;
}

bool PhysicsScene::SetTrigger(ProxyHandle handle, bool isTrigger) {
    Proxy* proxy = Resolve(handle, "SetTrigger");
    if (proxy == nullptr) return false;
    if (proxy->desc.isTrigger != isTrigger) {
        proxy->desc.isTrigger = isTrigger;
        // Pairs reads the flags from the hot copy, so a change made in desc alone would not reach
        // contact tests.
        RefreshHot(handle.index);
        MarkDirty(handle.index);
    }
    return true;
}

bool PhysicsScene::SetHasBody(ProxyHandle handle, bool hasBody) {
    Proxy* proxy = Resolve(handle, "SetHasBody");
    if (proxy == nullptr) return false;
    if (proxy->desc.hasBody != hasBody) {
        proxy->desc.hasBody = hasBody;
        RefreshHot(handle.index);
        MarkDirty(handle.index);
    }
    return true;
}

bool PhysicsScene::SetLayer(ProxyHandle handle, int layer) {
    Proxy* proxy = Resolve(handle, "SetLayer");
    if (proxy == nullptr || RejectLayer(layer, "SetLayer")) return false;
    if (proxy->desc.layer == layer) return true;
    // Must come before the layer is assigned, or the entry would stay behind in the old layer's
    // grid.
    RemoveFromGrid(handle.index);
    proxy->desc.layer = layer;
    RefreshHot(handle.index);
    if (proxy->desc.enabled) {
        GridOf(layer).Insert(handle.index, proxy->bounds);
        MarkDirty(handle.index);  // the matrix may see it differently now
    }
    return true;
}

bool PhysicsScene::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (RejectLayer(layerA, "IgnoreLayerCollision") || RejectLayer(layerB, "IgnoreLayerCollision"))
        return false;
    // An unchanged setting returns here and so avoids marking every proxy on both layers dirty.
    if (GetIgnoreLayerCollision(layerA, layerB) == ignore) return true;
    // Ignoring layers 3 and 5 clears bit 5 in the mask of layer 3 and bit 3 in the mask of layer
    // 5. Both sides must be written, because a contact search reads just the mask of the proxy it
    // starts from. With layerA equal to layerB the same bit is written twice, which changes
    // nothing.
    const auto set = [ignore](uint32_t& mask, int layer) {
        mask = ignore ? (mask & ~LayerMask::Bit(layer)) : (mask | LayerMask::Bit(layer));
    };
    set(collidesWith_[layerA], layerB);
    set(collidesWith_[layerB], layerA);
    // Contacts on these layers begin or end at the next step.
    for (uint32_t index = 0; index < proxies_.size(); ++index) {
        const Proxy& proxy = proxies_[index];
        if (proxy.alive && proxy.desc.enabled &&
            (proxy.desc.layer == layerA || proxy.desc.layer == layerB))
            MarkDirty(index);
    }
    return true;
}

bool PhysicsScene::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An invalid layer answers false without a message, unlike the setter.
    if (!LayerMask::IsValidLayer(layerA) || !LayerMask::IsValidLayer(layerB)) return false;
    return !LayerMask::Contains(collidesWith_[layerA], layerB);
}

void PhysicsScene::MarkDirty(uint32_t index) {
    Proxy& proxy = proxies_[index];
    // The flag keeps a slot from being listed twice, however many changes it gets between two
    // steps.
    if (proxy.dirty) return;
    proxy.dirty = true;
    dirty_.push_back(index);
}

// Must follow each change to bounds, isTrigger, hasBody or layer, since hot_ is a plain copy of
// them.
void PhysicsScene::RefreshHot(uint32_t index) {
    const Proxy& proxy = proxies_[index];
    hot_[index] = {proxy.bounds, proxy.desc.isTrigger, proxy.desc.hasBody, proxy.desc.layer};
}

// Fills out with the slots this proxy touches now, in ascending order as DiffContacts requires.
// The checks run from cheap to costly: flags and layers, then bounds, then the exact shape test.
void PhysicsScene::CollectContacts(uint32_t index, std::vector<uint32_t>& out) const {
    out.clear();
    const Proxy& self = proxies_[index];
    // Removed and disabled proxies get an empty list, which DiffContacts turns into an exit for
    // each partner they had.
    if (!self.alive || !self.desc.enabled) return;
    const Hot& mine = hot_[index];
    ForGrids(collidesWith_[mine.layer], [&](const SpatialHashGrid& grid) {
        grid.Query(mine.bounds, [&](uint32_t other) {
            const Hot& theirs = hot_[other];
            if (other == index || !Pairs(mine, theirs) || !mine.bounds.Overlaps(theirs.bounds))
                return;
            // Always the lower slot first, so both sides of a pair get the same answer.
            const ColliderShape& shape = proxies_[other].desc.shape;
            const bool touching = index < other ? Overlap::Test(self.desc.shape, shape)
                                                : Overlap::Test(shape, self.desc.shape);
            if (touching) out.push_back(other);
        });
    });
    std::sort(out.begin(), out.end());
}

// With before {2, 5} and now {5, 7}, slot 2 exits, 5 is in both and passes silently, and 7 enters.
// The proxy's own list stays unchanged here, as before refers to it; Step replaces it afterwards.
void PhysicsScene::DiffContacts(uint32_t index, const std::vector<uint32_t>& now) {
    // Both lists are ascending: one merge walk finds what began and what ended. The partner's
    // list is updated at once, so when the partner's own turn comes the pair is settled.
    const std::vector<uint32_t>& before = proxies_[index].partners;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            AddEvent(events_.exits, index, before[i]);
            EraseSorted(proxies_[before[i]].partners, index);
            --contactCount_;
            ++i;
        } else if (i == before.size() || now[j] < before[i]) {
            AddEvent(events_.enters, index, now[j]);
            InsertSorted(proxies_[now[j]].partners, index);
            ++contactCount_;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
}

// Puts the proxy added earlier first, whichever side was dirty: slot 3 with serial 9 and slot 7
// with serial 4 give a pair led by slot 7. Generations and user ids are copied into the event, so
// it stays readable after a removed slot is reset.
void PhysicsScene::AddEvent(std::vector<TriggerPair>& list, uint32_t a, uint32_t b) {
    const Proxy* first = &proxies_[a];
    const Proxy* second = &proxies_[b];
    if (second->serial < first->serial) {
        std::swap(a, b);
        std::swap(first, second);
    }
    list.push_back(
        {{a, first->generation}, {b, second->generation}, first->desc.userId, second->desc.userId});
}

// Orders by the serial of the first proxy, then of the second, so the event order follows the
// order of addition and not slot numbers.
void PhysicsScene::SortEvents(std::vector<TriggerPair>& list) const {
    const auto key = [this](const TriggerPair& p) {
        return std::pair{proxies_[p.first.index].serial, proxies_[p.second.index].serial};
    };
    std::sort(list.begin(), list.end(),
              [&](const TriggerPair& x, const TriggerPair& y) { return key(x) < key(y); });
}

const TriggerEvents& PhysicsScene::Step() {
    events_.enters.clear();
    events_.exits.clear();
    std::sort(dirty_.begin(), dirty_.end());
    for (const uint32_t index : dirty_) {
        proxies_[index].dirty = false;
        CollectContacts(index, scratch_);
        DiffContacts(index, scratch_);
        // Stores the new list and leaves the old one's memory in scratch_ for the next slot. This
        // has to happen before the next dirty slot is handled, as that one may edit this list.
        proxies_[index].partners.swap(scratch_);
    }
    dirty_.clear();
    SortEvents(events_.enters);
    SortEvents(events_.exits);

    // The exits above were the last use of the removed slots' old identities.
    for (const uint32_t index : removedSlots_) {
        Proxy& proxy = proxies_[index];
        proxy.partners.clear();
        proxy.desc = ProxyDesc{};
        // Handles to the removed proxy carry the old generation, so they keep failing in Contains
        // once the slot is alive again.
        ++proxy.generation;
        freeSlots_.push_back(index);
    }
    removedSlots_.clear();
    return events_;
}

// Normalises the direction in place, which makes distances along the ray world units: (0, 0, 5)
// becomes (0, 0, 1), and a maxDistance of 10 reaches 10 units, not 50.
bool PhysicsScene::PrepareRay(Vector3& direction, float maxDistance,
                              std::string_view operation) const {
    const float length = direction.magnitude();
    if (!std::isfinite(length) || length < 1e-12f) {
        Debug::LogError("PhysicsScene::" + std::string(operation) +
                        ": the ray direction must be finite and non-zero");
        return false;
    }
    // NaN needs its own check because it compares false with 0. Infinity passes and means no
    // limit.
    if (std::isnan(maxDistance) || maxDistance < 0.0f) {
        Debug::LogError("PhysicsScene::" + std::string(operation) +
                        ": maxDistance must be a number >= 0");
        return false;
    }
    direction = direction / length;
    return true;
}

std::optional<ProxyHit> PhysicsScene::CastAgainst(uint32_t index, Vector3 origin, Vector3 direction,
                                                  float maxDistance, uint32_t layerMask) const {
    const Proxy& proxy = proxies_[index];
    // Repeats the layer filter that ForGrids has already applied through the choice of grids.
    if (!LayerMask::Contains(layerMask, proxy.desc.layer)) return std::nullopt;
    const auto hit = ShapeRaycast::Cast(origin, direction, proxy.desc.shape);
    // The distance is checked again because the shape cast takes no limit. A hit at exactly
    // maxDistance counts.
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return ProxyHit{origin + direction * hit->distance, hit->normal,       hit->distance,
                    {index, proxy.generation},          proxy.desc.userId, proxy.desc.layer};
}

std::optional<ProxyHit> PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                              uint32_t layerMask) const {
    if (!PrepareRay(direction, maxDistance, "Raycast")) return std::nullopt;
    std::optional<ProxyHit> best;
    // Equal distances are settled by the lower serial, the proxy added first.
    const auto closer = [this](const ProxyHit& x, const ProxyHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return proxies_[x.proxy.index].serial < proxies_[y.proxy.index].serial;
    };
    // Each layer's walk stops once nothing nearer than the best so far can come.
    ForGrids(layerMask, [&](const SpatialHashGrid& grid) {
        grid.TraverseRay(
            origin, direction, maxDistance,
            [&](uint32_t index) {
                const auto hit = CastAgainst(index, origin, direction, maxDistance, layerMask);
                // best is shared by all layers, so a near hit in one grid lets the walks through
                // later grids stop sooner.
                if (hit && (!best || closer(*hit, *best))) best = hit;
            },
            [&](float cellEnd) { return best && best->distance <= cellEnd; });
    });
    return best;
}

std::vector<ProxyHit> PhysicsScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                               uint32_t layerMask) const {
    std::vector<ProxyHit> hits;
    if (!PrepareRay(direction, maxDistance, "RaycastAll")) return hits;
    ForGrids(layerMask, [&](const SpatialHashGrid& grid) {
        grid.TraverseRay(
            origin, direction, maxDistance,
            [&](uint32_t index) {
                if (auto hit = CastAgainst(index, origin, direction, maxDistance, layerMask))
                    hits.push_back(*hit);
            },
            [](float) { return false; });
    });
    // Hits arrive grid by grid, so nearest first holds across layers only after this sort; ties go
    // to the proxy added first.
    std::sort(hits.begin(), hits.end(), [this](const ProxyHit& x, const ProxyHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return proxies_[x.proxy.index].serial < proxies_[y.proxy.index].serial;
    });
    return hits;
}

}  // namespace lk
