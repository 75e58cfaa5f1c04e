#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace lk {

ColliderShape CharacterController::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const float horizontal = std::max(std::fabs(s.x), std::fabs(s.z));
    return Capsule{t.TransformPoint(center), radius * horizontal, height * std::fabs(s.y)};
}

// From the object's position down to the bottom of the capsule.
float CharacterController::FeetOffset() const {
    const auto capsule = std::get<Capsule>(WorldShape());
    return capsule.center.y - transform().position().y - capsule.height * 0.5f;
}

float CharacterController::GroundBelow(Vector3 feet) const {
    float ground = 0.0f;
    PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
    if (!world) return ground;
    // Down from stepOffset above the feet: a ledge that high can be stepped onto, anything
    // higher is a wall this controller does not climb.
    const Ray down{{feet.x, feet.y + stepOffset, feet.z}, Vector3::down()};
    for (const RaycastHit& hit :
         world->RaycastAllStatic(down, Mathf::Infinity, LayerMask::kEverything)) {
        const Collider* c = hit.collider.get();
        if (!c || c == this || c->isTrigger) continue;
        ground = std::max(ground, hit.point.y);
        break;
    }
    return ground;
}

Vector3 CharacterController::Move(Vector3 delta) {
    Transform& t = transform();
    const Vector3 start = t.position();
    Vector3 target = start + delta;
    const float feetOffset = FeetOffset();
    const Vector3 feet{target.x, target.y + feetOffset, target.z};
    const float ground = GroundBelow(feet);
    // Feet that end below the ground, or settle within the skin of it, stand on it.
    grounded_ = feet.y <= ground + skinWidth && delta.y <= 0.0f;
    if (feet.y < ground || grounded_) target.y = ground - feetOffset;
    t.SetPosition(target);
    const Vector3 moved = target - start;
    velocity_ = Time::deltaTime > 0.0f ? moved / Time::deltaTime : Vector3::zero();
    return moved;
}

}  // namespace lk
