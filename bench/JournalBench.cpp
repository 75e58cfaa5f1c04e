// The battle journal: how much it writes per minute of play, and how fast a battle is played
// again from it without drawing (game seconds per wall second). Its cost in a frame is
// BM_BattleFrameJournaled beside BM_BattleFrame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/BattleRunner.h"
#include "bench/BenchContent.h"
#include "journal/Journal.h"
#include "journal/JournalWriter.h"
#include "platform/log/Debug.h"
#include "scenes/ContentFolder.h"

namespace {

using lk::BattleRunner;

using lk::bench::Content;

// 5-10 on card 0, easy, the greedy bot with five turrets: nine waves of building and upgrading.
BattleRunner::Request LongBattle(const std::filesystem::path& journal) {
    BattleRunner::Request request;
    request.card = 0;
    request.difficulty = 0;
    request.mainLevel = 5;
    request.subLevel = 10;
    request.seed = 1;
    request.bot = lk::BattleBot::Kind::Greedy;
    request.turrets = {1, 2, 3, 4, 5};
    request.journal = journal;
    return request;
}

std::filesystem::path Scratch(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

// A bot's battle: its journal has a line where the bot touched or pressed, and one a second.
void BM_JournalBytesPerMinute_BotBattle(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    const BattleRunner runner(Content());
    const auto file = Scratch("lanekeep-bench-bytes.journal");
    BattleRunner::Report report;
    for (auto _ : state)
        report = runner.Run(LongBattle(file));
    std::error_code ec;
    const double bytes = static_cast<double>(std::filesystem::file_size(file, ec));
    state.counters["bytes"] = bytes;
    state.counters["game_s"] = report.gameSeconds;
    state.counters["bytes_per_game_minute"] = bytes / (report.gameSeconds / 60.0);
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_JournalBytesPerMinute_BotBattle)->Unit(benchmark::kMillisecond)->Iterations(1);

// A window's minute: 60 frames a second, each with its own time step and the mouse moved, a
// touch of a quarter second every two seconds. The most a player's minute writes.
void BM_JournalBytesPerMinute_WindowFrames(benchmark::State& state) {
    const auto file = Scratch("lanekeep-bench-window.journal");
    double bytes = 0.0;
    for (auto _ : state) {
        std::string error;
        auto writer = lk::JournalWriter::Create(file, lk::JournalHeader{}, error);
        if (!writer) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int f = 0; f < 3600; ++f) {
            lk::JournalFrame frame;
            frame.frame = f;
            frame.deltaTime = 0.0161f + 0.0001f * static_cast<float>(f % 13);
            frame.mouse = lk::JournalFrame::Mouse{{640.5f + static_cast<float>(f % 97), 360.0f}};
            if (f % 120 < 15)
                frame.contacts = {
                    {0, {640.0f + static_cast<float>(f % 120), 360.0f}, f % 120 == 14, false}};
            writer->Write(frame);
        }
        writer->Close("finished", {});
        std::error_code ec;
        bytes = static_cast<double>(std::filesystem::file_size(file, ec));
    }
    state.counters["bytes_per_game_minute"] = bytes;
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_JournalBytesPerMinute_WindowFrames)->Unit(benchmark::kMillisecond);

// The long battle played again from its journal, headless: how many seconds of play a wall
// second replays (a resume hands over after this much).
void BM_ReplaySpeed(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    const BattleRunner runner(Content());
    const auto file = Scratch("lanekeep-bench-replay.journal");
    runner.Run(LongBattle(file));
    std::string error;
    auto journal = lk::Journal::Load(file, error);
    if (!journal) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto shared = std::make_shared<const lk::Journal>(std::move(*journal));
    std::optional<BattleRunner::Report> report;
    for (auto _ : state)
        report = runner.Replay({shared, std::nullopt, {}, {}}, error);
    if (report) {
        state.counters["game_s"] = report->gameSeconds;
        state.counters["game_s_per_wall_s"] = report->gameSeconds / report->wallSeconds;
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}
BENCHMARK(BM_ReplaySpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
