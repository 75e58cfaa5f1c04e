#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/ProxyDesc.h"
#include "platform/physics/ProxyHandle.h"
#include "platform/physics/ProxyHit.h"
#include "platform/physics/SpatialHashGrid.h"
#include "platform/physics/TriggerPair.h"

namespace lk {

// The collision world of one scene: collider proxies in world space, trigger contacts found
// each fixed step, and ray casts. Collider components own one proxy each and keep its shape
// current; the scene never looks at objects or components.
//
// Trigger contacts follow the usual rule: a pair counts when at least one side is a trigger
// and at least one side has a body, and the layer collision matrix does not ignore the two
// layers. Only proxies changed since the last step are tested again, through the broad phase,
// so a step costs what moved, not what exists. The broad phase keeps one grid per layer and
// looks only into the grids of layers that collide, so a crowd on a layer that ignores itself
// costs its members nothing among themselves.
//
// Single-threaded, like the rest of the frame: even the const ray casts use scratch state.
class PhysicsScene {
  public:
    struct Settings {
        // Broad-phase cell edge; near the size of the small, moving colliders works best.
        float cellSize = 4.0f;
        uint32_t bucketCount = 4096;
    };

    PhysicsScene() : PhysicsScene(Settings{}) {}
    explicit PhysicsScene(Settings settings);

    // Returns an invalid handle (and logs why) when the description is unusable.
    ProxyHandle AddProxy(const ProxyDesc& desc);
    // Each returns false (and logs why) for a stale handle or a bad value.
    bool UpdateProxy(ProxyHandle handle, const ColliderShape& shape);
    bool RemoveProxy(ProxyHandle handle);
    bool SetEnabled(ProxyHandle handle, bool enabled);
    bool SetTrigger(ProxyHandle handle, bool isTrigger);
    bool SetHasBody(ProxyHandle handle, bool hasBody);
    bool SetLayer(ProxyHandle handle, int layer);

    // The layer collision matrix (symmetric; every pair of layers collides at first). Pairs on
    // ignored layers are never tested; contacts they had end at the next step, and pairs on
    // layers colliding again begin there. false (and a message) for a layer outside 0..31.
    bool IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Whether a proxy on this layer can take part in any contact at all; false for a layer
    // outside 0..31.
    bool LayerCollides(int layer) const {
        return LayerMask::IsValidLayer(layer) && collidesWith_[layer] != 0;
    }
    // The mask of the layers for which LayerCollides holds.
    uint32_t CollidingLayers() const {
        uint32_t mask = 0;
        for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
            if (collidesWith_[layer] != 0) mask |= LayerMask::Bit(layer);
        return mask;
    }

    bool Contains(ProxyHandle handle) const;
    // The proxy's current description, or null for a stale handle. Valid until the next change.
    const ProxyDesc* Find(ProxyHandle handle) const;
    std::size_t ProxyCount() const { return liveCount_; }
    // Trigger pairs overlapping after the last step.
    std::size_t ContactCount() const { return contactCount_; }

    // Finds the trigger contacts that began and ended since the last step. A proxy removed or
    // disabled since then ends all its contacts here. The result is valid until the next step.
    const TriggerEvents& Step();

    // Nearest collider hit by the ray, triggers included. Rays starting inside a collider do
    // not hit it. direction need not be normalised; a zero direction hits nothing.
    std::optional<ProxyHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;
    // Every collider hit by the ray, nearest first.
    std::vector<ProxyHit> RaycastAll(Vector3 origin, Vector3 direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     uint32_t layerMask = LayerMask::kDefaultRaycastLayers) const;

  private:
    struct Proxy {
        ProxyDesc desc;
        Aabb bounds;
        uint32_t generation = 0;
        // Order of addition; orders events independently of slot reuse.
        uint64_t serial = 0;
        bool alive = false;
        bool dirty = false;
        // Slots of the proxies this one has a trigger contact with, ascending.
        std::vector<uint32_t> partners;
    };

    // What the broad phase reads for every candidate, kept apart from the rest so that the
    // candidate loop stays in cache.
    struct Hot {
        Aabb bounds;
        bool isTrigger = false;
        bool hasBody = false;
        int layer = LayerMask::kDefault;
    };

    static std::array<uint32_t, LayerMask::kLayerCount> Everything() {
        std::array<uint32_t, LayerMask::kLayerCount> all{};
        all.fill(LayerMask::kEverything);
        return all;
    }
    // The grid of a layer, made when the layer first holds an enabled proxy.
    SpatialHashGrid& GridOf(int layer);
    void RemoveFromGrid(uint32_t index);
    // Calls walk(grid) for every layer's grid whose layer is in mask, lowest layer first, each
    // brought up to date first.
    template <typename Walk>
    void ForGrids(uint32_t mask, Walk&& walk) const {
        for (uint32_t left = mask & gridLayers_; left != 0; left &= left - 1) {
            const int layer = std::countr_zero(left);
            CatchUpGrid(layer);
            walk(*grids_[layer]);
        }
    }
    // A moved proxy's grid entry follows only when its grid is next read: the grids of layers
    // that nothing looks into (the walking crowd's) are never rewritten for a move.
    void MoveInGrid(uint32_t index);
    void CatchUpGrid(int layer) const;
    Proxy* Resolve(ProxyHandle handle, std::string_view operation);
    void MarkDirty(uint32_t index);
    bool Pairs(const Hot& a, const Hot& b) const {
        return (a.isTrigger || b.isTrigger) && (a.hasBody || b.hasBody) &&
               LayerMask::Contains(collidesWith_[a.layer], b.layer);
    }
    void RefreshHot(uint32_t index);
    void CollectContacts(uint32_t index, std::vector<uint32_t>& out) const;
    void DiffContacts(uint32_t index, const std::vector<uint32_t>& now);
    void AddEvent(std::vector<TriggerPair>& list, uint32_t a, uint32_t b);
    void SortEvents(std::vector<TriggerPair>& list) const;
    bool PrepareRay(Vector3& direction, float maxDistance, std::string_view operation) const;
    std::optional<ProxyHit> CastAgainst(uint32_t index, Vector3 origin, Vector3 direction,
                                        float maxDistance, uint32_t layerMask) const;

    Settings settings_;
    std::array<std::unique_ptr<SpatialHashGrid>, LayerMask::kLayerCount> grids_;
    uint32_t gridLayers_ = 0;  // the layers whose grid has been made
    std::vector<Proxy> proxies_;
    std::vector<Hot> hot_;
    std::vector<uint32_t> freeSlots_;
    // Removed slots wait for the next step, which reports their exits, before reuse.
    std::vector<uint32_t> removedSlots_;
    std::vector<uint32_t> dirty_;
    std::vector<uint32_t> scratch_;
    // Per slot, whether its grid entry lags behind its bounds; per layer, the slots that may.
    // Mutable: the const ray casts bring a grid up to date before they walk it.
    mutable std::vector<bool> gridBehind_;
    mutable std::array<std::vector<uint32_t>, LayerMask::kLayerCount> behind_;
    TriggerEvents events_;
    // Per layer, the mask of the layers it collides with.
    std::array<uint32_t, LayerMask::kLayerCount> collidesWith_ = Everything();
    uint64_t nextSerial_ = 1;
    std::size_t liveCount_ = 0;
    std::size_t contactCount_ = 0;
};

}  // namespace lk
