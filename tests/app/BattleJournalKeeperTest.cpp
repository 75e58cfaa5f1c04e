// The journal the game keeps of its own battles: a battle started from the menu ends up in the
// data folder's replays, and played again from there it gives the record it closed with; the
// replays folder keeps the newest of the program's files and never touches the player's.
#include "app/BattleJournalKeeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/ReplayCommand.h"
#include "app/ScriptCommand.h"
#include "journal/Journal.h"
#include "support/TempDir.h"

namespace lk {
namespace {

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(BattleJournalKeeper, MenuBattleReplaysToItsRecordFromTheReplaysFolder) {
    const test::TempDir dir;
    std::ifstream file(std::filesystem::path(std::getenv("LANEKEEP_CONTENT_DIR")) /
                       "headless-replay.script");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::istringstream script(text);
    std::ostringstream out, err;
    ASSERT_EQ(RunScriptCommand({"--data-dir", dir.path().string(), "--no-tutorial", "-"}, script,
                               out, err),
              0)
        << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / BattleJournalKeeper::kFileName));
    const auto replays = Files(dir / BattleJournalKeeper::kReplaysFolder);
    ASSERT_EQ(replays.size(), 1u);
    std::ostringstream replayOut, replayErr;
    EXPECT_EQ(
        RunReplayCommand({replays.front().string(), "--verify", "--json"}, replayOut, replayErr), 0)
        << replayErr.str();
    const auto record = nlohmann::json::parse(replayOut.str());
    EXPECT_EQ(record["result"], "victory");
    EXPECT_EQ(record["level"], "1-1");
}

struct Script {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string err;
    std::vector<nlohmann::json> Of(const std::string& kind) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events)
            if (e["event"] == kind) found.push_back(e);
        return found;
    }
};

Script RunScript(const std::filesystem::path& data, const std::string& text) {
    std::istringstream in(text);
    std::ostringstream out, err;
    Script run;
    run.status = RunScriptCommand(
        {"--data-dir", data.string(), "--no-tutorial", "--lang", "en", "-"}, in, out, err);
    run.err = err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

// The menu's way into 1-1 with the shop's first turret, then some seconds of the battle: the
// program stops there, the battle unfinished.
const char* const kCutBattle = R"(wait 1
press MenuCanvas/Lobby/ShopButton
wait 0.5
press MenuCanvas/Shop/List/Viewport/Content/Entry0
wait 0.7
call MainMenu.PurchaseTurret
wait 0.5
press MenuCanvas/Shop/BackButton
wait 0.5
press MenuCanvas/Lobby/EquipmentButton
wait 0.5
press MenuCanvas/Equipment/TurretsPage/Equipment/EquipButton
wait 0.6
press MenuCanvas/Equipment/BackButton
wait 0.5
press MenuCanvas/Lobby/PlayButton
wait 0.5
press MenuCanvas/Selection/Cards/Card0
wait 0.5
press MenuCanvas/Selection/StartButton
wait 8
)";

std::string Text(const nlohmann::json& dump, const std::string& path) {
    for (const auto& c : dump["controls"])
        if (c["path"] == path) return c.value("text", "");
    return "(not shown)";
}

int Cash(const Script& run) {
    return run.Of("dump").back()["profile"]["cash"].get<int>();
}

// A video watched in the battle pays when the host answers, between two frames: the replay must
// hear the answer at the same frame, or its gold (and all the bot did with it) differs. The next
// level, begun from the results through the loading screen, follows scenes the replay never ran:
// its battle must not depend on them.
TEST(BattleJournalKeeper, BattlesWithAVideoAndFromTheResultsReplayToTheirRecords) {
    const test::TempDir dir;
    const Script run =
        RunScript(dir.path(), std::string(kCutBattle) + R"(press HudCanvas/VideoButton
wait 0.5
press HudCanvas/VideoMenu/WatchButton
wait 0.5
dump
bot greedy
wait 1
press HudCanvas/EndScreen/Buttons/Continue
wait 4
bot greedy
)");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto replays = Files(dir / BattleJournalKeeper::kReplaysFolder);
    ASSERT_EQ(replays.size(), 2u);
    for (const auto& replay : replays) {
        std::ostringstream out, err;
        EXPECT_EQ(RunReplayCommand({replay.string(), "--verify"}, out, err), 0)
            << replay << ": " << err.str();
    }
}

