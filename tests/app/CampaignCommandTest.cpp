/*
 * Plays short campaigns through RunCampaignCommand inside the test process and checks the JSON
 * line printed for each battle: its pay, its marks and the level that follows. The pay and marks
 * are worked out again with GameManager's own functions from the raw values in the same line. Wins
 * outlive a run only through the data folder, so the first test plays a campaign there, reads the
 * saved list, and then plays a won level again, in that order. Bad arguments must end with status
 * 2, the culprit named and the usage shown.
 */
#include "app/CampaignCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/BattleCommand.h"
#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "data/GameDataManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace lk {
namespace {

using Json = nlohmann::json;
using Tool = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

// One parsed object per line printed. A failed status is recorded without stopping, since a fatal
// assertion cannot be used in a function that returns a value; callers therefore check the size
// before they index.
std::vector<Json> Lines(Tool tool, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = tool(args, out, err);
    EXPECT_EQ(status, 0) << err.str();
    std::vector<Json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

// The results' keys against the rules: the rewards scaled by difficulty and card, halved on a
// defeat or a repeated win; the marks by the tower's health share.
void ExpectSettledByTheRules(const Json& b) {
    SCOPED_TRACE(b.dump());
    const bool defeat = b["result"] == "defeat";
    // A defeat must come with wonBefore false, so only one of the two reasons for halving applies
    // to a battle.
    if (defeat) {
        EXPECT_FALSE(b["wonBefore"].get<bool>());
    }
    const auto w = GameManager::FinalRewards(b["expGained"], b["cashGained"], b["difficulty"],
                                             b["card"], defeat || b["wonBefore"].get<bool>());
    EXPECT_EQ(b["finalExp"], w.exp);
    EXPECT_EQ(b["finalCash"], w.cash);
    // Both values are read as floats so that the share keeps its fraction: 50 of 100 is 0.5, where
    // whole numbers would give 0.
    const float share = b["towerHP"].get<float>() / b["towerMaxHP"].get<float>();
    EXPECT_EQ(b["marks"], GameManager::MarkCount(share));
}

// Reads the list a finished run saved in the folder, then goes back to the memory store so that
// later tests do not work on this folder.
std::vector<std::string> WonLevels(const std::filesystem::path& dir) {
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    auto won = GameDataManager::GetListString(GameUtlits::kLevelDataKey);
    PlayerPrefs::UseMemoryStore();
    return won;
}

TEST(CampaignCommand, NextLevelThroughTheLoaderAndWonLevelsKeptInTheDataFolder) {
    const test::TempDir dir;
    const auto campaign =
        Lines(RunCampaignCommand,
              {"--card", "0", "--difficulty", "0", "--from", "1-1", "--levels", "2", "--seed", "11",
               "--bot", "greedy", "--data-dir", dir.path().string(), "--json"});
    ASSERT_EQ(campaign.size(), 2u);
    const Json& first = campaign[0];
    EXPECT_EQ(first["level"], "1-1");
    // Stops the test on a defeat, because the next level, the saved win and the half pay below all
    // depend on this victory.
    ASSERT_EQ(first["result"], "victory");
    EXPECT_FALSE(first["wonBefore"].get<bool>());
    EXPECT_TRUE(first["advanced"].get<bool>());
    EXPECT_EQ(first["next"], "1-2");
    // The second battle is the one the next-level button loaded.
    EXPECT_EQ(campaign[1]["level"], "1-2");
    EXPECT_EQ(campaign[1]["currentLevel"], 2);
    for (const Json& b : campaign)
        ExpectSettledByTheRules(b);
    const auto won = WonLevels(dir.path());
    // The entry joins card 0, difficulty 0 and level 1-1 with slashes.
    EXPECT_NE(std::find(won.begin(), won.end(), "0/0/1/1"), won.end());

    // A later run of the program finds the win: the same level now pays half.
    const auto again = Lines(RunBattleCommand,
                             {"--card", "0", "--difficulty", "0", "--level", "1-1", "--seed", "11",
                              "--bot", "greedy", "--data-dir", dir.path().string(), "--json"});
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]["wonBefore"].get<bool>());
    // Seed and bot are those of the first win, so the battle earns the same before halving. The
    // division drops a half: 75 would become 37.
    EXPECT_EQ(again[0]["finalExp"], first["finalExp"].get<int>() / 2);
    ExpectSettledByTheRules(again[0]);
}

TEST(CampaignCommand, LostLevelIsReplayedWithTheRestartButton) {
    // The hero alone cannot hold the last level of the hardest card.
    const auto campaign =
        Lines(RunCampaignCommand, {"--card", "2", "--difficulty", "2", "--from", "5-9", "--levels",
                                   "2", "--seed", "5", "--bot", "idle", "--json"});
    ASSERT_EQ(campaign.size(), 2u);
    // The second line shows the restart: it is again 5-9, and its own defeat again leaves 5-9 as
    // next.
    for (const Json& b : campaign) {
        EXPECT_EQ(b["level"], "5-9");
        EXPECT_EQ(b["result"], "defeat");
        EXPECT_EQ(b["next"], "5-9");
        ExpectSettledByTheRules(b);
    }
}

TEST(CampaignCommand, DefeatAfterAWinDoesNotReportAnAdvance) {
    // The hero alone wins the first levels of the easiest card and then falls at 1-5; the
    // wins before it leave the card's change flag set.
    const auto campaign =
        Lines(RunCampaignCommand, {"--card", "0", "--difficulty", "0", "--from", "1-1", "--levels",
                                   "5", "--seed", "3", "--bot", "idle", "--json"});
    ASSERT_EQ(campaign.size(), 5u);
    bool defeatAfterWin = false;
    for (std::size_t i = 0; i < campaign.size(); ++i) {
        const Json& b = campaign[i];
        SCOPED_TRACE(b.dump());
        // Whether the campaign moved on is judged from the two level names, independently of the
        // advanced key it is compared with.
        const bool moved = b["next"] != b["level"];
        EXPECT_EQ(b["advanced"].get<bool>(), moved);
        if (b["result"] == "defeat") {
            EXPECT_FALSE(moved);
            if (i > 0 && campaign[i - 1]["result"] == "victory") defeatAfterWin = true;
        }
    }
    // Without a defeat right after a win the loop would pass without having met the case this test
    // is for.
    EXPECT_TRUE(defeatAfterWin) << "the seed no longer gives a defeat after a win";
}

TEST(CampaignCommand, RefusesBadArgumentsNamingThem) {
    const std::vector<std::string> base = {"--card", "0", "--difficulty", "0", "--from", "1-1"};
    const struct {
        std::vector<std::string> extra;
        const char* fragment;
    } cases[] = {
        {{}, "--levels is missing"},
        {{"--levels", "0"}, "'0'"},
        {{"--levels", "2", "--from", "1-11"}, "'1-11'"},
        {{"--levels", "2", "--bot", "smart"}, "'smart'"},
        {{"--levels", "2", "extra"}, "'extra'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = base;
        // Extras go after the complete base, so the case with 1-11 gives --from twice, and the
        // second value must be checked although the first was good.
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunCampaignCommand(args, out, err), 2) << c.fragment;
        EXPECT_NE(err.str().find(c.fragment), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
}

}  // namespace
}  // namespace lk
