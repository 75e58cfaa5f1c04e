/*
 * Checks the plain rules behind the waves and the loading of the battle content, without running a
 * battle. The first cases pass a level row, difficulty and card to GameManager's static functions
 * and compare the multiplier, the wave plan and the pay for a kill. The others give JSON to the
 * content loader, which reports faults in a list the caller owns, so the checks look at that list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/BattleContentLoader.h"
#include "battle/GameManager.h"
#include "data/LevelData.h"

namespace lk {
namespace {

struct LevelCase {
    int mainLevel, subLevel, difficulty, card;
    int expectedMul;
    std::vector<int> expectedPlan;
};

// 1-3 appears twice to show that hard doubles the ordinary entries but leaves the closing 8
// single. 1-2 has no special entry at all.
TEST(WaveRules, LevelsGiveTheirMultiplierAndPlan) {
    const LevelCase cases[] = {
        {1, 1, 0, 0, 4, {0}},
        {1, 3, 1, 0, 9, {0, 1, 8}},
        {1, 3, 2, 2, 17, {0, 0, 1, 1, 8}},
        {1, 2, 2, 0, 13, {0, 0, 1, 1}},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainLevel) + "-" + std::to_string(c.subLevel) + " d" +
                     std::to_string(c.difficulty) + " c" + std::to_string(c.card));
        // Levels run on across main levels, ten to each: 1-3 is 3 and 2-1 is 11.
        const int currentLevel = c.subLevel + c.mainLevel * 10 - 10;
        const auto row = LevelData::RowIndex(c.mainLevel, c.subLevel);
        ASSERT_TRUE(row);
        EXPECT_EQ(GameManager::DifficultyMul(currentLevel, c.difficulty, c.card), c.expectedMul);
        EXPECT_EQ(GameManager::WavePlan(LevelData::level[*row], currentLevel, c.difficulty == 2),
                  c.expectedPlan);
    }
}

// The table is indexed from zero, so row 10 holds level 11.
TEST(WaveRules, HardDoublesEveryWaveButTheSpecialOne) {
    // Level 2-1 (11) has no special wave; 2-2 (12) ends in one.
    EXPECT_EQ(GameManager::WavePlan(LevelData::level[10], 11, true),
              (std::vector<int>{3, 3, 4, 4, 5, 5, 6, 6}));
    EXPECT_EQ(GameManager::WavePlan(LevelData::level[11], 12, true),
              (std::vector<int>{3, 3, 4, 4, 5, 5, 6, 6, 11}));
}

// Experience fits 50 plus half the multiplier: 4 gives 52, 10 gives 55, and 25 gives 62.5, which
// rounds to 62.
TEST(WaveRules, KillRewardsFollowTheMultiplier) {
    struct Case {
        int mul, exp, cash;
    };
    // 5 and 25 sit on exact halves in single precision: 52.4999.. and 62.5 (to the even 62).
    for (const Case c : {Case{4, 52, 13}, Case{5, 52, 13}, Case{10, 55, 14}, Case{25, 62, 15}}) {
        SCOPED_TRACE(c.mul);
        const auto reward = GameManager::KillRewardFor(c.mul);
        EXPECT_EQ(reward.exp, c.exp);
        EXPECT_EQ(reward.cash, c.cash);
    }
}

TEST(BattleContent, ShippedFileLoadsClean) {
    const char* dir = std::getenv("LANEKEEP_CONTENT_DIR");
    // The directory must come from the environment. Without it the case fails here instead of
    // passing unchecked.
    ASSERT_NE(dir, nullptr);
    std::vector<ContentProblem> problems;
    const BattleContent content = BattleContentLoader::LoadFile(dir, problems);
    for (const auto& p : problems)
        ADD_FAILURE() << p.ToString();
    EXPECT_EQ(content.startGoldCount.size(), BattleContentLoader::kCardCount);
    EXPECT_GT(content.timeUntilNextWave, 0.0f);
}

TEST(BattleContent, ProblemsNameTheField) {
    // The valid fields shared by the cases, without braces and without startGoldCount,
    // ropePointCount and the menu clip, so that a case can supply those itself, right or wrong.
    const std::string good =
        R"("timeUntilNextWave": 10, "spawnTimeInterval": 1, "timelineMaxValue": 100,
           "towerHitPoints": 100, "barrierDamagePerTick": 3, "healthBarSeconds": 5,
           "poisonIcon": "a", "freezeIcon": "b", "instantDeathIcon": "c", "ropePrice": 100,
           "ropePointSpacing": 0.25, "ropeLineWidth": 0.1, "ropeSettleSeconds": 5,
           "gaugeSound": "g", "gaugeSoundSeconds": 2)";
    const std::string menuClip = R"("pauseMenuAnimationSeconds": 0.3, )";
    const std::string points = R"("ropePointCount": 35, )" + menuClip;
    // Each text has one fault, paired with the field to be named: a list of the wrong length by
    // its name, a bad element with its index, an unknown key as it was written, a nested field
    // after its parent and a dot. The spawnTimeInterval case cuts the first two fields off the
    // shared text so that the key does not appear twice.
    const std::string cases[][2] = {
        {"{\"startGoldCount\": [1, 2], " + points + good + "}", "startGoldCount"},
        {"{\"startGoldCount\": [1, -2, 3], " + points + good + "}", "startGoldCount[1]"},
        {"{\"startGoldCount\": [1, 2, 3], \"spawnTimeInterval\": 0, " + points +
             good.substr(good.find("\"timelineMaxValue\"")) + ", \"timeUntilNextWave\": 10}",
         "spawnTimeInterval"},
        {"{\"startGoldCount\": [1, 2, 3], \"towerHitPonts\": 5, " + points + good + "}",
         "towerHitPonts"},
        // A chain without both anchored ends cannot hang.
        {"{\"startGoldCount\": [1, 2, 3], \"ropePointCount\": 1, " + menuClip + good + "}",
         "ropePointCount"},
        {"{\"startGoldCount\": [1, 2, 3], \"ropePointCount\": 35, "
         "\"pauseMenuAnimationSeconds\": 0, " +
             good + "}",
         "pauseMenuAnimationSeconds"},
        // Endless waves that did not grow would never end.
        {"{\"startGoldCount\": [1, 2, 3], " + points + good +
             R"(, "endless": {"rows": 5, "countPerWave": 0, "strengthPerWave": 0.06,
                "maxMonstersPerWave": 200}})",
         "endless.countPerWave"},
        {"{\"startGoldCount\": [1, 2, 3], " + points + good +
             R"(, "endless": {"rows": 5, "countPerWave": 1, "strengthPerWave": 0.06,
                "maxMonstersPerWave": 200, "wave": 3}})",
         "endless.wave"},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        std::vector<ContentProblem> problems;
        BattleContentLoader::Load(text, problems);
        // Exactly one problem: a single fault must not bring further reports with it.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].file, "battle.json");
        EXPECT_EQ(problems[0].field, field);
    }
    std::vector<ContentProblem> problems;
    // Text that cannot be parsed ends in a reported problem as well, here recognised by its
    // message.
    BattleContentLoader::Load("{not json", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("not valid JSON"), std::string::npos);
}

}  // namespace
}  // namespace lk
