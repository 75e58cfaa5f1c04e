// lanekeep career: the career bot plays battles in a row through the menu's controls, on a
// profile that the menu saves.
#include "app/CareerCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CareerNotes.h"
#include "data/PlayerData.h"
#include "data/SaveSystem.h"
#include "meta/MainMenu.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using Json = nlohmann::json;

struct CareerRun {
    int status = -1;
    std::vector<Json> battles;
    Json summary;
    std::string err;
};

CareerRun Career(std::vector<std::string> args) {
    args.push_back("--json");
    std::ostringstream out, err;
    CareerRun run;
    run.status = RunCareerCommand(args, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        Json j = Json::parse(line);
        if (j.contains("summary")) {
            run.summary = j["summary"];
        } else {
            run.battles.push_back(j);
        }
    }
    return run;
}

PlayerData SavedProfile(const std::filesystem::path& folder) {
    ResetAllStatics();
    SaveSystem::UseFolder(folder);
    const auto data = SaveSystem::LoadInfo();
    ResetAllStatics();
    EXPECT_TRUE(data.has_value());
    return data.value_or(PlayerData{});
}

const BattleSceneContent& Content() {
    static const BattleSceneContent content = [] {
        std::string error;
        auto loaded = BattleSceneContent::Load(ContentFolder(), error);
        EXPECT_TRUE(loaded) << error;
        return std::move(*loaded);
    }();
    return content;
}

