#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "battle/EndlessRules.h"

namespace lk {

// The waves of the endless battle: they go on from the level table's last rows without end,
// each wave bringing more and stronger monsters than the one before.
//
// The waves come in rounds. A round plays each of the repeated rows once, its entries in order
// and every entry as an ordinary wave (no special monster), the rows in an order drawn anew for
// each round from the seed. A wave's kind is a function of the seed and the wave number alone,
// so the plan does not shift with the other draws of the battle (spawn points, gun parts).
class EndlessWaves {
  public:
    // `rows` is the whole level table; the rules' last rows of it repeat.
    EndlessWaves(const EndlessRules& rules, std::span<const std::span<const int>> rows,
                 std::uint32_t seed);

    // Monster kind of wave `wave` (from 1).
    int Kind(int wave) const;
    // Monsters of wave `wave`: one more per wave (countPerWave) than the table's last level
    // brings in its last wave, up to the rules' maximum.
    int Count(int wave, int monsterDifficultyMul) const;
    // Factor on hit points and attack damage: 1 at wave 1.
    float Strength(int wave) const;

    // Waves in one round (the repeated rows' entries together).
    int RoundLength() const { return roundLength_; }

  private:
    // The repeated rows' order in round `round`.
    std::vector<std::size_t> RowOrder(std::uint64_t round) const;

    EndlessRules rules_;
    std::vector<std::vector<int>> rows_;
    int roundLength_ = 0;
    int lastLevelWaves_ = 0;  // waves of the table's last level
    std::uint32_t seed_ = 0;
};

}  // namespace lk
