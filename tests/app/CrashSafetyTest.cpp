// The real program, killed with SIGKILL at random moments while it wins levels and saves the
// profile in its data folder: a campaign of the battle tool, or a first session of the whole
// game (lanekeep --headless, whose menu saves player.save). After every kill the database must
// pass SQLite's integrity check and hold every win that was ever seen stored, the profile must
// load if one was ever seen saved, nothing may be damaged, and the next start must be clean.
// LANEKEEP_KILL_TRIALS sets the number of trials (default 40).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "battle/GameUtlits.h"
#include "data/GameDataManager.h"
#include "data/SaveSystem.h"
#include "platform/log/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/ContentFolder.h"
#include "support/TempDir.h"

extern char** environ;

namespace lk {
namespace {

using Wins = std::set<std::string>;
using Clock = std::chrono::steady_clock;

int Trials() {
    const char* text = std::getenv("LANEKEEP_KILL_TRIALS");
    const int trials = text ? std::atoi(text) : 0;
    return trials > 0 ? trials : 40;
}

// The wins another program reading the file sees committed now; nothing while it cannot read.
std::optional<Wins> CommittedWins(const std::filesystem::path& db) {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(raw);
        return std::nullopt;
    }
    sqlite3_stmt* s = nullptr;
    std::optional<Wins> wins;
    const char* sql =
        "SELECT value FROM prefs WHERE key GLOB 'GameLevelDataStringArray[0-9]*' AND "
        "CAST(substr(key, 25) AS INTEGER) < (SELECT value FROM prefs WHERE key = "
        "'GameLevelDataStringArray')";
    if (sqlite3_prepare_v2(raw, sql, -1, &s, nullptr) == SQLITE_OK) {
        wins.emplace();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            wins->insert(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        if (rc != SQLITE_DONE) wins.reset();  // busy, or a journal to play back first
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return wins;
}

// What the next start's open sees first: SQLite plays back a journal a kill left, then checks.
std::string IntegrityCheck(const std::filesystem::path& db) {
    sqlite3* raw = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        } else {
            result = sqlite3_errmsg(raw);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(raw);
    return result;
}

pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// What the data folder may hold after a kill: the store and its journal (SQLite plays back only
// a complete journal, and a cut-short one waits for the next write), the profile, its backup and
// the scratch files a save in progress leaves, and the battles' journals (the one under way and
// the folder of finished ones, and the new one a battle was starting). Nothing moved aside,
// nothing else.
bool MayStay(const std::string& name) {
    for (const char* kept : {"prefs.sqlite3", "prefs.sqlite3-journal", "player.save",
                             "player.save.bak", "player.save.tmp", "player.save.bak.new",
                             "battle.journal", "battle.journal.new", "replays"}) {
        if (name == kept) return true;
    }
    return false;
}

TEST(CrashSafety, KilledAtRandomMomentsWhileSavingItLosesNothing) {
    test::TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directory(data);
    const auto db = data / "prefs.sqlite3";
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    Wins seen;
    bool profileSeen = false;
    int killed = 0;
    // The windows before the kill. On a slow or loaded machine under the sanitizers a campaign
    // may not reach its first win in its window, nor the first session the menu's first save;
    // until that is seen stored the window of that kind doubles, so that the kills also fall
    // among saves there and not only before the first one.
    int campaignWindowMs = 1500;
    int sessionWindowMs = 250;
    Debug::SetEchoToStderr(false);

    for (int trial = 0; trial < Trials(); ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<std::string> args;
        int windowMs = 0;
        if (trial % 2 == 0) {
            // Five strong turrets win a level every few tenths of a second: each win stores the
            // whole list again, so the kills fall before, during and after many saves. Under the
            // sanitizers a battle takes longer and more kills come before the first win.
            args = {LANEKEEP_PROGRAM,
                    "campaign",
                    "--card",
                    std::to_string(random() % 3),
                    "--difficulty",
                    std::to_string(random() % 3),
                    "--from",
                    std::to_string(1 + random() % 5) + "-" + std::to_string(1 + random() % 10),
                    "--levels",
                    "30",
                    "--bot",
                    "greedy",
                    "--turrets",
                    "1,2,3,4,5",
                    "--seed",
                    std::to_string(random()),
                    "--data-dir",
                    data.string()};
            windowMs = campaignWindowMs;
        } else {
            // The whole game's first session: the menu saves the profile a few times.
            args = {LANEKEEP_PROGRAM, "--headless", "--data-dir", data.string()};
            windowMs = sessionWindowMs;
        }
        const pid_t pid = Start(args, dir / "log");
        ASSERT_GT(pid, 0);
        // Until the kill, whatever another program can read committed is stored for good.
        const auto deadline = Clock::now() + std::chrono::milliseconds(random() % windowMs);
        int status = 0;
        bool exited = false;
        while (Clock::now() < deadline && !exited) {
            if (auto wins = CommittedWins(db)) seen.insert(wins->begin(), wins->end());
            profileSeen = profileSeen || SaveSystem::Inspect(data).data.has_value();
            exited = waitpid(pid, &status, WNOHANG) == pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!exited) {
            ::kill(pid, SIGKILL);
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ++killed;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "finished badly";
        }

        // The profile: one was saved, so one loads, and nothing of it is damage.
        const SaveSystem::LoadReport look = SaveSystem::Inspect(data);
        EXPECT_FALSE(look.FoundDamage()) << look.main.reason << look.backup.reason;
        if (profileSeen) {
            EXPECT_TRUE(look.data) << "the saved profile is lost";
        }
        profileSeen = profileSeen || look.data.has_value();
        if (std::filesystem::exists(db)) {
            ASSERT_EQ(IntegrityCheck(db), "ok");
        }

        // The next start: no damage found, no error said, every win seen is there.
        Debug::ClearRecent();
        ASSERT_TRUE(PlayerPrefs::Open(data));
        const auto stored = GameDataManager::GetListString(GameUtlits::kLevelDataKey);
        PlayerPrefs::UseMemoryStore();
        SaveSystem::UseFolder(data);
        SaveSystem::LoadInfo();
        EXPECT_FALSE(SaveSystem::lastLoad.FoundDamage());
        SaveSystem::ResetStatics();
        for (const Debug::Line& line : Debug::Recent()) {
            EXPECT_NE(line.level, Debug::Level::Error) << line.text;
        }
        const Wins now(stored.begin(), stored.end());
        EXPECT_EQ(now.size(), stored.size()) << "a win stored twice";
        for (const std::string& win : seen)
            EXPECT_TRUE(now.contains(win)) << "lost " << win;
        seen.insert(now.begin(), now.end());
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            EXPECT_TRUE(MayStay(entry.path().filename().string()))
                << "left behind: " << entry.path();
        }
        if (HasFailure()) break;
        if (trial % 2 == 0 && seen.empty())
            campaignWindowMs = std::min(2 * campaignWindowMs, 16000);
        if (trial % 2 == 1 && !profileSeen) sessionWindowMs = std::min(2 * sessionWindowMs, 8000);
    }
    Debug::SetEchoToStderr(true);
    std::printf("%d trials, %d killed, %zu wins stored, profile %s\n", Trials(), killed,
                seen.size(), profileSeen ? "saved" : "never saved");
    EXPECT_GT(killed, 0);
    EXPECT_FALSE(seen.empty());
    // Whether a kill landed after the menu's first save depends on the machine's pace (a slow or
    // sanitized build may be killed before it every time); the losses above are what must hold.
    if (!profileSeen)
        std::printf("note: no trial outlived the menu's first save on this machine\n");
}

}  // namespace
}  // namespace lk
