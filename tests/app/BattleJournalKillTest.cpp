// The real program killed with SIGKILL in the middle of a battle that keeps a journal, then
// resumed from the journal with the same bot: the record must be the one of the battle that was
// never killed, whatever frame the kill came at. A handful of levels, seeds and kill moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "journal/Journal.h"
#include "support/TempDir.h"

extern char** environ;

namespace lk {
namespace {

using Clock = std::chrono::steady_clock;

pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& out) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json Record(const std::filesystem::path& out) {
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object()) record.erase("wallSeconds");
    return record;
}

TEST(BattleJournalKill, KilledBattleResumesToTheRecordOfTheWholeOne) {
    const test::TempDir dir;
    const std::string program = LANEKEEP_PROGRAM;
    struct Level {
        const char* card;
        const char* difficulty;
        const char* level;
        const char* seed;
        const char* bot;
    };
    const Level levels[] = {
        {"0", "0", "2-5", "4", "greedy"},
        {"1", "2", "4-7", "8", "greedy"},
        {"2", "2", "5-10", "3", "idle"},
    };
    std::mt19937 chance(std::random_device{}());
    int resumedTrials = 0;
    for (const Level& l : levels) {
        SCOPED_TRACE(std::string("level ") + l.level + " seed " + l.seed);
        const std::vector<std::string> battle = {
            program, "battle", "--card", l.card,  "--difficulty", l.difficulty, "--level",
            l.level, "--seed", l.seed,   "--bot", l.bot,          "--json"};
        const auto wholeOut = dir / "whole.json";
        const auto started = Clock::now();
        ASSERT_EQ(Wait(Start(battle, wholeOut)), 0);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const nlohmann::json whole = Record(wholeOut);
        ASSERT_TRUE(whole.is_object());

        // Two kills per level at random moments of its run; one that came too early (no frame
        // kept yet) or too late (the battle was over) is tried again nearer the middle.
        for (int trial = 0; trial < 2; ++trial) {
            const auto file = dir / "battle.journal";
            std::vector<std::string> kept = battle;
            kept.insert(kept.end(), {"--journal", file.string()});
            double at = std::uniform_real_distribution<double>(0.2, 0.95)(chance) * seconds;
            std::optional<Journal> cut;
            for (int attempt = 0; attempt < 8 && !cut; ++attempt) {
                std::filesystem::remove(file);
                const pid_t pid = Start(kept, dir / "killed.json");
                ASSERT_GT(pid, 0);
                std::this_thread::sleep_for(std::chrono::duration<double>(at));
                ::kill(pid, SIGKILL);
                Wait(pid);
                std::string error;
                auto journal = Journal::Load(file, error);
                if (journal && !journal->finished() && journal->lastFrame >= 0) {
                    cut = std::move(journal);
                } else {
                    at = journal && journal->finished() ? at * 0.7 : at * 1.3 + 0.005;
                }
            }
            if (!cut) continue;  // the machine never let a kill fall inside the battle
            ++resumedTrials;
            SCOPED_TRACE("killed at frame " + std::to_string(cut->lastFrame));
            const auto resumedOut = dir / "resumed.json";
            ASSERT_EQ(
                Wait(Start({program, "battle", "--resume", file.string(), "--bot", l.bot, "--json"},
                           resumedOut)),
                0);
            EXPECT_EQ(Record(resumedOut), whole);
        }
    }
    // Most trials must have cut a battle, or the test has tested nothing.
    EXPECT_GE(resumedTrials, 4);
}

}  // namespace
}  // namespace lk
