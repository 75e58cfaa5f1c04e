#pragma once

#include <cmath>
#include <string>

namespace lk {

// The numbers one content field accepts. Every number must be finite and no larger than `max`:
// the upper bounds keep a battle bounded in time and memory (docs/content.md lists them).
struct ContentRange {
    double min = 0.0;
    double max = 0.0;
    bool aboveMin = false;  // `min` itself is refused: a rate or a length that must not be 0

    // (min, max]
    static constexpr ContentRange Above(double min, double max) { return {min, max, true}; }
    // [min, max]
    static constexpr ContentRange From(double min, double max) { return {min, max, false}; }

    bool Contains(double value) const {
        return std::isfinite(value) && (aboveMin ? value > min : value >= min) && value <= max;
    }
    // "above 0 and at most 100", "from 0 to 1".
    std::string Bounds() const;
    // "must be above 0 and at most 100", for a problem's message.
    std::string Describe() const { return "must be " + Bounds(); }
};

// The ranges every unit's values share, turrets, monsters and the hero alike (docs/content.md):
// rates are per second, lengths in world units (a map cell is 10).
namespace unitranges {
inline constexpr ContentRange kRate = ContentRange::Above(0.0, 100.0);
inline constexpr ContentRange kReach = ContentRange::Above(0.0, 200.0);
inline constexpr ContentRange kDamage = ContentRange::From(0.0, 1e6);
inline constexpr ContentRange kHitPoints = ContentRange::Above(0.0, 1e6);
inline constexpr ContentRange kSpeed = ContentRange::Above(0.0, 100.0);
}  // namespace unitranges

}  // namespace lk
