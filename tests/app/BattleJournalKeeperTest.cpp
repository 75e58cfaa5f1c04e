// The journal the game keeps of its own battles: a battle started from the menu ends up in the
// data folder's replays, and played again from there it gives the record it closed with; the
// replays folder keeps the newest of the program's files and never touches the player's.
#include "app/BattleJournalKeeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/ReplayCommand.h"
#include "app/ScriptCommand.h"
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
    EXPECT_EQ(RunReplayCommand({replays.front().string(), "--verify", "--json"}, replayOut,
                               replayErr),
              0)
        << replayErr.str();
    const auto record = nlohmann::json::parse(replayOut.str());
    EXPECT_EQ(record["result"], "victory");
    EXPECT_EQ(record["level"], "1-1");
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
    const auto moved = BattleJournalKeeper::Archive(dir / BattleJournalKeeper::kFileName, dir.path());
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
