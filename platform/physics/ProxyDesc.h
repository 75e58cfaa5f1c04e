#pragma once

#include <cstdint>

#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"

namespace lk {

// Everything the physics needs to know about one collider.
struct ProxyDesc {
    ColliderShape shape = Sphere{};
    int layer = LayerMask::kDefault;
    bool isTrigger = false;
    // A body (kinematic or not) sits on the collider's object; trigger contacts need one.
    bool hasBody = false;
    bool enabled = true;
    // Opaque to the physics: lets the owner find its collider again from an event or a hit.
    uint64_t userId = 0;
};

}  // namespace lk
