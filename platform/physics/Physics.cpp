/*
 * Static calls that forward to the PhysicsWorld system of the engine current at the time of the
 * call; no state is kept here.
 */
#include "platform/physics/Physics.h"

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace lk {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // The cast keeps the bit pattern, so a mask of -1 becomes 0xFFFFFFFF and selects all 32
    // layers.
    auto found = Engine::Current().GetSystem<PhysicsWorld>().Raycast(
        ray, maxDistance, static_cast<uint32_t>(layerMask));
    if (!found) return false;
    // Reached on a hit alone: after a miss the caller's hit keeps its old contents.
    hit = std::move(*found);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return Engine::Current().GetSystem<PhysicsWorld>().RaycastAll(ray, maxDistance,
                                                                  static_cast<uint32_t>(layerMask));
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Engine::Current().GetSystem<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return Engine::Current().GetSystem<PhysicsWorld>().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace lk
