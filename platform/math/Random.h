#pragma once

#include <cstdint>

namespace lk {

// The one shared generator of the game. Our own generator and our own mapping to ranges, so
// that a seed gives the same numbers with every compiler and standard library.
//   Range(int a, int b):   a <= n < b   (the upper bound is excluded; b <= a gives a)
//   Range(float a, float b): a <= f <= b (both ends included)
class Random {
  public:
    struct State {
        std::uint32_t s[4];
        bool operator==(const State&) const = default;
    };

    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    static std::uint32_t NextUInt();

    static State state() { return state_; }
    static void SetState(State s) { state_ = s; }

  private:
    static State state_;
};

}  // namespace lk
