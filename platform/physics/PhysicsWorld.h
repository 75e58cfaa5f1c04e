#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Ray.h"
#include "platform/physics/ColliderSettings.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/RaycastHit.h"

namespace lk {

class Collider;
class GameObject;
class Transform;

// The physics of the running engine: owns the PhysicsScene, keeps one proxy per enabled
// collider and turns the scene's trigger contacts into OnTriggerEnter / OnTriggerExit calls.
//
// Each fixed step: world shapes are computed from the transforms (only the changed ones reach
// the scene), layers, trigger flags and bodies are brought up to date, the scene steps, and its
// events are delivered in the scene's order — for each pair, first the side added earlier.
// An event goes to every component of the collider's object (the transform aside) while that
// object is active, as the usual engines deliver trigger messages to disabled scripts too.
//
// A collider that leaves (disabled, its object deactivated or destroyed) ends its contacts at
// once, inside its OnDisable: the partners hear OnTriggerExit with the leaving collider while
// it still exists, so nobody keeps a stale entry for it. The leaving side's own object hears
// the exits too when only the collider was disabled; an object that is deactivated or
// destroyed, or whose collider is destroyed, hears nothing more.
//
// Bodies: a collider has a body when an enabled Rigidbody sits on its object or a parent, or
// when it is a collider-mover. This is settled when the collider joins and again whenever a
// Rigidbody comes or goes; moving a collider under another parent is not noticed until then.
class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld() = default;

    void FixedStep(float fixedDeltaTime) override;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void BodiesChanged() { bodiesChanged_ = true; }

    // Brings every registered proxy up to the transforms as they stand now.
    void SyncTransforms();
    // Before a step: only the proxies that can meet others. One on a layer that meets no layer
    // (the battle's ground, there for taps) matters to ray casts alone, which bring it up to
    // date themselves.
    void SyncForStep();

    // Nearest collider hit (triggers included), against the shapes as they stand now.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // For per-frame queries against static ground (the character controllers'): only the
    // colliders added since the last step, and those a step leaves alone, are brought up to
    // date first (the added ones are usually set up right after they are added); the rest are
    // hit as they stood at the last step.
    std::vector<RaycastHit> RaycastAllStatic(const Ray& ray, float maxDistance, uint32_t layerMask);

    // The layer collision matrix of this engine's physics (see PhysicsScene).
    bool IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        return scene_.IgnoreLayerCollision(layerA, layerB, ignore);
    }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const {
        return scene_.GetIgnoreLayerCollision(layerA, layerB);
    }

    // Colliders currently in trigger contact with this one, in the order they began.
    std::vector<Collider*> ContactsOf(const Collider& collider) const;
    std::size_t ColliderCount() const { return scene_.ProxyCount(); }
    const PhysicsScene& scene() const { return scene_; }

  private:
    // What a step reads of an entry that did not change comes first, in one cache line.
    struct alignas(64) Entry {
        Collider* collider = nullptr;          // registered colliders unregister before they go
        const Transform* transform = nullptr;  // the collider's, kept at hand for every step
        // What `shape` was made from; a fixed step remakes it only when one of them changed
        // (most colliders are ground that never moves).
        uint64_t poseStamp = 0;
        ColliderSettings settings;
        // The trigger flag and layer the proxy has, so that a step compares them here.
        bool isTrigger = false;
        int layer = 0;
        ProxyHandle proxy;
        uint32_t generation = 0;
        ColliderShape shape;
        std::vector<uint64_t> partners;  // user ids, in the order the contacts began
    };

    static uint64_t UserId(uint32_t slot, uint32_t generation) {
        return (uint64_t(generation) << 32) | slot;
    }
    Entry* Resolve(uint64_t userId);
    const Entry* Resolve(uint64_t userId) const;
    void SyncEntry(Entry& entry);
    // An entry a step leaves alone: its layer meets nothing and the proxy already has it.
    bool Quiet(const Entry& entry) const;
    void SyncFresh();
    std::vector<RaycastHit> Convert(const std::vector<ProxyHit>& hits) const;
    void RefreshBodies();
    std::optional<RaycastHit> ToHit(const ProxyHit& hit) const;
    void Deliver(const TriggerPair& pair, bool enter);
    static bool Hears(const Collider& collider);
    static void SendEnter(Collider& receiver, Collider& other);
    static void SendExit(Collider& receiver, Collider& other);

    // Per slot, what a step needs to pass over a quiet entry, kept apart from the entries so
    // that the pass over a map's thousand ground tiles reads a few cache lines, not every
    // entry's shape: the collider's object (null for a free slot) and the layer its proxy has.
    struct Look {
        const GameObject* object = nullptr;
        int layer = 0;
    };

    PhysicsScene scene_;
    std::vector<Entry> entries_;
    std::vector<Look> looks_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint64_t> fresh_;  // registered since the last sync of everything
    bool bodiesChanged_ = false;
};

}  // namespace lk
