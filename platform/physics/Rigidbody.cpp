#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {

// Which colliders have a body is settled again at the next step; adding or removing a body is
// rare, so the world re-checks every collider then instead of walking hierarchies each step.
void Rigidbody::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().BodiesChanged();
}

void Rigidbody::OnDisable() {
    Engine::Current().GetSystem<PhysicsWorld>().BodiesChanged();
}

Rigidbody* Rigidbody::EnabledOn(const GameObject& object) {
    Rigidbody* first = object.GetComponent<Rigidbody>();
    if (first == nullptr || first->enabled()) return first;
    for (Rigidbody* body : object.GetComponents<Rigidbody>())
        if (body->enabled()) return body;
    return nullptr;
}

}  // namespace lk
