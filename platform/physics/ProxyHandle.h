#pragma once

#include <compare>
#include <cstdint>

namespace lk {

// Names one collider proxy of a PhysicsScene. A handle stays valid until its proxy is removed;
// the slot may then serve a new proxy, but the generation tells the old handle apart.
struct ProxyHandle {
    static constexpr uint32_t kInvalidIndex = 0xFFFFFFFFu;

    uint32_t index = kInvalidIndex;
    uint32_t generation = 0;

    bool valid() const { return index != kInvalidIndex; }
    auto operator<=>(const ProxyHandle&) const = default;
};

}  // namespace lk
