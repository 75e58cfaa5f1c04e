/*
 * Times the physics scene on a random but repeatable field of colliders. The trigger benchmark
 * moves the walkers and steps the scene in each iteration, counting enter and exit events. The
 * raycast benchmark lays ground tiles under a field that stays still and casts the same 1000 rays
 * in each iteration. Both rely on Field, whose constructor fills the scene and runs a first step
 * before timing starts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsScene.h"

namespace {

using namespace lk;

// Side length of the square field on x and z; walkers turn round at 0 and at this value.
constexpr float kWorld = 150.0f;

// The shape here is the working copy: MoveWalkers changes it first, then passes it to the scene
// under the handle.
struct Walker {
    ProxyHandle handle;
    Capsule shape;
    Vector3 velocity;
};

// A battle-like field: mostly monsters (moving capsule triggers with bodies), turret ranges
// of radius 10-30 (static sphere triggers with bodies) and a few rope barriers (turned boxes).
struct Field {
    PhysicsScene scene;
    std::vector<Walker> walkers;

    // The fixed seed gives the same field for the same collider count. A fifth are spheres, a
    // twentieth boxes and the rest walkers, so 1000 colliders make 200, 50 and 750. Changing the
    // order of the random draws changes the field.
    explicit Field(int colliders) {
        Random::InitState(12345);
        uint64_t user = 1;
        const int spheres = colliders / 5;
        const int boxes = colliders / 20;
        for (int i = 0; i < spheres; ++i) {
            const Sphere range{{Random::Range(0.0f, kWorld), 0.5f, Random::Range(0.0f, kWorld)},
                               Random::Range(10.0f, 30.0f)};
            scene.AddProxy({range, LayerMask::kIgnoreRaycast, true, true, true, user++});
        }
        for (int i = 0; i < boxes; ++i) {
            const Box rope{{Random::Range(0.0f, kWorld), 0.5f, Random::Range(0.0f, kWorld)},
                           {2.0f, 0.5f, 0.05f},
                           Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0)};
            scene.AddProxy({rope, LayerMask::kDefault, true, true, true, user++});
        }
        for (int i = spheres + boxes; i < colliders; ++i) {
            Walker w;
            w.shape = {
                {Random::Range(0.0f, kWorld), 1.0f, Random::Range(0.0f, kWorld)}, 0.5f, 2.0f};
            // About 3.5 units per second at a 50 Hz fixed step.
            const float heading = Random::Range(0.0f, 360.0f);
            // Turning about the y axis keeps the motion level, so a walker's height stays at 1.0.
            w.velocity = Quaternion::Euler(0, heading, 0) * Vector3{0, 0, 0.07f};
            w.handle =
                scene.AddProxy({w.shape, LayerMask::kIgnoreRaycast, true, true, true, user++});
            walkers.push_back(w);
        }
        // The overlaps present at the start are handled in this step, so their enter events are
        // not counted in the timed ones.
        scene.Step();
    }

    void MoveWalkers() {
        for (Walker& w : walkers) {
            w.shape.center += w.velocity;
            // A walker may end a move just outside and come back on the next one: x = 149.98
            // moving by 0.07 reaches 150.05, the sign flips, and the next move returns it to
            // 149.98.
            if (w.shape.center.x < 0 || w.shape.center.x > kWorld) w.velocity.x = -w.velocity.x;
            if (w.shape.center.z < 0 || w.shape.center.z > kWorld) w.velocity.z = -w.velocity.z;
            scene.UpdateProxy(w.handle, w.shape);
        }
    }
};

void BM_PhysicsTriggerStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    std::size_t events = 0;
    for (auto _ : state) {
        field.MoveWalkers();
        const TriggerEvents& result = field.scene.Step();
        events += result.enters.size() + result.exits.size();
        benchmark::DoNotOptimize(&result);
    }
    state.counters["contacts"] = static_cast<double>(field.scene.ContactCount());
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsTriggerStep)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Taps: rays from an orthographic camera tilted 45 degrees down, through random screen points,
// onto 15 x 15 ground tiles among the colliders.
void BM_PhysicsRaycast1000(benchmark::State& state) {
    Field field(1000);
    constexpr float kTile = kWorld / 15.0f;
    for (int x = 0; x < 15; ++x)
        for (int z = 0; z < 15; ++z) {
            // Each tile is 10 units wide with its top at y = 0. The centres run from 5 to 145, so
            // the tiles cover the field without gaps.
            const Box tile{{(x + 0.5f) * kTile, -0.5f, (z + 0.5f) * kTile},
                           {kTile * 0.5f, 0.5f, kTile * 0.5f},
                           {}};
            // Tile ids start far above the field's own 1 to 1000, and x * 15 + z keeps them
            // distinct: tile (2, 3) gets 1000033.
            field.scene.AddProxy(
                {tile, LayerMask::kGround, false, false, true, 1000000u + x * 15 + z});
        }
    field.scene.Step();
    const Vector3 look = Vector3{0, -1, 1}.normalized();
    std::vector<Vector3> origins;
    // The rays fall as fast as they move along z, so from y = 40 they meet the ground 40 units
    // further on. Starting z between -40 and 110 therefore lands between 0 and 150, inside the
    // tiles.
    for (int i = 0; i < 1000; ++i)
        origins.push_back(
            {Random::Range(0.0f, kWorld), 40.0f, Random::Range(-40.0f, kWorld - 40.0f)});
    int ground = 0;
    for (auto _ : state) {
        for (const Vector3& origin : origins) {
            const auto hit = field.scene.Raycast(origin, look);
            // Adds 1 only when the returned hit is a ground tile; a miss or another collider adds
            // 0.
            ground += hit && hit->layer == LayerMask::kGround;
        }
    }
    state.counters["groundHits/batch"] =
        benchmark::Counter(static_cast<double>(ground), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsRaycast1000)->Unit(benchmark::kMicrosecond);

}  // namespace