TEST(BattleJournalKeeper, MenuOffersACutBattleBackWhichGoesOnAndPaysOnce) {
    const test::TempDir dir;
    const Script cut = RunScript(dir.path(), std::string(kCutBattle) + "dump\n");
    ASSERT_EQ(cut.status, 0) << cut.err;
    ASSERT_TRUE(std::filesystem::exists(dir / BattleJournalKeeper::kFileName));
    const auto others = dir / "others";
    std::filesystem::copy(dir.path(), others);
    const auto foreign = dir / "foreign";
    std::filesystem::copy(dir.path(), foreign);

    const Script resumed = RunScript(dir.path(), R"(wait 1
dump
press MenuCanvas/ResumeOffer/Panel/YesButton
frames 2
dump
press HudCanvas/PauseMenu/Resume
bot greedy
press HudCanvas/EndScreen/Buttons/Menu
wait 2
dump
)");
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const auto dumps = resumed.Of("dump");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(Text(dumps[0], "MenuCanvas/ResumeOffer/Panel/Question"),
              "A battle was cut short: card 1, level 1-1, Easy. Go on with it where it stopped?");
    // Handed over paused, the pause menu open.
    EXPECT_EQ(dumps[1]["scene"]["name"], "GenTest");
    EXPECT_EQ(dumps[1]["timeScale"], 0.0);
    EXPECT_NE(Text(dumps[1], "HudCanvas/PauseMenu/Resume/Label"), "(not shown)");
    ASSERT_EQ(resumed.Of("battle").size(), 1u);
    EXPECT_EQ(resumed.Of("battle")[0]["victory"], true);
    // The cut run paid nothing; the resumed battle's results are the only ones.
    EXPECT_EQ(Cash(resumed), Cash(cut) + resumed.Of("battle")[0]["cash"].get<int>());
    const Script again = RunScript(dir.path(), "wait 1\ndump\n");
    EXPECT_EQ(Cash(again), Cash(resumed));
    EXPECT_EQ(Text(again.Of("dump")[0], "MenuCanvas/ResumeOffer/Panel/Question"), "(not shown)");

    // The resumed battle's journal, start to end, plays again to its record.
    const auto replays = Files(dir / BattleJournalKeeper::kReplaysFolder);
    ASSERT_EQ(replays.size(), 1u);
    std::ostringstream out, err;
    EXPECT_EQ(RunReplayCommand({replays.front().string(), "--verify"}, out, err), 0) << err.str();

    // Declined: the battle goes to the replays as abandoned, and the menu stays.
    const Script declined =
        RunScript(others, "wait 1\npress MenuCanvas/ResumeOffer/Panel/NoButton\nwait 1\ndump\n");
    ASSERT_EQ(declined.status, 0) << declined.err;
    EXPECT_EQ(declined.Of("dump")[0]["scene"]["name"], "Menu");
    EXPECT_FALSE(std::filesystem::exists(others / BattleJournalKeeper::kFileName));
    const auto kept = Files(others / BattleJournalKeeper::kReplaysFolder);
    ASSERT_EQ(kept.size(), 1u);
    std::string error;
    const auto abandoned = Journal::Load(kept.front(), error);
    ASSERT_TRUE(abandoned) << error;
    EXPECT_EQ((*abandoned->closing)["end"], "abandoned");
    EXPECT_EQ(Cash(declined), Cash(cut));
}

