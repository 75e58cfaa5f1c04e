#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace lk {

Collider::Collider(const Collider& other)
    : AbstractBehaviour<Collider>(other), isTrigger(other.isTrigger), center(other.center) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = detail::ParentObject(*o))
        if (Rigidbody* body = Rigidbody::EnabledOn(*o)) return body;
    return nullptr;
}

Aabb Collider::bounds() const {
    return Aabb::Of(WorldShape());
}

void Collider::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().Register(*this);
}

// Both leave hooks unregister: OnDisable covers a disabled component and a deactivated or
// destroyed object, OnDestroy a collider that is destroyed while it was never enabled.
// Unregistering twice is harmless.
void Collider::OnDisable() {
    Engine::Current().GetSystem<PhysicsWorld>().Unregister(*this);
}

void Collider::OnDestroy() {
    if (worldSlot_ >= 0) Engine::Current().GetSystem<PhysicsWorld>().Unregister(*this);
}

}  // namespace lk