int TurretIndex(const std::string& name) {
    const auto& turrets = Content().units.turrets;
    for (std::size_t i = 0; i < turrets.size(); ++i) {
        if (turrets[i].turret->name == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no turret " << name;
    return 0;
}

int StatIndex(const std::string& name) {
    static const std::vector<std::string> names = {"attackSpeed",  "attackRange",  "attackDamage",
                                                   "atkSpeedRate", "atkRangeRate", "atkDamageRate"};
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Follows the cash through the menu actions and the winnings, battle after battle: what the
// menu spent (turret prices, upgrades at the price their count gives) and what each battle won
// must be what the next line's cash says. Returns the upgrades bought per turret and value.
std::map<std::pair<int, int>, int> FollowCash(int cash, const std::vector<Json>& battles,
                                              std::map<std::pair<int, int>, int> upgrades = {}) {
    for (const Json& b : battles) {
        SCOPED_TRACE(b.dump());
        for (const Json& action : b["purchases"]) {
            std::istringstream words(action.get<std::string>());
            std::string verb;
            words >> verb;
            std::string rest;
            std::getline(words, rest);
            rest.erase(0, 1);
            if (verb == "buy") {
                cash -= Content().units.turrets[TurretIndex(rest)].turret->purchasePrice;
            } else if (verb == "upgrade") {
                const std::size_t space = rest.rfind(' ');
                const int stat = StatIndex(rest.substr(space + 1));
                int& bought = upgrades[{TurretIndex(rest.substr(0, space)), stat}];
                cash -= MainMenu::UpgradePrice(stat, bought++);
            }
        }
        EXPECT_GE(cash, 0) << "the menu spent cash it did not have";
        cash += b["finalCash"].get<int>();
        EXPECT_EQ(b["cash"], cash);
    }
    return upgrades;
}

// Player level from the experience won in all, by the rule 50 × L × (L − 1) for level L.
int LevelFor(long long exp) {
    int level = 1;
    while (50LL * (level + 1) * level <= exp)
        ++level;
    return level;
}

std::string NextLevel(const Json& battle) {
    const std::string level = battle["level"];
    if (battle["result"] != "victory") return level;
    const int m = std::stoi(level.substr(0, level.find('-')));
    const int s = std::stoi(level.substr(level.find('-') + 1));
    return s == 10 ? std::to_string(m + 1) + "-1" : std::to_string(m) + "-" + std::to_string(s + 1);
}

TEST(CareerCommandTest, TheMenuSpendsWhatTheBattlesWinAndASecondRunGoesOnFromTheSave) {
    test::TempDir dir;
    const CareerRun first =
        Career({"--data-dir", dir.path().string(), "--battles", "3", "--seed", "5"});
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.battles.size(), 3u);
    const Json& opening = first.battles.front();
    EXPECT_EQ(opening["purchases"][0], "buy Twin Blaster");
    EXPECT_EQ(opening["level"], "1-1");

    // What was equipped in the menu stood in the battle.
    for (const Json& b : first.battles) {
        SCOPED_TRACE(b.dump());
        ASSERT_FALSE(b["placed"].empty());
        for (const Json& placed : b["placed"])
            EXPECT_NE(std::find(b["equipped"].begin(), b["equipped"].end(), placed),
                      b["equipped"].end());
    }

    // Cash: a fresh profile's 500, then the menu's spending and the battles' winnings.
    const auto upgrades = FollowCash(500, first.battles);
    long long exp = 0;
    for (const Json& b : first.battles) {
        exp += b["finalExp"].get<long long>();
        EXPECT_EQ(b["playerLevel"], LevelFor(exp)) << b.dump();
    }

    // The save file holds what the menu did: the cash, the turrets, the upgrades' values.
    const PlayerData saved = SavedProfile(dir.path());
    EXPECT_EQ(saved.playerCash, first.battles.back()["cash"].get<int>());
    EXPECT_EQ(saved.playerLVL, first.battles.back()["playerLevel"].get<int>());
    std::vector<std::int32_t> owned;
    for (const Json& name : first.battles.back()["owned"])
        owned.push_back(TurretIndex(name));
    EXPECT_EQ(saved.ownedTurrets, owned);
    for (const auto& [key, count] : upgrades) {
        const auto [turret, stat] = key;
        const Turret& base = *Content().units.turrets[static_cast<std::size_t>(turret)].turret;
        const std::vector<float>* values[] = {&saved.attackSpeeds,     &saved.attackRanges,
                                              &saved.attackDamages,    &saved.attackSpeedRates,
                                              &saved.attackRangeRates, &saved.attackDamageRates};
        const float from[] = {base.baseAttackSpeed,  base.baseAttackRange,  base.baseAttackDamage,
                              base.baseAtkSpeedRate, base.baseAtkRangeRate, base.baseAtkDamageRate};
        const float step = MainMenu::kUpgradeSteps[static_cast<std::size_t>(stat)];
        ASSERT_GT(values[stat]->size(), static_cast<std::size_t>(turret));
        // Two decimals kept per upgrade: a count within one of the purchases.
        EXPECT_NEAR((*values[stat])[static_cast<std::size_t>(turret)] - from[stat], count * step,
                    step + 0.01f)
            << base.name << " value " << stat;
    }

    // A second run goes on from the saved profile: the next level, the same cash.
    const CareerRun second =
        Career({"--data-dir", dir.path().string(), "--battles", "1", "--seed", "6"});
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.battles.size(), 1u);
    EXPECT_EQ(second.battles[0]["level"], NextLevel(first.battles.back()));
    FollowCash(first.battles.back()["cash"].get<int>(), second.battles, upgrades);
    EXPECT_EQ(second.summary["battles"], 1);
}

// With videos the bot takes the day's offers through the stand-in host: the shop's videos until
// the day's quota refuses one, the gift (its pay in the gift's range), the results' bonus (the
// battle's winnings once more); a second battle the same day finds the shop's quota spent.
TEST(CareerCommandTest, WithVideosTheDaysOffersArePaidOnceEach) {
    test::TempDir dir;
    const CareerRun run =
        Career({"--data-dir", dir.path().string(), "--battles", "2", "--seed", "3", "--videos"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.battles.size(), 2u);
    const auto count = [](const Json& battle, const std::string& prefix) {
        int n = 0;
        for (const Json& v : battle["videos"])
            n += v.get<std::string>().rfind(prefix, 0) == 0;
        return n;
    };
    const Json& first = run.battles[0];
    EXPECT_EQ(count(first, "shop video +1500"), 5) << first["videos"].dump();
    ASSERT_EQ(count(first, "gift +"), 1) << first["videos"].dump();
    for (const Json& v : first["videos"]) {
        const std::string text = v.get<std::string>();
        if (text.rfind("gift +", 0) != 0) continue;
        const int gift = std::stoi(text.substr(6));
        EXPECT_GE(gift, 500);
        EXPECT_LE(gift, 2000);
    }
    for (const Json& b : run.battles) {
        if (b["result"] == "victory" && b["finalCash"].get<int>() > 0) {
            EXPECT_EQ(count(b, "results bonus +" + std::to_string(b["finalCash"].get<int>())), 1)
                << b.dump();
        }
    }
    EXPECT_EQ(count(run.battles[1], "shop video"), 0) << "the day's shop videos were spent";
    EXPECT_EQ(count(run.battles[1], "gift"), 0) << "the gift waits for its cool-down";
}

TEST(CareerCommandTest, BadArgumentsAndDamagedNotesAreRefusedWithoutLosingAnything) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"--seed", "1"}, "--battles K, --until C-D-M-S"},
        {{"--battles", "0"}, "--battles"},
        {{"--until", "3-0-1-1"}, "is not C-D-M-S"},
        {{"--until", "0-0-6-1"}, "is not C-D-M-S"},
        {{"--until", "1-2-5-10"}, "card 1 on difficulty 1 only"},
        {{"--battles", "1", "--fast"}, "--fast"},
    };
    for (const Case& c : cases) {
        const CareerRun run = Career(c.args);
        EXPECT_EQ(run.status, 2) << c.said;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_TRUE(run.battles.empty());
    }

    test::TempDir dir;
    {
        std::ofstream notes(dir / CareerNotes::kFile);
        notes << "{\"cleared\": [[0,";
    }
    const CareerRun run = Career({"--data-dir", dir.path().string(), "--battles", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot be read"), std::string::npos) << run.err;
    std::ifstream kept(dir / CareerNotes::kFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"cleared\": [[0,");
    EXPECT_FALSE(std::filesystem::exists(dir / "player.save"));
}

}  // namespace
}  // namespace lk
