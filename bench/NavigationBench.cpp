/*
 * Times navigation work on two synthetic maps, a winding road and one with all cells added: baking
 * a mesh, finding a path, and updating a crowd of agents. The bake benchmarks time
 * NavMeshBaker::Bake itself, on input prepared beforehand. The path and crowd benchmarks bake once
 * before their loops and reuse that mesh.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshBaker.h"
#include "tests/platform/NavigationTestMap.h"

namespace {

using namespace lk;
using namespace lk::navtest;

// Benchmark arguments are integers, so the cell size arrives in hundredths: 25 becomes 0.25 and 50
// becomes 0.5. A second argument other than 0 selects rectangles.
NavMeshBaker::Settings BakeSettings(const benchmark::State& state) {
    NavMeshBaker::Settings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    settings.buildFromRectangles = state.range(1) != 0;
    return settings;
}

// Args: cell size in hundredths of a world unit; 1 to make the polygons straight from the
// rectangles, 0 to voxelise them with Recast.
void BM_NavBakeWindingRoad(benchmark::State& state) {
    RoadMap map;
    AddWindingRoad(map);
    const NavMeshBuildInput input = map.Input();
    const NavMeshBaker::Settings settings = BakeSettings(state);
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBaker::Bake(input, settings);
        // Read inside the loop because the mesh goes out of scope with the iteration; the counter
        // shows the last bake's value.
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBakeWindingRoad)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({25, 0})
    ->Unit(benchmark::kMillisecond);

void BM_NavBakeAllCells(benchmark::State& state) {
    RoadMap map;
    AddAllCells(map);
    const NavMeshBuildInput input = map.Input();
    const NavMeshBaker::Settings settings = BakeSettings(state);
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBaker::Bake(input, settings);
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavBakeAllCells)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({25, 0})
    ->Unit(benchmark::kMillisecond);

// The route runs from the first to the last cell returned by AddWindingRoad, on a mesh baked with
// the default settings.
void BM_NavPathAcrossWindingRoad(benchmark::State& state) {
    RoadMap map;
    const auto cells = AddWindingRoad(map);
    const auto mesh = NavMeshBaker::Bake(map.Input());
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->CalculatePath(cells.front(), cells.back()));
}
BENCHMARK(BM_NavPathAcrossWindingRoad)->Unit(benchmark::kMicrosecond);

// Monsters spread along the whole winding road, all walking to its middle (where the tower
// would stand), so both halves flow towards each other. Args: agents, avoidance depth.
void BM_NavCrowdUpdate(benchmark::State& state) {
    RoadMap map;
    const auto cells = AddWindingRoad(map);
    std::shared_ptr<NavMesh> mesh = NavMeshBaker::Bake(map.Input());
    NavCrowd::Settings settings;
    settings.avoidanceDepth = static_cast<int>(state.range(1));
    const auto crowd = NavCrowd::Create(mesh, settings);
    const int count = static_cast<int>(state.range(0));
    NavAgentParams monster;
    monster.speed = 3;
    monster.angularSpeed = 1080;
    monster.acceleration = 100;
    monster.stoppingDistance = 0.2f;
    monster.radius = 0.25f;
    monster.height = 0.5f;
    monster.avoidancePriority = 30;
    const Vector3 tower = cells[cells.size() / 2];
    for (int i = 0; i < count; ++i) {
        // Spreads the agents evenly over the cell list. With 100 cells, 50 agents take every
        // second cell and 200 agents stand two to a cell. Multiplying before dividing keeps the
        // fraction, and i < count keeps the index below cells.size().
        const Vector3 cell = cells[static_cast<std::size_t>(i) * cells.size() / count];
        // Shifts x and z by -1, 0 or 1 in a cycle of nine, so up to nine consecutive agents in one
        // cell start at different points: agent 0 gets (-1, -1), agent 4 gets (0, 0), agent 8 gets
        // (1, 1).
        const Vector3 offset{static_cast<float>(i % 3) - 1.0f, 0.0f,
                             static_cast<float>((i / 3) % 3) - 1.0f};
        const auto id = crowd->AddAgent(cell + offset, monster);
        crowd->SetDestination(*id, tower);
    }
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i)
        crowd->Update(kFrame);  // paths found, everyone under way
    for (auto _ : state)
        crowd->Update(kFrame);
    // Time per agent per update: the count is multiplied by the iterations, divided by the time
    // and inverted, so 200 agents at 100 us an update give 0.5 us.
    state.counters["per_agent"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdUpdate)
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({1000, 1})
    ->Args({200, 3})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
