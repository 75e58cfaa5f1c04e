#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "scenes/BattleScene.h"
#include "scenes/ContentFolder.h"

namespace {

const lk::TileCatalog* Tiles() {
    static const std::optional<lk::TileCatalog> tiles = [] {
        std::string error;
        auto loaded = lk::TileCatalog::Load(lk::ContentFolder() / "tiles.json", error);
        if (!loaded) std::fprintf(stderr, "%s\n", error.c_str());
        return loaded;
    }();
    return tiles ? &*tiles : nullptr;
}

// One map of the battle scene, a new seed per map: the per-frame driver run frame after frame
// (no rendering) up to and including the completion frame, which fills the grid and bakes both
// navigation meshes (the monsters' roads, the hero's whole grid). Building the scene and tearing
// the engine down are not timed. Maps differ a lot (resets), so the median is reported beside
// the mean; completion_us is the completion frame alone.
void BM_MapToCompletion(benchmark::State& state) {
    const lk::TileCatalog* tiles = Tiles();
    if (!tiles) {
        state.SkipWithError("content/tiles.json did not load");
        return;
    }
    lk::Debug::SetEchoToStderr(false);
    const int mainLevel = static_cast<int>(state.range(0));
    const int difficulty = static_cast<int>(state.range(1));
    std::vector<double> perMap;
    std::vector<double> completion;
    double roadPolygons = 0.0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        lk::Engine engine;
        lk::ModeDetails::ResetStatics();
        lk::ModeDetails::currentCardOpen = 0;
        lk::ModeDetails::difficultySelected = difficulty;
        lk::ModeDetails::mainLevel = mainLevel;
        lk::Random::InitState(seed++);
        lk::BattleScene::Register(*tiles);
        lk::SceneManager::LoadScene(lk::BattleScene::kBuildIndex);
        lk::ProceduralGeneration& gen = *lk::ProceduralGeneration::instance;

        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto frameStart = start;
        while (!gen.over) {
            frameStart = Clock::now();
            engine.Tick(1.0f / 60.0f);
        }
        const auto end = Clock::now();
        const std::chrono::duration<double> took = end - start;
        state.SetIterationTime(took.count());
        perMap.push_back(took.count());
        completion.push_back(std::chrono::duration<double>(end - frameStart).count());
        if (!gen.nav1->isBaked() || !gen.nav2->isBaked()) {
            state.SkipWithError("a navigation mesh did not bake");
            return;
        }
        roadPolygons += gen.nav1->navMesh()->PolygonCount();
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2] * 1e6;
    };
    state.counters["median_us"] = median(perMap);
    state.counters["p99_us"] = perMap[perMap.size() * 99 / 100] * 1e6;
    state.counters["completion_us"] = median(completion);
    state.counters["road_polygons"] = roadPolygons / static_cast<double>(perMap.size());
}
BENCHMARK(BM_MapToCompletion)
    ->ArgNames({"main", "difficulty"})
    ->Args({1, 0})
    ->Args({1, 2})
    ->Args({5, 0})
    ->Args({5, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
