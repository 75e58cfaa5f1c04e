#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace lk {

namespace {
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    if (a.index() != b.index()) return false;
    if (const auto* s = std::get_if<Sphere>(&a)) {
        const auto& t = std::get<Sphere>(b);
        return s->center == t.center && s->radius == t.radius;
    }
    if (const auto* c = std::get_if<Capsule>(&a)) {
        const auto& d = std::get<Capsule>(b);
        return c->center == d.center && c->radius == d.radius && c->height == d.height;
    }
    const auto& x = std::get<Box>(a);
    const auto& y = std::get<Box>(b);
    return x.center == y.center && x.halfExtents == y.halfExtents && x.rotation() == y.rotation();
}

bool HasBody(const Collider& collider) {
    return collider.ProvidesBody() || collider.attachedRigidbody() != nullptr;
}

bool EnabledBodyAtOrAbove(const GameObject& object) {
    for (const GameObject* o = &object; o; o = detail::ParentObject(*o))
        if (Rigidbody::EnabledOn(*o)) return true;
    return false;
}
}  // namespace

PhysicsWorld::Entry* PhysicsWorld::Resolve(uint64_t userId) {
    const auto slot = static_cast<uint32_t>(userId & 0xFFFFFFFFu);
    const auto generation = static_cast<uint32_t>(userId >> 32);
    if (slot >= entries_.size()) return nullptr;
    Entry& entry = entries_[slot];
    return entry.collider && entry.generation == generation ? &entry : nullptr;
}

const PhysicsWorld::Entry* PhysicsWorld::Resolve(uint64_t userId) const {
    return const_cast<PhysicsWorld*>(this)->Resolve(userId);
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.worldSlot_ >= 0) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
        looks_.emplace_back();
    }
    Entry& entry = entries_[slot];
    ++entry.generation;
    entry.transform = &collider.transform();
    entry.shape = collider.WorldShape();
    entry.poseStamp = entry.transform->poseStamp();
    entry.settings = collider.Settings();
    entry.isTrigger = collider.isTrigger;
    entry.layer = collider.gameObject().layer;
    ProxyDesc desc;
    desc.shape = entry.shape;
    desc.layer = collider.gameObject().layer;
    desc.isTrigger = collider.isTrigger;
    desc.hasBody = HasBody(collider);
    desc.userId = UserId(slot, entry.generation);
    entry.proxy = scene_.AddProxy(desc);
    if (!entry.proxy.valid()) {
        // The scene logged why (a negative radius, a non-finite position); the collider simply
        // takes no part until it is enabled again with a usable shape.
        freeSlots_.push_back(slot);
        return;
    }
    entry.collider = &collider;
    entry.partners.clear();
    looks_[slot] = {&collider.gameObject(), entry.layer};
    collider.worldSlot_ = static_cast<int>(slot);
    fresh_.push_back(desc.userId);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.worldSlot_ < 0) return;
    const auto slot = static_cast<uint32_t>(collider.worldSlot_);
    const uint64_t self = UserId(slot, entries_[slot].generation);
    // End the contacts now, while both colliders exist; the scene's own exits for this proxy
    // at the next step then find no entry and are dropped. Handlers may register and
    // unregister colliders (growing entries_, reusing slots), so partners are resolved by id
    // again after every call.
    const std::vector<uint64_t> partners = std::move(entries_[slot].partners);
    entries_[slot].partners.clear();
    // Only a collider that was switched off on an object that stays tells its own object; a
    // destroy (the collider still reads enabled) or a deactivation tells only the partners.
    const bool selfHears = !collider.enabled() && Hears(collider);
    for (const uint64_t id : partners) {
        if (Entry* partner = Resolve(id)) {
            std::erase(partner->partners, self);
            if (Hears(*partner->collider)) SendExit(*partner->collider, collider);
        }
        if (Entry* partner = Resolve(id); partner && selfHears)
            SendExit(collider, *partner->collider);
    }
    Entry& entry = entries_[slot];
    scene_.RemoveProxy(entry.proxy);
    entry.collider = nullptr;
    entry.proxy = {};
    entry.partners.clear();
    looks_[slot] = {};
    collider.worldSlot_ = -1;
    freeSlots_.push_back(slot);
}

// Every registered collider is looked at each step (its fields may change unannounced), so the
// look is kept to what the entry holds itself: the pose stamp, the settings, the flag and layer.
void PhysicsWorld::SyncEntry(Entry& entry) {
    const Collider& c = *entry.collider;
    const uint64_t stamp = entry.transform->poseStamp();
    const ColliderSettings settings = c.Settings();
    if (stamp != entry.poseStamp || settings != entry.settings) {
        const ColliderShape shape = c.WorldShape();
        if (SameShape(shape, entry.shape) || scene_.UpdateProxy(entry.proxy, shape)) {
            entry.shape = shape;
            entry.poseStamp = stamp;
            entry.settings = settings;
        }
    }
    if (entry.isTrigger != c.isTrigger && scene_.SetTrigger(entry.proxy, c.isTrigger))
        entry.isTrigger = c.isTrigger;
    const int layer = c.gameObject().layer;
    // A refused layer (outside 0..31) is tried, and reported, again at the next step.
    if (entry.layer != layer && scene_.SetLayer(entry.proxy, layer)) {
        entry.layer = layer;
        looks_[static_cast<std::size_t>(c.worldSlot_)].layer = layer;
    }
}

