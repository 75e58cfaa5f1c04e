#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/ProxyHandle.h"

namespace lk {

// Two proxies whose trigger contact began or ended. first is the proxy that was added to the
// scene earlier. After a removal the removed side's handle no longer resolves; its userId
// still tells the owner which collider it was.
struct TriggerPair {
    ProxyHandle first;
    ProxyHandle second;
    uint64_t firstUserId = 0;
    uint64_t secondUserId = 0;
};

// The outcome of one physics step, each list ordered by the pair's proxies in order of their
// addition to the scene, so that every run delivers them in the same order.
struct TriggerEvents {
    std::vector<TriggerPair> enters;
    std::vector<TriggerPair> exits;
};

}  // namespace lk
