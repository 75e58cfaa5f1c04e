/*
 * Times whole engine ticks over two crowded scenes built from components: a field of trigger
 * colliders, and agents patrolling a baked navigation mesh. Both seed the random generator with a
 * fixed number, build the scene, and run at least one untimed tick before measuring. The small
 * behaviours defined here keep the scenes busy: walkers bounce about the field, counters receive
 * trigger events, and patrols send their agents back and forth.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "tests/platform/NavigationTestMap.h"

namespace {

using namespace lk;

// Side of the square field. Random placement and the walkers' turning points both use it, so
// bodies start inside the bounds they bounce off.
constexpr float kWorld = 150.0f;

// Counts what a game component would react to.
class TriggerCounter : public Behaviour<TriggerCounter> {
  public:
    // Overlaps in progress, which holds as long as each enter event is later matched by one exit.
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

// Walks straight at monster speed and bounces off the edges of the field.
class Wanderer : public Behaviour<Wanderer> {
  public:
    Vector3 velocity;
    void Update() override {
        Transform& t = transform();
        Vector3 p = t.position() + velocity * Time::deltaTime;
        // Each axis is flipped on its own, so a walker reflects off an edge at unchanged speed.
        // The overshoot is kept for one frame and undone by the next step, which has the same
        // length when the tick does.
        if (p.x < 0 || p.x > kWorld) velocity.x = -velocity.x;
        if (p.z < 0 || p.z > kWorld) velocity.z = -velocity.z;
        t.SetPosition(p);
    }
};

// Returns the object without a collider; the caller adds the shape that suits it. The body is
// kinematic, so it is the transform that moves it and not forces.
GameObject& Body(const char* name, Vector3 at) {
    GameObject& o = GameObject::Create(name);
    o.layer = LayerMask::kIgnoreRaycast;
    o.transform().SetPosition(at);
    o.AddComponent<Rigidbody>().isKinematic = true;
    o.AddComponent<TriggerCounter>();
    return o;
}

Vector3 RandomPoint(float y) {
    // Calls inside braces are evaluated left to right, so x is drawn before z and a seed gives the
    // same points with any compiler.
    return {Random::Range(0.0f, kWorld), y, Random::Range(0.0f, kWorld)};
}

// The field of the physics-scene benchmark as components: a fifth turret ranges (sphere
// triggers of radius 10-30), a twentieth turned rope boxes, the rest walking monster capsules;
// every collider with a kinematic body and a component that hears its trigger events.
void BM_EngineTickColliders(benchmark::State& state) {
    Engine engine;
    Random::InitState(12345);
    const auto colliders = static_cast<int>(state.range(0));
    // For 1000 colliders this gives 200 spheres and 50 boxes, and the last loop adds the other 750
    // as capsules. Because that loop runs up to the total, anything lost in the integer divisions
    // becomes a capsule too.
    const int spheres = colliders / 5;
    const int boxes = colliders / 20;
    for (int i = 0; i < spheres; ++i) {
        auto& range = Body("Turret", RandomPoint(0.5f)).AddComponent<SphereCollider>();
        range.isTrigger = true;
        range.radius = Random::Range(10.0f, 30.0f);
    }
    for (int i = 0; i < boxes; ++i) {
        GameObject& rope = Body("Rope", RandomPoint(0.5f));
        rope.transform().SetEulerAngles({0.0f, Random::Range(0.0f, 360.0f), 0.0f});
        auto& box = rope.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {4.0f, 1.0f, 0.1f};
    }
    for (int i = spheres + boxes; i < colliders; ++i) {
        GameObject& monster = Body("Monster", RandomPoint(0.0f));
        auto& capsule = monster.AddComponent<CapsuleCollider>();
        capsule.isTrigger = true;
        // The object's origin is at ground height, so the capsule is raised by 1 to stand over it.
        capsule.center = {0.0f, 1.0f, 0.0f};
        const float heading = Random::Range(0.0f, 360.0f);
        // Rotating a vector of length 3.5 about the vertical axis changes only its direction, so
        // all walkers have the same speed.
        monster.AddComponent<Wanderer>().velocity =
            Quaternion::Euler(0, heading, 0) * Vector3{0, 0, 3.5f};
    }
    // One fixed step per frame.
    const float dt = Time::fixedDeltaTime;
    // The first tick meets all the new objects at once, so it is run before timing starts.
    engine.Tick(dt);
    for (auto _ : state)
        engine.Tick(dt);
}
BENCHMARK(BM_EngineTickColliders)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Walks between the two ends of the road, turning back at each.
class Patrol : public Behaviour<Patrol> {
  public:
    Vector3 a, b;
    bool toB = true;
    void Update() override {
        // Used without a null check: a Patrol needs a NavMeshAgent on the same object.
        auto* agent = GetComponent<NavMeshAgent>();
        // The distance is consulted only when no path is pending. The limit of 1 is wider than the
        // agents' stopping distance of 0.2, so they are turned round before they would come to
        // rest.
        if (!agent->pathPending() && agent->remainingDistance() < 1.0f) {
            toB = !toB;
            agent->SetDestination(toB ? b : a);
        }
    }
};

// 200 agents on the winding road of a 15 x 15 map whose tiles carry their walkable areas.
void BM_EngineTickNavAgents(benchmark::State& state) {
    Engine engine;
    Random::InitState(12345);
    navtest::RoadMap map;
    const std::vector<Vector3> cells = navtest::AddWindingRoad(map);
    GameObject& level = GameObject::Create("Level");
    for (const navtest::Rect& r : map.rects) {
        GameObject& tile = GameObject::Create("Tile", &level.transform());
        // The map's rectangles are in world coordinates, while a tile's area is given relative to
        // its centre. A rectangle from x = 10 to 20 puts the tile at 15 with an area from -5 to 5.
        const Vector3 centre{(r.minX + r.maxX) / 2, 0.0f, (r.minZ + r.maxZ) / 2};
        tile.transform().SetPosition(centre);
        tile.AddComponent<NavWalkableArea>().AddRectangle(r.minX - centre.x, r.minZ - centre.z,
                                                          r.maxX - centre.x, r.maxZ - centre.z);
    }
    auto& surface = GameObject::Create("nav1").AddComponent<NavMeshSurface>();
    // The bake comes after all tiles are placed and before any agent exists, as agents need the
    // finished mesh to walk on.
    if (!surface.BuildNavMesh()) {
        state.SkipWithError("bake failed");
        return;
    }
    const auto agents = static_cast<int>(state.range(0));
    for (int i = 0; i < agents; ++i) {
        GameObject& monster = GameObject::Create("Monster");
        // Agents are dealt out along the road and start again at the first cell when the cells run
        // out. The road must have at least one cell, for this remainder and for the front and back
        // calls below.
        monster.transform().SetPosition(cells[static_cast<std::size_t>(i) % cells.size()]);
        auto& agent = monster.AddComponent<NavMeshAgent>();
        agent.speed = 3.5f;
        agent.angularSpeed = 1080.0f;
        agent.acceleration = 100.0f;
        agent.stoppingDistance = 0.2f;
        agent.radius = 0.25f;
        agent.height = 0.5f;
        agent.avoidancePriority = 30;
        auto& patrol = monster.AddComponent<Patrol>();
        patrol.a = cells.front();
        patrol.b = cells.back();
        patrol.toB = i % 2 == 0;
        // The first destination must agree with toB, because Patrol flips that flag on arrival
        // before choosing the next end. Even agents start towards b and odd ones towards a, so the
        // two streams meet.
        agent.SetDestination(patrol.toB ? patrol.b : patrol.a);
    }
    // One simulated second gets the agents under way before timing.
    for (int i = 0; i < 60; ++i)
        engine.Tick(1.0f / 60.0f);
    for (auto _ : state)
        engine.Tick(1.0f / 60.0f);
    // Shows how many agents the crowd really held, to compare with the number asked for.
    state.counters["in_crowd"] = surface.crowd()->AgentCount();
}
BENCHMARK(BM_EngineTickNavAgents)
    ->Arg(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