TEST(BattleJournalKeeper, AJournalOfOtherContentIsMovedAsideWithAMessage) {
    const test::TempDir dir;
    ASSERT_EQ(RunScript(dir.path(), kCutBattle).status, 0);
    const auto file = dir / BattleJournalKeeper::kFileName;
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    in.close();
    auto header = nlohmann::json::parse(lines.front());
    header["contentHash"] = "ffffffffffffffff";
    lines.front() = header.dump();
    {
        std::ofstream outFile(file);
        for (const auto& line : lines)
            outFile << line << "\n";
    }
    const Script run = RunScript(dir.path(), "wait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    bool said = false;
    for (const auto& log : run.Of("log"))
        said |= log["text"].get<std::string>().find("other content") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(Text(run.Of("dump")[0], "MenuCanvas/ResumeOffer/Panel/Question"), "(not shown)");
    EXPECT_FALSE(std::filesystem::exists(file));
    int aside = 0;
    for (const auto& p : Files(dir.path()))
        aside += p.filename().string().rfind("battle.journal.refused-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

// A program killed before a battle's first second reached its journal leaves the header alone:
// the battle had not begun, so there is nothing to offer, and nothing is refused either.
TEST(BattleJournalKeeper, AJournalWithoutAFrameIsFiledWithoutAnOffer) {
    const test::TempDir dir;
    ASSERT_EQ(RunScript(dir.path(), kCutBattle).status, 0);
    const auto file = dir / BattleJournalKeeper::kFileName;
    std::string header;
    {
        std::ifstream in(file);
        std::getline(in, header);
    }
    std::ofstream(file) << header << "\n";
    const Script run = RunScript(dir.path(), "wait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Text(run.Of("dump")[0], "MenuCanvas/ResumeOffer/Panel/Question"), "(not shown)");
    for (const auto& p : Files(dir.path()))
        EXPECT_EQ(p.filename().string().find("battle.journal"), std::string::npos) << p;
    EXPECT_EQ(Files(dir / BattleJournalKeeper::kReplaysFolder).size(), 1u);
}

TEST(BattleJournalKeeper, ReplaysFolderKeepsTheNewestOfItsOwnAndAllOfThePlayers) {
    const test::TempDir dir;
    const auto folder = dir / BattleJournalKeeper::kReplaysFolder;
    std::filesystem::create_directories(folder);
    const auto touch = [](const std::filesystem::path& p) { std::ofstream(p) << "x\n"; };
    // Older battles of the program: a day of them, two in one second.
    std::set<std::string> own;
    for (int i = 0; i < 24; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "battle-20260101-%06d.journal", 100000 + i);
        own.insert(name);
    }
    own.insert("battle-20260101-100023-2.journal");
    for (const auto& name : own)
        touch(folder / name);
    const std::vector<std::string> players = {"my best win.journal", "battle-final.journal",
                                              "battle-20260101-000000.journal.keep"};
    for (const auto& name : players)
        touch(folder / name);

    touch(dir / BattleJournalKeeper::kFileName);
    const auto moved =
        BattleJournalKeeper::Archive(dir / BattleJournalKeeper::kFileName, dir.path());
    ASSERT_TRUE(moved);
    EXPECT_FALSE(std::filesystem::exists(dir / BattleJournalKeeper::kFileName));
    EXPECT_TRUE(std::filesystem::exists(*moved));

    std::set<std::string> left;
    for (const auto& p : Files(folder))
        left.insert(p.filename().string());
    for (const auto& name : players)
        EXPECT_TRUE(left.count(name)) << name;
    // The new one and the 19 newest before it; the one within the same second is the newer.
    EXPECT_TRUE(left.count(moved->filename().string()));
    EXPECT_TRUE(left.count("battle-20260101-100023-2.journal"));
    EXPECT_TRUE(left.count("battle-20260101-100023.journal"));
    EXPECT_TRUE(left.count("battle-20260101-100006.journal"));
    EXPECT_FALSE(left.count("battle-20260101-100005.journal"));
    EXPECT_EQ(left.size(), BattleJournalKeeper::kBattlesKept + players.size());
}

}  // namespace
}  // namespace lk
