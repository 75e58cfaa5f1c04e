/*
 * Times three pieces of per-frame visual work: advancing animators, aiming health bars at a
 * camera, and building a yaw rotation. The animators are advanced directly, without an engine
 * tick, while the health bars go through the whole tick. The inputs change as the loops run, so
 * the work is not repeated on one fixed state.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/LookAtConstraint.h"
#include "scenes/MonsterAnimations.h"

namespace {

// One frame's state-machine step for animators that mostly stay where they are, a few of
// them striking now and then (the exit-time path).
void BM_AnimatorAdvance(benchmark::State& state) {
    lk::Engine engine;
    // The clip table is static, so it is cleared before use and again at the end; otherwise the
    // lengths set here would stay for whatever runs next.
    lk::AnimationClipTable::Reset();
    for (const char* clip : {"MonsterIdle", "MonsterMove", "MonsterAttack", "MonsterDead"})
        lk::AnimationClipTable::Set(clip, 0.8f);
    const auto machine = lk::MonsterAnimations();
    std::vector<lk::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto& animator = lk::GameObject::Create("monster").AddComponent<lk::Animator>();
        animator.SetController(machine);
        animator.SetBool("Move", i % 2 == 0);
        animators.push_back(&animator);
    }
    int frame = 0;
    for (auto _ : state) {
        // With 40 animators the triggers go to numbers 30, 20, 10 and 0 at frames 30, 60, 90 and
        // 120, and then round again. All four are even, so they are among those with Move set.
        if (++frame % 30 == 0)
            animators[static_cast<std::size_t>(frame) % animators.size()]->SetTrigger("Attack");
        for (lk::Animator* animator : animators)
            animator->Advance(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(animators.front()->GetCurrentNormalizedTime());
    lk::AnimationClipTable::Reset();
}
BENCHMARK(BM_AnimatorAdvance)->Arg(40)->Unit(benchmark::kMicrosecond);

// Health bars on walking monsters aiming at the camera, through the engine's late step.
void BM_LookAtHealthBars(benchmark::State& state) {
    lk::Engine engine;
    lk::GameObject& camera = lk::GameObject::Create("camera");
    camera.transform().SetPosition({0.0f, 20.0f, -15.0f});
    std::vector<lk::Transform*> monsters;
    for (int i = 0; i < state.range(0); ++i) {
        lk::GameObject& monster = lk::GameObject::Create("monster");
        lk::GameObject& bar = lk::GameObject::Create("HealthBar", &monster.transform());
        bar.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        bar.AddComponent<lk::LookAtConstraint>().AddSource(camera.transform());
        monsters.push_back(&monster.transform());
    }
    // One untimed tick keeps the first frame's setup out of the measurement.
    engine.Tick(1.0f / 60.0f);
    float step = 0.0f;
    for (auto _ : state) {
        step += 0.01f;
        // Moving and turning the parents is timed too. Each frame adds 0.01 to the step and so 0.9
        // degrees of turn, which gives every bar a new pose to correct.
        for (lk::Transform* monster : monsters) {
            monster->SetPosition({step, 0.0f, step * 0.5f});
            monster->SetLocalEulerAngles({0.0f, step * 90.0f, 0.0f});
        }
        engine.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_LookAtHealthBars)->Arg(40)->Unit(benchmark::kMicrosecond);

// A turret's turn: yaw with the other two angles at nothing.
void BM_QuaternionEulerYaw(benchmark::State& state) {
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 1.7f;
        // Keeps the angle within one turn: 358.7 + 1.7 = 360.4 becomes 0.4.
        if (yaw > 360.0f) yaw -= 360.0f;
        benchmark::DoNotOptimize(lk::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}
BENCHMARK(BM_QuaternionEulerYaw);

}  // namespace
