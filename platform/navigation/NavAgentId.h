#pragma once

#include <cstdint>

namespace lk {

// Names an agent of one NavCrowd. Stays the same while the crowd re-adds the agent behind the
// scenes; an id of a removed agent is recognised as stale (the slot's generation moved on).
struct NavAgentId {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;

    constexpr bool operator==(const NavAgentId&) const = default;
};

}  // namespace lk
