/*
 * Times the engine's frame loop without drawing. One benchmark ticks many objects that each carry
 * one small component; the other copies a template with four children, destroys the copy and ticks
 * once per iteration. The engine and its objects are built before timing begins.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

class Spinner : public lk::Behaviour<Spinner> {
  public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// One frame of the headless loop with N objects whose one component does a trivial Update.
void BM_EngineTick(benchmark::State& state) {
    lk::Engine engine;
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i)
        lk::GameObject::Create("o").AddComponent<Spinner>();
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    // The inverted rate is elapsed time divided by ticks times objects, held in seconds: 1000
    // ticks of 1000 objects in 0.01 s give 1e-8, printed as 10n.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    lk::Engine engine;
    lk::GameObject& tmpl = engine.CreateTemplate("Monster");
    tmpl.AddComponent<Spinner>();
    for (int i = 0; i < 4; ++i)
        lk::GameObject::Create("part", &tmpl.transform());
    for (auto _ : state) {
        lk::GameObject& copy = lk::Instantiate(tmpl);
        lk::Destroy(copy);
        engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
