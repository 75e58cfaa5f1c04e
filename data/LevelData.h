#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace lk {

// The wave plan of every card: for each of the 50 levels, the monster kind of each wave.
// Constant data, ready before any code runs and never written.
class LevelData {
  public:
    static constexpr int kMainLevels = 5;
    static constexpr int kSubLevels = 10;
    static constexpr std::size_t kLevelCount = kMainLevels * kSubLevels;
    // Entries index the battle's monster list, which must hold at least this many kinds.
    static constexpr int kMonsterKinds = 24;

    static const std::array<std::span<const int>, kLevelCount> level;

    // Row of main level 1..5, sub-level 1..10; nothing for a level outside the card.
    static std::optional<std::size_t> RowIndex(int mainLevel, int subLevel);
    // Levels whose number is a multiple of 3 end in a special wave whose special monster is the
    // row's last entry.
    static bool EndsInSpecialWave(std::size_t row);
};

}  // namespace lk
