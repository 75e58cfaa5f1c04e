// The window's picture of the world, without the window: one WorldDrawList built frame after
// frame over the 5-10 battle with its tower, turrets and a walking crowd, through the scene's
// camera, at 1600 x 900. Only the building is timed, not the frames between.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/BattleRunner.h"
#include "app/desktop/WorldDrawList.h"
#include "battle/GameManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"

namespace {

using lk::BattleRunner;

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// Arg: 0 for a camera that stays put, 1 for one that pans a little every frame (a drag).
void BM_WorldDrawList(benchmark::State& state) {
    lk::Debug::SetEchoToStderr(false);
    std::string error;
    auto content = lk::BattleSceneContent::Load(lk::ContentFolder(), error);
    if (!content) {
        state.SkipWithError("the content does not load");
        return;
    }
    const BattleRunner runner(*content);
    BattleRunner::Request request;
    request.card = 0;
    request.mainLevel = 5;
    request.subLevel = 10;
    request.seed = 1;
    request.bot = lk::BattleBot::Kind::Greedy;
    request.turrets = {1, 2, 3, 4, 5};
    const bool panning = state.range(0) != 0;
    lk::ResetAllStatics();
    {
        lk::Engine engine;
        lk::Screen::width = kWidth;
        lk::Screen::height = kHeight;
        lk::Input::UseSource<lk::ScriptedInputSource>();
        if (!runner.StartBattle(request)) {
            state.SkipWithError("the battle did not start");
            return;
        }
        engine.RunFrames(60 * 40);  // the first waves under way
        lk::Camera* camera = lk::Camera::main();
        if (!camera) {
            state.SkipWithError("no camera");
            return;
        }
        lk::WorldDrawList list;
        std::vector<double> micros;
        float sway = 0.05f;
        for (auto _ : state) {
            engine.Tick(BattleRunner::kFrame);
            if (panning) {
                camera->transform().Translate({sway, 0.0f, 0.0f});
                sway = -sway;
            }
            const auto start = std::chrono::steady_clock::now();
            list.Build(*camera, kWidth, kHeight);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["triangles"] = static_cast<double>(list.triangles().size());
        state.counters["ground_triangles"] = static_cast<double>(list.groundTriangles().size());
    }
    lk::Screen::Reset();
    lk::ResetAllStatics();
}
BENCHMARK(BM_WorldDrawList)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
