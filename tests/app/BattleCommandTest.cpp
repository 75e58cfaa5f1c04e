#include "app/BattleCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "battle/BattleContentLoader.h"
#include "battle/GameManager.h"
#include "data/ContentLoader.h"
#include "data/LevelData.h"
#include "scenes/ContentFolder.h"

namespace lk {
namespace {

std::string RunBattle(const std::vector<std::string>& args, int& status,
                      std::string* err = nullptr) {
    std::ostringstream out, errors;
    status = RunBattleCommand(args, out, errors);
    if (err) *err = errors.str();
    return out.str();
}

// What one monster of a kind pays on card 0 at difficulty 0 (factor 1): the record's gold,
// doubled by the balance scaling and halved again on death.
int GoldPaid(const Monster& kind) {
    const int scaled = static_cast<int>(std::nearbyint(1.0f * static_cast<float>(kind.goldDrop)));
    const int doubled = static_cast<int>(std::nearbyint(static_cast<float>(scaled) * 2.0f));
    return static_cast<int>(static_cast<float>(doubled) * 0.5f);
}

TEST(BattleCommand, GreedyBotWinsTheFirstLevelByTheRulesAndPlaysTheSameEveryRun) {
    const std::vector<std::string> args = {"--card",  "0",      "--difficulty", "0",
                                           "--level", "1-1",    "--seed",       "11",
                                           "--bot",   "greedy", "--json"};
    int status = -1;
    std::string err;
    const std::string first = RunBattle(args, status, &err);
    ASSERT_EQ(status, 0) << err;
    auto battle = nlohmann::json::parse(first);

    std::vector<ContentProblem> problems;
    const GameContent units = ContentLoader::LoadAll(ContentFolder(), problems);
    const BattleContent rules = BattleContentLoader::LoadFile(ContentFolder(), problems);
    ASSERT_TRUE(problems.empty());

    EXPECT_EQ(battle["result"], "victory");
    EXPECT_EQ(battle["currentLevel"], 1);
    const int mul = GameManager::DifficultyMul(1, 0, 0);
    EXPECT_EQ(battle["monsterDifficultyMul"], mul);
    // Every wave of the plan started, each with the director's count.
    const std::vector<int> plan = GameManager::WavePlan(LevelData::level[0], 1, false);
    ASSERT_EQ(battle["waveCount"], static_cast<int>(plan.size()));
    ASSERT_EQ(battle["waves"].size(), plan.size());
    int spawned = 0;
    int killGold = 0;
    for (std::size_t w = 0; w < plan.size(); ++w) {
        const auto& wave = battle["waves"][w];
        EXPECT_EQ(wave["kind"], plan[w]);
        EXPECT_EQ(wave["monsters"], mul + static_cast<int>(w) + 1);
        EXPECT_FALSE(wave["special"].get<bool>());
        spawned += wave["monsters"].get<int>();
        killGold += wave["monsters"].get<int>() *
                    GoldPaid(*units.monsters[static_cast<std::size_t>(plan[w])].monster);
    }
    // A won battle counted every monster it spawned, and paid for each.
    EXPECT_EQ(battle["kills"], spawned);
    const auto reward = GameManager::KillRewardFor(mul);
    EXPECT_EQ(battle["expGained"], spawned * reward.exp);
    EXPECT_EQ(battle["cashGained"], spawned * reward.cash);
    EXPECT_GT(battle["towerHP"].get<float>(), 0.0f);
    EXPECT_EQ(battle["towerMaxHP"].get<float>(), rules.towerHitPoints);
    EXPECT_EQ(battle["seenMonsters"], nlohmann::json::array({plan[0]}));
    EXPECT_EQ(battle["gunPartsDiscovered"], nlohmann::json(std::vector<int>(14, 0)));

    // Gold: the card's start and the kills' pay, less the placements and the damage upgrades,
    // which the greedy bot buys for its turrets in turn (the k-th of one turret costs 25 k).
    const int placed = battle["turretsPlaced"];
    const int upgrades = battle["upgrades"];
    ASSERT_GE(placed, 1);
    int upgradeGold = 0;
    for (int t = 0; t < placed; ++t) {
        const int bought = upgrades / placed + (t < upgrades % placed ? 1 : 0);
        upgradeGold += 25 * bought * (bought + 1) / 2;
    }
    EXPECT_EQ(battle["gold"].get<int>(), rules.startGoldCount[0] + killGold -
                                             placed * units.turrets[0].turret->cost - upgradeGold);

    auto again = nlohmann::json::parse(RunBattle(args, status));
    ASSERT_EQ(status, 0);
    battle.erase("wallSeconds");
    again.erase("wallSeconds");
    EXPECT_EQ(again, battle);
}

TEST(BattleCommand, GreedyBotSavesForAnotherTurretOnceItsUpgradesCostAsMuch) {
    int status = -1;
    std::string err;
    const auto battle = nlohmann::json::parse(
        RunBattle({"--card", "0", "--difficulty", "0", "--level", "1-3", "--seed", "11", "--bot",
                   "greedy", "--turrets", "0", "--json"},
                  status, &err));
    ASSERT_EQ(status, 0) << err;
    std::vector<ContentProblem> problems;
    const GameContent units = ContentLoader::LoadAll(ContentFolder(), problems);
    const BattleContent rules = BattleContentLoader::LoadFile(ContentFolder(), problems);
    ASSERT_TRUE(problems.empty());
    // The start's gold places this many; any more were paid from the kills after upgrades.
    const int fromStart = rules.startGoldCount[0] / units.turrets[0].turret->cost;
    EXPECT_GT(battle["turretsPlaced"].get<int>(), fromStart);
    EXPECT_GE(battle["upgrades"].get<int>(), 1);
}

// A battle whose options bar is switched off (the HUD hides) while the bot wants to place: the
// bot waits instead of pressing a control that cannot be pressed.
TEST(BattleCommand, TheBotNeverPressesAControlThatCannotBePressed) {
    int status = -1;
    std::string err;
    RunBattle({"--card", "0", "--difficulty", "2", "--level", "4-3", "--seed", "3948340033",
               "--bot", "greedy", "--player-level", "49", "--furthest", "2-9"},
              status, &err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "");
}

TEST(BattleCommand, TheEndlessBattleGoesOnWithBiggerWavesUntilTheTowerFalls) {
    const std::vector<std::string> args = {
        "--card", "0",      "--difficulty", "0",         "--endless", "--seed", "3",
        "--bot",  "greedy", "--turrets",    "0,1,2,3,4", "--gun",     "1",      "--json"};
    int status = -1;
    std::string err;
    const std::string first = RunBattle(args, status, &err);
    ASSERT_EQ(status, 0) << err;
    auto record = nlohmann::json::parse(first);
    EXPECT_EQ(record["endless"], true);
    EXPECT_EQ(record["level"], "5-10");
    EXPECT_EQ(record["currentLevel"], 50);
    EXPECT_EQ(record["result"], "defeat");
    EXPECT_EQ(record["advanced"], false);
    const auto& waves = record["waves"];
    const int mul = record["monsterDifficultyMul"].get<int>();
    ASSERT_GE(waves.size(), 3u) << "the bot should outlast two endless waves";
    EXPECT_EQ(record["waveCount"].get<std::size_t>(), waves.size());
    // The tower fell in the last wave that came; every one before it was survived.
    EXPECT_EQ(record["wavesSurvived"].get<std::size_t>(), waves.size() - 1);
    EXPECT_EQ(record["bestWave"], record["wavesSurvived"]);
    const auto lastRow = LevelData::level[LevelData::kLevelCount - 1];
    for (std::size_t w = 0; w < waves.size(); ++w) {
        SCOPED_TRACE(w);
        // One more than the last level's last wave, then one more each wave.
        EXPECT_EQ(waves[w]["monsters"].get<int>(),
                  mul + static_cast<int>(lastRow.size()) + static_cast<int>(w) + 1);
        EXPECT_EQ(waves[w]["special"], false);
    }
    // Defeat rewards: what the kills paid, halved.
    EXPECT_EQ(record["finalExp"].get<int>(), record["expGained"].get<int>() / 2);

    // The same seed plays the same endless battle.
    auto again = nlohmann::json::parse(RunBattle(args, status));
    record.erase("wallSeconds");
    again.erase("wallSeconds");
    EXPECT_EQ(again, record);

    // Without the flag the record says so, and a level won counts all its waves survived.
    auto level =
        nlohmann::json::parse(RunBattle({"--card", "0", "--difficulty", "0", "--level", "1-1",
                                         "--seed", "11", "--bot", "greedy", "--json"},
                                        status));
    EXPECT_EQ(level["endless"], false);
    EXPECT_EQ(level["result"], "victory");
    EXPECT_EQ(level["wavesSurvived"], level["waveCount"]);
    EXPECT_EQ(level["bestWave"], 0);
}

TEST(BattleCommand, RefusesBadArgumentsNamingThem) {
    const std::vector<std::string> level = {"--card", "0", "--difficulty", "0", "--level", "1-1"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = level;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--card", "3", "--difficulty", "0", "--level", "1-1"}, "'3'"},
        {{"--card", "0", "--difficulty", "x", "--level", "1-1"}, "'x'"},
        {{"--card", "0", "--difficulty", "0", "--level", "6-1"}, "'6-1'"},
        {{"--card", "0", "--difficulty", "0", "--level", "1-0"}, "'1-0'"},
        {{"--card", "0", "--difficulty", "0"}, "--level is missing"},
        {{"--difficulty", "0", "--level", "1-1"}, "--card is missing"},
        {with({"--seed", "-1"}), "'-1'"},
        {with({"--bot", "smart"}), "'smart'"},
        {with({"--turrets", "0,,1"}), "'0,,1'"},
        {with({"--turrets", "1,1"}), "'1,1'"},
        {with({"--turrets", "0,1,2,3,4,5"}), "'0,1,2,3,4,5'"},
        {with({"--turrets", "99"}), "turret 99"},
        {with({"--gun", "4"}), "'4'"},
        {with({"--player-level", "0"}), "'0'"},
        {with({"--fast"}), "'--fast'"},
        {with({"--gun"}), "--gun needs a value"},
        {with({"--endless"}), "--endless plays level 5-10"},
    };
    for (const auto& c : cases) {
        int status = -1;
        std::string err;
        RunBattle(c.args, status, &err);
        EXPECT_EQ(status, 2) << c.fragment;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
        EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace lk
