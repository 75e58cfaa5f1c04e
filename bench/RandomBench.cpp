/*
 * Times one bounded integer draw per iteration from a generator seeded beforehand.
 */
#include <benchmark/benchmark.h>

#include "platform/math/Random.h"

static void BM_RandomRangeInt(benchmark::State& state) {
    lk::Random::InitState(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(lk::Random::Range(0, 100));
}
BENCHMARK(BM_RandomRangeInt);