void PhysicsWorld::RefreshBodies() {
    bodiesChanged_ = false;
    // HasBody for every collider, with the walk above the collider's own object kept for the
    // next collider under the same parent: colliders added together (a map's tiles) share one.
    const GameObject* lastParent = nullptr;
    bool lastParentHasBody = false;
    for (Entry& entry : entries_) {
        if (!entry.collider) continue;
        const Collider& collider = *entry.collider;
        bool body = collider.ProvidesBody() || Rigidbody::EnabledOn(collider.gameObject());
        if (const GameObject* parent = detail::ParentObject(collider.gameObject());
            !body && parent) {
            if (parent != lastParent) {
                lastParent = parent;
                lastParentHasBody = EnabledBodyAtOrAbove(*parent);
            }
            body = lastParentHasBody;
        }
        const ProxyDesc* desc = scene_.Find(entry.proxy);
        if (desc && desc->hasBody != body) scene_.SetHasBody(entry.proxy, body);
    }
}

void PhysicsWorld::SyncTransforms() {
    for (Entry& entry : entries_)
        if (entry.collider) SyncEntry(entry);
    fresh_.clear();
}

bool PhysicsWorld::Quiet(const Entry& entry) const {
    // No other proxy queries a layer that meets nothing (the matrix is symmetric), so neither
    // this proxy's shape nor its flag can change a contact. A layer just changed is passed on
    // first; a matrix that makes the layer meet others again makes it count at the next step.
    const int layer = entry.collider->gameObject().layer;
    return layer == entry.layer && !scene_.LayerCollides(layer);
}

void PhysicsWorld::SyncForStep() {
    // Quiet() from the looks alone. A look's layer is one the proxy took, so it is in 0..31.
    const uint32_t colliding = scene_.CollidingLayers();
    for (std::size_t slot = 0; slot < looks_.size(); ++slot) {
        const Look& look = looks_[slot];
        if (!look.object) continue;
        if (look.object->layer == look.layer && ((colliding >> look.layer) & 1u) == 0) continue;
        SyncEntry(entries_[slot]);
    }
    // What a step leaves alone the static ray casts bring up to date (see SyncFresh).
    fresh_.clear();
}

void PhysicsWorld::SyncFresh() {
    for (const uint64_t id : fresh_)
        if (Entry* entry = Resolve(id)) SyncEntry(*entry);
    fresh_.clear();
    for (Entry& entry : entries_)
        if (entry.collider && Quiet(entry)) SyncEntry(entry);
}

void PhysicsWorld::FixedStep(float /*fixedDeltaTime*/) {
    SyncForStep();
    if (bodiesChanged_) RefreshBodies();
    const TriggerEvents& events = scene_.Step();
    // Exits before enters, each list in the scene's order.
    for (std::size_t i = 0; i < events.exits.size(); ++i)
        Deliver(events.exits[i], false);
    for (std::size_t i = 0; i < events.enters.size(); ++i)
        Deliver(events.enters[i], true);
}

void PhysicsWorld::Deliver(const TriggerPair& pair, bool enter) {
    const uint64_t a = pair.firstUserId;
    const uint64_t b = pair.secondUserId;
    Entry* first = Resolve(a);
    Entry* second = Resolve(b);
    // A side that left has already reported its exits; one that a handler earlier in this
    // step made leave gets no enter.
    if (!first || !second) return;
    if (enter) {
        first->partners.push_back(b);
        second->partners.push_back(a);
    } else {
        std::erase(first->partners, b);
        std::erase(second->partners, a);
    }
    const auto send = enter ? &PhysicsWorld::SendEnter : &PhysicsWorld::SendExit;
    if (Hears(*first->collider)) send(*first->collider, *second->collider);
    // The first side's handlers may have made either side leave, or grown entries_.
    first = Resolve(a);
    second = Resolve(b);
    if (first && second && Hears(*second->collider)) send(*second->collider, *first->collider);
}

bool PhysicsWorld::Hears(const Collider& collider) {
    return collider.gameObject().activeInHierarchy();
}

void PhysicsWorld::SendEnter(Collider& receiver, Collider& other) {
    // A copy of the list: a handler may add components to its own object.
    for (Component* c : receiver.gameObject().GetComponents<Component>()) {
        if (c != &receiver.transform()) c->OnTriggerEnter(other);
    }
}

void PhysicsWorld::SendExit(Collider& receiver, Collider& other) {
    for (Component* c : receiver.gameObject().GetComponents<Component>()) {
        if (c != &receiver.transform()) c->OnTriggerExit(other);
    }
}

std::optional<RaycastHit> PhysicsWorld::ToHit(const ProxyHit& hit) const {
    const Entry* entry = Resolve(hit.userId);
    if (!entry) return std::nullopt;
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.collider = entry->collider;
    out.transform = &entry->collider->transform();
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask) {
    SyncTransforms();
    const auto hit = scene_.Raycast(ray.origin, ray.direction, maxDistance, layerMask);
    return hit ? ToHit(*hit) : std::nullopt;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance,
                                                 uint32_t layerMask) {
    SyncTransforms();
    return Convert(scene_.RaycastAll(ray.origin, ray.direction, maxDistance, layerMask));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAllStatic(const Ray& ray, float maxDistance,
                                                       uint32_t layerMask) {
    SyncFresh();
    return Convert(scene_.RaycastAll(ray.origin, ray.direction, maxDistance, layerMask));
}

std::vector<RaycastHit> PhysicsWorld::Convert(const std::vector<ProxyHit>& hits) const {
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const ProxyHit& hit : hits)
        if (auto converted = ToHit(hit)) out.push_back(std::move(*converted));
    return out;
}

std::vector<Collider*> PhysicsWorld::ContactsOf(const Collider& collider) const {
    std::vector<Collider*> contacts;
    if (collider.worldSlot_ < 0) return contacts;
    for (const uint64_t id : entries_[static_cast<std::size_t>(collider.worldSlot_)].partners)
        if (const Entry* partner = Resolve(id)) contacts.push_back(partner->collider);
    return contacts;
}

}  // namespace lk
