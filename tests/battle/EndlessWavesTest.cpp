// The endless battle's waves: which kinds come, and how count and strength grow.
#include "battle/EndlessWaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/GameManager.h"
#include "data/LevelData.h"

namespace lk {
namespace {

constexpr int kLastLevel = static_cast<int>(LevelData::kLevelCount);

EndlessWaves Source(std::uint32_t seed, EndlessRules rules = {}) {
    return EndlessWaves(rules, LevelData::level, seed);
}

std::vector<int> Kinds(const EndlessWaves& source, int from, int to) {
    std::vector<int> kinds;
    for (int w = from; w <= to; ++w)
        kinds.push_back(source.Kind(w));
    return kinds;
}

TEST(EndlessWaves, CountAndStrengthGrowByTheRulesAtWaves1_10And50) {
    const EndlessRules rules{5, 2, 0.05f, 120};
    const EndlessWaves source = Source(7, rules);
    // Card 0 at difficulty 0 and card 2 on hard: the last level's multipliers.
    for (const int mul : {GameManager::DifficultyMul(kLastLevel, 0, 0),
                          GameManager::DifficultyMul(kLastLevel, 2, 2)}) {
        SCOPED_TRACE(mul);
        // The last level's nine waves end at mul + 9; endless goes on from there.
        const struct {
            int wave, count;
            float strength;
        } cases[] = {
            {1, mul + 9 + 2, 1.0f},
            {10, mul + 9 + 20, 1.5513282f},
            {50, std::min(mul + 9 + 100, 120), 10.921333f},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(source.Count(c.wave, mul), c.count) << "wave " << c.wave;
            EXPECT_NEAR(source.Strength(c.wave), c.strength, 1e-4f) << "wave " << c.wave;
        }
    }
}

TEST(EndlessWaves, EveryWaveIsBiggerOrStrongerThanTheOneBefore) {
    const EndlessRules shipped;  // the defaults battle.json repeats
    const EndlessWaves source = Source(1, shipped);
    const int mul = GameManager::DifficultyMul(kLastLevel, 1, 1);
    EXPECT_EQ(source.Count(1, mul), mul + 9 + 1);
    for (int w = 1; w < 200; ++w) {
        SCOPED_TRACE(w);
        const int now = source.Count(w, mul);
        const int next = source.Count(w + 1, mul);
        // Up to the cap each wave brings more; past it, only strength grows.
        EXPECT_EQ(next, std::min(now + 1, shipped.maxMonstersPerWave));
        EXPECT_GT(source.Strength(w + 1), source.Strength(w));
        EXPECT_TRUE(std::isfinite(source.Strength(w)));
    }
    // Far past any tower, the factor stays finite.
    EXPECT_TRUE(std::isfinite(source.Strength(1'000'000)));
}

TEST(EndlessWaves, EachRoundPlaysTheLastRowsOnceInAnOrderTheSeedGives) {
    const EndlessWaves source = Source(42);
    std::vector<std::vector<int>> rows;
    int roundLength = 0;
    for (std::size_t r = LevelData::kLevelCount - 5; r < LevelData::kLevelCount; ++r) {
        rows.emplace_back(LevelData::level[r].begin(), LevelData::level[r].end());
        roundLength += static_cast<int>(LevelData::level[r].size());
    }
    ASSERT_EQ(source.RoundLength(), roundLength);
    std::sort(rows.begin(), rows.end());

    std::vector<std::vector<int>> orders;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::vector<int> kinds =
            Kinds(source, round * roundLength + 1, (round + 1) * roundLength);
        // Every repeated row starts with the same kind and holds it once: cut the round there.
        std::vector<std::vector<int>> played;
        for (const int kind : kinds) {
            if (kind == rows.front().front() || played.empty()) played.emplace_back();
            played.back().push_back(kind);
        }
        orders.push_back({});
        for (const auto& row : played)
            orders.back().push_back(static_cast<int>(row.size()));
        std::sort(played.begin(), played.end());
        EXPECT_EQ(played, rows);
    }
    EXPECT_NE(std::count(orders.begin(), orders.end(), orders.front()),
              static_cast<long>(orders.size()))
        << "every round came in the same order";
}

TEST(EndlessWaves, TheSameSeedGivesTheSameWavesAndAnotherSeedOthers) {
    EXPECT_EQ(Kinds(Source(5), 1, 500), Kinds(Source(5), 1, 500));
    EXPECT_NE(Kinds(Source(5), 1, 500), Kinds(Source(6), 1, 500));
    // A wave's kind does not hang on the waves asked before it.
    const EndlessWaves source = Source(5);
    EXPECT_EQ(source.Kind(321), Source(5).Kind(321));
}

}  // namespace
}  // namespace lk
