/*
 * Checks the table of monster kinds per level, and the mapping of main levels 1 to 5 and sub
 * levels 1 to 10 onto its rows, by sample rows, by limits that every row must keep and by the
 * edges of the valid range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/LevelData.h"

namespace lk {
namespace {

std::vector<int> Row(int mainLevel, int subLevel) {
    const auto index = LevelData::RowIndex(mainLevel, subLevel);
    if (!index) return {};
    const auto row = LevelData::level[*index];
    return {row.begin(), row.end()};
}

TEST(LevelData, SpotRowsMatchTheWavePlan) {
    EXPECT_EQ(Row(1, 1), std::vector<int>{0});
    EXPECT_EQ(Row(1, 3), (std::vector<int>{0, 1, 8}));
    EXPECT_EQ(Row(2, 7), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(Row(4, 3), (std::vector<int>{10, 11, 12, 13, 14, 15, 18}));
    EXPECT_EQ(Row(5, 8), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 23}));
    EXPECT_EQ(Row(5, 10), (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23}));
}

// The argument is the zero-based row index: 2 and 47 are the 3rd and 48th levels, both divisible
// by three, while 49 is the 50th.
TEST(LevelData, SpecialWavesEndEveryThirdLevel) {
    EXPECT_TRUE(LevelData::EndsInSpecialWave(2));
    EXPECT_TRUE(LevelData::EndsInSpecialWave(47));
    EXPECT_FALSE(LevelData::EndsInSpecialWave(49));
    EXPECT_FALSE(LevelData::EndsInSpecialWave(0));
}

TEST(LevelData, EveryRowIsAPlayableLevel) {
    for (std::size_t r = 0; r < LevelData::kLevelCount; ++r) {
        const auto row = LevelData::level[r];
        EXPECT_GE(row.size(), r == 0 ? 1u : 2u) << r;
        EXPECT_LE(row.size(), 9u) << r;
        for (const int kind : row) {
            EXPECT_GE(kind, 0) << r;
            EXPECT_LT(kind, LevelData::kMonsterKinds) << r;
        }
    }
}

TEST(LevelData, LevelsOutsideTheCardHaveNoRow) {
    EXPECT_EQ(LevelData::RowIndex(1, 1), 0u);
    EXPECT_EQ(LevelData::RowIndex(5, 10), 49u);
    // Sub level 11 must be refused, not run on into the row of 2-1.
    for (const auto& [m, s] : {std::pair{0, 1}, {6, 1}, {1, 0}, {1, 11}, {-1, 5}}) {
        EXPECT_FALSE(LevelData::RowIndex(m, s)) << m << "-" << s;
    }
}

}  // namespace
}  // namespace lk
