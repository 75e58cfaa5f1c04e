#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/ProxyHandle.h"

namespace lk {

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    ProxyHandle proxy;
    uint64_t userId = 0;
    int layer = 0;
};

}  // namespace lk
