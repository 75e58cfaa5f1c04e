/*
 * Times one engine tick of a battle with a given number of turrets placed among 200 monsters. The
 * templates are created first, because the turrets are instantiated from them and their records
 * refer to the shell and the spark by template name. Turrets and monsters are then laid out on
 * fixed grids, 120 frames run untimed, and each measured iteration is one tick of 1/60 second.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "battle/GoldManager.h"
#include "battle/MonsterController.h"
#include "data/Turret.h"
#include "defences/ProjectileTravel.h"
#include "defences/TurretController.h"
#include "meta/ModeDetails.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"

namespace {

// Walks its monster up and down a lane: there is no map here, so no navigation mesh.
class LaneWalker : public lk::Behaviour<LaneWalker> {
  public:
    float speed = 3.0f;
    float half = 40.0f;
    void Update() override {
        lk::Vector3 p = transform().position();
        p.z += speed * lk::Time::deltaTime;
        // The position past the edge is still written, and the next equal step the other way
        // brings it back: with steps of 0.05, 39.98 goes to 40.03 and then to 39.98 again.
        if (p.z > half || p.z < -half) speed = -speed;
        transform().SetPosition(p);
    }
};

// Barrels sit 0.3 apart along x, so two of them lie at 0 and 0.3; a count of 0 leaves the template
// with only its upgrade sign.
lk::GameObject& TurretTemplate(lk::Engine& engine, const std::string& name, int barrels) {
    lk::GameObject& t = engine.CreateTemplate(name);
    for (int i = 0; i < barrels; ++i) {
        lk::GameObject& flash = lk::GameObject::Create("Barrel", &t.transform());
        flash.transform().SetLocalPosition({0.3f * static_cast<float>(i), 1.5f, 0.5f});
        flash.AddComponent<lk::ParticleSystem>().playOnAwake = false;
    }
    lk::GameObject::Create("Upgrade Ready", &t.transform()).AddComponent<lk::SpriteRenderer>();
    return t;
}

void Monster(float x, float z) {
    lk::GameObject& object = lk::GameObject::Create("Monster");
    object.transform().SetPosition({x, 0.0f, z});
    // The bar and its children are attached before the MonsterController, so the hierarchy is
    // complete when that component is added.
    lk::GameObject& bar = lk::GameObject::Create("HealthBar", &object.transform());
    lk::GameObject::Create("Health", &bar.transform());
    lk::GameObject::Create("Status Effect", &bar.transform()).AddComponent<lk::SpriteRenderer>();
    auto& monster = object.AddComponent<lk::MonsterController>();
    monster.monster.hitPoints = 1e9f;  // a steady crowd: nobody dies during the measurement
    monster.monster.attackRange = 1.0f;
    monster.monster.attackSpeed = 1.0f;
    monster.capturePoint = {x, 0.0f, z};
    auto& walker = object.AddComponent<LaneWalker>();
    walker.speed = 2.0f + static_cast<float>(static_cast<int>(z) % 3);
}

// One headless frame of a battle with N turrets (one in five hitting directly, the others with
// two barrels, a third of them on arcs) firing at 200 monsters walking through their ranges;
// N = 0 is the crowd alone, for comparison.
void BM_TurretsFiringAtWalkingMonsters(benchmark::State& state) {
    lk::Engine engine;
    // A fixed seed starts each repetition from the same random sequence.
    lk::Random::InitState(1);
    // Echoing is switched off so that printing does not count towards the frame time. The setting
    // is static and outlives this function, hence the call that turns it on again at the end.
    lk::Debug::SetEchoToStderr(false);
    lk::ModeDetails::currentCardOpen = 0;
    lk::GameObject::Create("Gold").AddComponent<lk::GoldManager>().startGoldCount = {0, 0, 0};
    TurretTemplate(engine, "Direct", 0);
    TurretTemplate(engine, "Twin", 2);
    engine.CreateTemplate("Shell").AddComponent<lk::ParticleSystem>().playOnAwake = false;
    engine.CreateTemplate("Spark").AddComponent<lk::ParticleSystem>().duration = 0.3f;

    const auto turrets = static_cast<int>(state.range(0));
    for (int i = 0; i < turrets; ++i) {
        lk::Turret record;
        record.name = "bench";
        // With 25 turrets, numbers 0, 5, 10, 15 and 20 fire directly. The arc test is independent
        // of this one, so turrets 0 and 15 are both direct and marked as arcs.
        const bool direct = i % 5 == 0;
        record.templateObject = direct ? "Direct" : "Twin";
        record.bulletFire = direct ? "" : "Shell";
        record.impactParticle = "Spark";
        record.arc = i % 3 == 0;
        // Cycles through -1, 0, 1 and 2; turret 7 gets 7 % 4 - 1 = 2.
        record.specialPower = i % 4 - 1;
        record.attackSpeed = 1.5f;
        record.attackRange = 12.0f;
        record.attackDamage = 4.0f;
        // Five turrets to a row, 12 apart, which equals their attack range. Turret 7 stands at x =
        // 2 * 12 - 24 = 0 and z = 1 * 12 - 24 = -12; 25 turrets fill the square from -24 to 24.
        const float x = static_cast<float>(i % 5) * 12.0f - 24.0f;
        const float z = static_cast<float>(i / 5) * 12.0f - 24.0f;
        lk::GameObject& placed = lk::Instantiate(*engine.FindTemplate(record.templateObject),
                                                 {x, 0.0f, z}, lk::Quaternion::identity());
        placed.AddComponent<lk::TurretController>().turret = record;
    }
    for (int i = 0; i < 200; ++i) {
        // Ten rows of 20: x runs from -30 to 27 and z from -40 to 32. Monster 45 starts at x = 5 *
        // 3 - 30 = -15 and z = 2 * 8 - 40 = -24.
        Monster(static_cast<float>(i % 20) * 3.0f - 30.0f,
                static_cast<float>(i / 20) * 8.0f - 40.0f);
    }
    engine.RunFrames(120);  // ranges filled, shots in the air
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    // Counted once after the last tick, so this is a snapshot of the final frame and not an
    // average.
    state.counters["projectiles_in_air"] =
        static_cast<double>(lk::FindObjectsOfType<lk::ProjectileTravel>().size());
    lk::Debug::SetEchoToStderr(true);
}
BENCHMARK(BM_TurretsFiringAtWalkingMonsters)
    ->Arg(0)
    ->Arg(25)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
