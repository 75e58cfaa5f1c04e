#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/ProxyHandle.h"

namespace lk {

// What the scene's ray cast finds: a proxy, which the owner of the proxy turns back into its
// collider (Physics::Raycast does so for components).
struct ProxyHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    ProxyHandle proxy;
    uint64_t userId = 0;
    int layer = 0;
};

}  // namespace lk
