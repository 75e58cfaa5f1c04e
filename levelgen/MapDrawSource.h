#pragma once

namespace lk {

// Where the map generator's random numbers come from when something other than the shared
// generator should decide them (tests force dead ends and resets with a script).
class MapDrawSource {
  public:
    virtual ~MapDrawSource() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    virtual float value() = 0;  // [0, 1], both ends included
};

}  // namespace lk
