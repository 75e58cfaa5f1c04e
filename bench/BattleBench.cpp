// Whole battles of the real battle scene with the greedy bot, the cost of one frame of a
// crowded battle (50, 200 or 1,000 monsters walking the roads while 25 turrets fire), and beside
// it a bare Detour crowd of as many agents on a road of the same kind, the yardstick for that
// frame.
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/BattleRunner.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "battle/MonsterController.h"
#include "bench/BenchContent.h"
#include "defences/TurretSpawn.h"
#include "journal/JournalHeader.h"
#include "journal/JournalRecorder.h"
#include "journal/JournalWriter.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshBaker.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/time/Time.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "tests/platform/NavigationTestMap.h"

namespace {

using lk::BattleRunner;

using lk::bench::Content;

BattleRunner::Request HardLastLevel() {
    BattleRunner::Request request;
    request.card = 2;
    request.difficulty = 2;
    request.mainLevel = 5;
    request.subLevel = 10;
    request.seed = 1;
    request.bot = lk::BattleBot::Kind::Greedy;
    return request;
}

void Report(benchmark::State& state, const BattleRunner::Report& report) {
    state.counters["waves"] = static_cast<double>(report.waves.size());
    state.counters["victory"] = report.victory ? 1.0 : 0.0;
    state.counters["frames"] = report.frames;
    state.counters["game_s"] = report.gameSeconds;
    state.counters["game_s_per_wall_s"] = report.gameSeconds / report.wallSeconds;
}

// Level 5-10 on hard with card 2, the content as it ships, from the scene load to the results.
void BM_Battle_5_10_Hard_Card2_Greedy(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    const BattleRunner runner(Content());
    BattleRunner::Report report;
    for (auto _ : state)
        report = runner.Run(HardLastLevel());
    Report(state, report);
}
BENCHMARK(BM_Battle_5_10_Hard_Card2_Greedy)->Unit(benchmark::kMillisecond)->Iterations(3);

// The hard battle above falls in its first wave; on card 0 at difficulty 0 the bot, with the five
// turrets a player has by then, holds out through all nine waves.
void BM_Battle_5_10_Easy_Card0_Greedy(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    const BattleRunner runner(Content());
    BattleRunner::Request request = HardLastLevel();
    request.card = 0;
    request.difficulty = 0;
    request.turrets = {1, 2, 3, 4, 5};
    BattleRunner::Report report;
    for (auto _ : state)
        report = runner.Run(request);
    Report(state, report);
}
BENCHMARK(BM_Battle_5_10_Easy_Card0_Greedy)->Unit(benchmark::kMillisecond)->Iterations(3);

bool BesideRoad(lk::Vector3 cell, const std::vector<lk::ProceduralGeneration::Unit>& road) {
    for (const auto& unit : road) {
        const float dx = std::fabs(unit.pos.x - cell.x), dz = std::fabs(unit.pos.z - cell.z);
        if (std::fabs(dx + dz - 10.0f) < 0.5f && std::min(dx, dz) < 0.5f) return true;
    }
    return false;
}

// 25 turrets of every kind in turn beside the road, placed through the placement tool.
void PlaceTurrets(lk::TurretSpawn& spawn, const lk::ProceduralGeneration& gen) {
    std::vector<lk::Vector3> cells;
    for (const lk::Ref<lk::GameObject>& filler : gen.fillUpTiles) {
        if (filler && BesideRoad(filler->transform().position(), gen.units))
            cells.push_back(filler->transform().position());
    }
    std::sort(cells.begin(), cells.end(), [](lk::Vector3 a, lk::Vector3 b) {
        return a.magnitude() < b.magnitude() || (a.magnitude() == b.magnitude() && a.x < b.x);
    });
    lk::GoldManager::instance->UpdateGoldCount(1000000);
    for (std::size_t i = 0; i < 25 && i < cells.size(); ++i) {
        spawn.point = cells[i];
        spawn.SpawnTurret(static_cast<int>(i % spawn.turrets.size()));
    }
}

// Monsters the way the director spawns them, on road cells away from the tower, tough enough to
// keep walking for the whole measurement.
void SpawnMonsters(int count, const lk::ProceduralGeneration& gen) {
    std::vector<lk::Vector3> road;
    for (const auto& unit : gen.units) {
        if (unit.pos.magnitude() > 30.0f) road.push_back(unit.pos);
    }
    const auto& kinds = Content().units.monsters;
    for (int i = 0; i < count; ++i) {
        const lk::Monster& record = *kinds[static_cast<std::size_t>(i % 6)].monster;
        const lk::GameObject* original = lk::Engine::Current().FindTemplate(record.templateObject);
        const lk::Vector3 at =
            road[static_cast<std::size_t>(lk::Random::Range(0, static_cast<int>(road.size())))];
        lk::GameObject& copy = lk::Instantiate(*original, at, lk::Quaternion::identity());
        auto& controller = copy.AddComponent<lk::MonsterController>();
        controller.monster = record;
        controller.monster.hitPoints = 1e9f;
        controller.capturePoint = lk::GameManager::instance->capturePoint;
    }
}

// The crowded battle both frame benchmarks stand on: the hard 5-10 map with its tower, 25
// turrets and `monsters` monsters on their way, before any frame of the crowd's walk.
bool StartCrowdedBattle(benchmark::State& state, const BattleRunner& runner, lk::Engine& engine) {
    BattleRunner::Request request = HardLastLevel();
    request.turrets = {0, 1, 2, 3, 4};
    lk::Input::UseSource<lk::ScriptedInputSource>();
    if (!runner.StartBattle(request)) {
        state.SkipWithError("the battle did not start");
        return false;
    }
    engine.RunFrames(2);                     // the manager's components take their first run
    lk::GameManager::instance->STOP = true;  // no waves of its own: the crowd is ours
    PlaceTurrets(*lk::GameManager::instance->turretSpawn, *lk::ProceduralGeneration::instance);
    SpawnMonsters(static_cast<int>(state.range(0)), *lk::ProceduralGeneration::instance);
    return true;
}

BattleRunner CrowdedBattleRunner() {
    lk::Debug::SetEchoToStderr(false);
    lk::BattleSceneContent content = Content();
    content.battle.towerHitPoints = 1e12f;
    return BattleRunner(std::move(content));
}

// Frame times of a loop body: the median and 99th percentile as counters beside the mean.
template <typename Step>
void TimeFrames(benchmark::State& state, Step&& step) {
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_BattleFrame(benchmark::State& state) {
    const BattleRunner runner = CrowdedBattleRunner();
    lk::ResetAllStatics();
    {
        lk::Engine engine;
        if (!StartCrowdedBattle(state, runner, engine)) return;
        engine.RunFrames(120);  // every monster on its way, every turret set up
        TimeFrames(state, [&] { engine.Tick(BattleRunner::kFrame); });
        state.counters["monsters"] =
            static_cast<double>(lk::FindObjectsOfType<lk::MonsterController>().size());
        if (const lk::NavMesh* roads = lk::ProceduralGeneration::instance->nav1->navMesh())
            state.counters["road_polygons"] = roads->PolygonCount();
    }
    lk::ResetAllStatics();
}
BENCHMARK(BM_BattleFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A mouse moved a pixel every frame, as over a window: every frame of the journal gets a line.
class RestlessMouse : public lk::InputSource {
  public:
    void Poll(lk::InputFrame& frame) override {
        frame.mousePosition = {static_cast<float>(100 + (++moves_ % 500)), 200.0f};
    }

  private:
    int moves_ = 0;
};

// BM_BattleFrame with the battle's journal kept, a line written every frame: what this frame
// takes beyond that one is the journal's cost.
void BM_BattleFrameJournaled(benchmark::State& state) {
    const BattleRunner runner = CrowdedBattleRunner();
    lk::ResetAllStatics();
    const auto file = std::filesystem::temp_directory_path() / "lanekeep-bench-frame.journal";
    {
        lk::Engine engine;
        if (!StartCrowdedBattle(state, runner, engine)) return;
        std::string error;
        auto writer = lk::JournalWriter::Create(
            file, lk::JournalHeader::Capture("bench", "", "greedy", 1), error);
        if (!writer) {
            state.SkipWithError(error.c_str());
            return;
        }
        lk::JournalRecorder recorder(std::move(writer));
        lk::Input::SetSource(recorder.Wrap(std::make_unique<RestlessMouse>()));
        const auto frame = [&] {
            recorder.BeginFrame(BattleRunner::kFrame);
            engine.Tick(BattleRunner::kFrame);
            recorder.EndFrame();
        };
        for (int i = 0; i < 120; ++i)
            frame();
        TimeFrames(state, frame);
        recorder.Flush();
        std::error_code ec;
        state.counters["journal_bytes_per_frame"] =
            static_cast<double>(std::filesystem::file_size(file, ec)) / recorder.frame();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    lk::ResetAllStatics();
}
BENCHMARK(BM_BattleFrameJournaled)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

struct DetourCrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// The yardstick for the battle frame: Debian's Recast and DetourCrowd used plainly, with the
// avoidance settings the crowd starts with and the agent settings of its own demo (query ranges
// of 12 and 30 radii), N monster-sized agents spread along a winding road of road tiles, all
// walking to its middle. Only the crowd's update is timed, from the same start as the battle's
// frames.
void BM_BareDetourCrowd(benchmark::State& state) {
    lk::navtest::RoadMap map;
    const std::vector<lk::Vector3> cells = lk::navtest::AddWindingRoad(map);
    // Recast's own bake too: the yardstick owes nothing to how the game makes its meshes.
    lk::NavMeshBaker::Settings bake;
    bake.buildFromRectangles = false;
    const std::shared_ptr<lk::NavMesh> mesh = lk::NavMeshBaker::Bake(map.Input(), bake);
    const int count = static_cast<int>(state.range(0));
    constexpr float kRadius = 0.25f;
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd(dtAllocCrowd());
    if (!mesh || !crowd->init(count, kRadius, &mesh->Detour())) {
        state.SkipWithError("no crowd to walk");
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = kRadius;
    params.height = 0.5f;
    params.maxAcceleration = 100.0f;
    params.maxSpeed = 3.0f;
    params.collisionQueryRange = kRadius * 12.0f;
    params.pathOptimizationRange = kRadius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    const lk::Vector3 middle = cells[cells.size() / 2];
    const float middleAt[3] = {middle.x, middle.y, middle.z};
    dtPolyRef target = 0;
    float targetAt[3];
    crowd->getNavMeshQuery()->findNearestPoly(middleAt, extents, crowd->getFilter(0), &target,
                                              targetAt);
    int walking = 0;
    for (int i = 0; i < count; ++i) {
        const lk::Vector3 cell = cells[static_cast<std::size_t>(i) * cells.size() / count];
        const float at[3] = {cell.x + static_cast<float>(i % 3) - 1.0f, cell.y,
                             cell.z + static_cast<float>((i / 3) % 3) - 1.0f};
        const int index = crowd->addAgent(at, &params);
        if (index < 0) continue;
        crowd->requestMoveTarget(index, target, targetAt);
        ++walking;
    }
    for (int i = 0; i < 120; ++i)
        crowd->update(BattleRunner::kFrame, nullptr);
    TimeFrames(state, [&] { crowd->update(BattleRunner::kFrame, nullptr); });
    state.counters["agents"] = walking;
}
BENCHMARK(BM_BareDetourCrowd)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
