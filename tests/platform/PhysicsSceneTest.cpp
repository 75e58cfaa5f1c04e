#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/ShapeRaycast.h"

namespace lk {
namespace {

using UserPair = std::pair<uint64_t, uint64_t>;

UserPair Users(const TriggerPair& p) {
    return {p.firstUserId, p.secondUserId};
}

std::vector<UserPair> Users(const std::vector<TriggerPair>& pairs) {
    std::vector<UserPair> out;
    for (const auto& p : pairs)
        out.push_back(Users(p));
    return out;
}

Capsule Monster(Vector3 feet) {
    return {{feet.x, feet.y + 1.0f, feet.z}, 0.5f, 2.0f};
}

class PhysicsSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        Debug::ClearRecent();
    }
    void TearDown() override { Debug::SetEchoToStderr(true); }

    ProxyHandle Add(uint64_t userId, ColliderShape shape, bool isTrigger, bool hasBody,
                    int layer = LayerMask::kDefault) {
        const ProxyHandle handle = scene.AddProxy({shape, layer, isTrigger, hasBody, true, userId});
        EXPECT_TRUE(handle.valid());
        return handle;
    }

    PhysicsScene scene;
};

// One stationary collider and one that comes near, lingers, shifts while still touching,
// and goes away: exactly one enter and one exit.
TEST_F(PhysicsSceneTest, TriggerEnterAndExitPerShapePair) {
    const Quaternion ropeTurn = Quaternion::Euler(0, 30, 0);
    const Vector3 ropeAcross = ropeTurn * Vector3::forward();
    const struct {
        std::string name;
        ColliderShape still;
        bool stillTrigger, stillBody;
        bool moverTrigger, moverBody;
        ColliderShape near, nearToo, far;
    } cases[] = {
        {"turret range and monster", Sphere{{0, 0, 0}, 10}, true, true, true, true,
         Monster({9.4f, 0, 0}), Monster({0, 0, 5}), Monster({10.6f, 0, 0})},
        // A thin rope box turned about y: near and far are measured across the turned box,
        // where an unturned box would give the opposite answers.
        {"rope barrier and monster", Box{{0, 0.5f, 0}, {2, 0.5f, 0.005f}, ropeTurn}, true, true,
         true, false, Monster(ropeAcross * 0.45f), Monster(ropeAcross * -0.3f),
         Monster(ropeAcross * 0.56f)},
        {"monster reach and tower", Box{{0, 2, 0}, {2, 2, 2}, {}}, false, false, true, true,
         Sphere{{3, 1, 3}, 1.5f}, Sphere{{0, 1, 3.2f}, 1.5f}, Sphere{{3.1f, 1, 3.1f}, 1.5f}},
    };
    for (const auto& c : cases) {
        PhysicsScene fresh;
        scene = std::move(fresh);
        Add(1, c.still, c.stillTrigger, c.stillBody);
        const ProxyHandle mover = Add(2, c.far, c.moverTrigger, c.moverBody);
        EXPECT_TRUE(scene.Step().enters.empty()) << c.name;

        scene.UpdateProxy(mover, c.near);
        const TriggerEvents& entered = scene.Step();
        EXPECT_EQ(Users(entered.enters), (std::vector<UserPair>{{1, 2}})) << c.name;
        EXPECT_TRUE(entered.exits.empty()) << c.name;

        EXPECT_TRUE(scene.Step().enters.empty()) << c.name << ": staying is no event";
        scene.UpdateProxy(mover, c.nearToo);
        const TriggerEvents& stayed = scene.Step();
        EXPECT_TRUE(stayed.enters.empty() && stayed.exits.empty()) << c.name;

        scene.UpdateProxy(mover, c.far);
        const TriggerEvents& left = scene.Step();
        EXPECT_EQ(Users(left.exits), (std::vector<UserPair>{{1, 2}})) << c.name;
        EXPECT_TRUE(left.enters.empty()) << c.name;
        EXPECT_EQ(scene.ContactCount(), 0u) << c.name;
    }
}

TEST_F(PhysicsSceneTest, PairNeedsATriggerAndABody) {
    const struct {
        bool aTrigger, aBody, bTrigger, bBody, pairs;
    } cases[] = {
        {true, false, true, false, false},  // two bare triggers never meet
        {true, false, false, true, true},    {false, true, true, false, true},
        {true, true, true, true, true},      {true, true, false, false, true},
        {false, true, false, true, false},  // solids without a trigger report nothing here
        {false, false, false, false, false},
    };
    for (const auto& c : cases) {
        PhysicsScene fresh;
        scene = std::move(fresh);
        Add(1, Sphere{{0, 0, 0}, 1}, c.aTrigger, c.aBody);
        const ProxyHandle b = Add(2, Sphere{{1, 0, 0}, 1}, c.bTrigger, c.bBody);
        EXPECT_EQ(scene.Step().enters.size(), c.pairs ? 1u : 0u)
            << c.aTrigger << c.aBody << c.bTrigger << c.bBody;
        // Losing the body that made the pair ends the contact.
        if (c.pairs && !c.aBody) {
            scene.SetHasBody(b, false);
            EXPECT_EQ(scene.Step().exits.size(), 1u);
        }
    }
}

// A crowd of monsters with a turret range over it: monsters ignoring each other end their
// contacts at once, keep the turret's, and meet again when the layers collide again.
TEST_F(PhysicsSceneTest, IgnoredLayersNeverPair) {
    constexpr int kMonsterLayer = LayerMask::kMonster;
    Add(1, Sphere{{0, 0, 0}, 10}, true, false, LayerMask::kIgnoreRaycast);
    const ProxyHandle first = Add(2, Monster({0, 0, 0}), true, true, kMonsterLayer);
    Add(3, Monster({0.5f, 0, 0}), true, true, kMonsterLayer);
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{1, 2}, {1, 3}, {2, 3}}));

    ASSERT_TRUE(scene.IgnoreLayerCollision(kMonsterLayer, kMonsterLayer));
    EXPECT_TRUE(scene.GetIgnoreLayerCollision(kMonsterLayer, kMonsterLayer));
    EXPECT_FALSE(scene.GetIgnoreLayerCollision(kMonsterLayer, LayerMask::kIgnoreRaycast));
    const TriggerEvents& ignored = scene.Step();
    EXPECT_EQ(Users(ignored.exits), (std::vector<UserPair>{{2, 3}}));
    EXPECT_TRUE(ignored.enters.empty());
    EXPECT_EQ(scene.ContactCount(), 2u);  // the turret still sees both

    // Moving while ignored, and a newcomer on the same spot, start nothing between them.
    scene.UpdateProxy(first, Monster({0.2f, 0, 0}));
    Add(4, Monster({0.3f, 0, 0}), true, true, kMonsterLayer);
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{1, 4}}));

    ASSERT_TRUE(scene.IgnoreLayerCollision(kMonsterLayer, kMonsterLayer, false));
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{2, 3}, {2, 4}, {3, 4}}));

    // The matrix is symmetric, and a monster moved off an ignored layer meets the others.
    scene.IgnoreLayerCollision(LayerMask::kIgnoreRaycast, kMonsterLayer);
    EXPECT_TRUE(scene.GetIgnoreLayerCollision(kMonsterLayer, LayerMask::kIgnoreRaycast));
    EXPECT_EQ(Users(scene.Step().exits), (std::vector<UserPair>{{1, 2}, {1, 3}, {1, 4}}));
    scene.SetLayer(first, LayerMask::kDefault);
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{1, 2}}));

    EXPECT_FALSE(scene.IgnoreLayerCollision(kMonsterLayer, 32));
    EXPECT_TRUE(Debug::RecentContains("layer 32"));
}

TEST_F(PhysicsSceneTest, RemovalAndDisableEndContacts) {
    const ProxyHandle range = Add(1, Sphere{{0, 0, 0}, 10}, true, true);
    const ProxyHandle gone = Add(2, Monster({1, 0, 0}), true, true);
    const ProxyHandle hidden = Add(3, Monster({-1, 0, 0}), true, true);
    EXPECT_EQ(scene.Step().enters.size(), 2u);

    ASSERT_TRUE(scene.RemoveProxy(gone));
    ASSERT_TRUE(scene.SetEnabled(hidden, false));
    // A new collider in the same place before the step must not take over the old contact.
    const ProxyHandle newcomer = Add(4, Monster({1, 0, 0}), true, true);
    EXPECT_NE(newcomer, gone);
    const TriggerEvents& events = scene.Step();
    EXPECT_EQ(Users(events.exits), (std::vector<UserPair>{{1, 2}, {1, 3}}));
    EXPECT_EQ(Users(events.enters), (std::vector<UserPair>{{1, 4}}));
    EXPECT_EQ(events.exits[0].second, gone);

    EXPECT_FALSE(scene.Contains(gone));
    EXPECT_FALSE(scene.UpdateProxy(gone, Monster({0, 0, 0})));
    EXPECT_TRUE(Debug::RecentContains("stale"));

    // The freed slot serves the next proxy under a new handle; nothing refers to the old one.
    const ProxyHandle reused = Add(5, Monster({50, 0, 50}), true, true);
    EXPECT_NE(reused, gone);
    EXPECT_TRUE(scene.Step().exits.empty());

    ASSERT_TRUE(scene.SetEnabled(hidden, true));
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{1, 3}}));
    ASSERT_TRUE(scene.RemoveProxy(range));
    EXPECT_EQ(Users(scene.Step().exits), (std::vector<UserPair>{{1, 3}, {1, 4}}));
    EXPECT_EQ(scene.ContactCount(), 0u);
}

TEST_F(PhysicsSceneTest, EventsComeInOrderOfAdditionNotOfSlot) {
    const ProxyHandle early = Add(1, Monster({100, 0, 0}), true, true);
    const ProxyHandle range = Add(2, Sphere{{0, 0, 0}, 10}, true, true);
    const ProxyHandle a = Add(3, Monster({100, 0, 5}), true, true);
    scene.RemoveProxy(early);
    scene.Step();
    const ProxyHandle b = Add(4, Monster({100, 0, 9}), true, true);  // takes slot 0
    EXPECT_EQ(b.index, early.index);
    // Move in reverse order of addition; the report still follows addition.
    scene.UpdateProxy(b, Monster({2, 0, 0}));
    scene.UpdateProxy(a, Monster({-2, 0, 0}));
    EXPECT_EQ(Users(scene.Step().enters), (std::vector<UserPair>{{2, 3}, {2, 4}}));
    scene.UpdateProxy(range, Sphere{{0, 0, 0}, 1});
    EXPECT_EQ(Users(scene.Step().exits), (std::vector<UserPair>{{2, 3}, {2, 4}}));
}

TEST_F(PhysicsSceneTest, RejectsBadInputWithAMessage) {
    EXPECT_FALSE(scene.AddProxy({Sphere{{0, 0, 0}, -1}}).valid());
    EXPECT_TRUE(Debug::RecentContains("radius"));
    EXPECT_FALSE(scene.AddProxy({Sphere{}, 32}).valid());
    EXPECT_TRUE(Debug::RecentContains("layer 32"));
    const ProxyHandle h = Add(1, Sphere{}, true, true);
    EXPECT_FALSE(scene.UpdateProxy(h, Box{{0, 0, 0}, {1, 1, 1}, {0, 0, 0, 0}}));
    EXPECT_TRUE(Debug::RecentContains("rotation"));
    EXPECT_FALSE(scene.RemoveProxy(ProxyHandle{}));
    EXPECT_FALSE(scene.Raycast({0, 0, 0}, {0, 0, 0}).has_value());
    EXPECT_TRUE(Debug::RecentContains("direction"));
    EXPECT_EQ(scene.ProxyCount(), 1u);
}

// The incremental broad phase against the plain definition: after every step the contacts
// implied by the events equal the all-pairs answer, through moves, toggles and removals.
TEST_F(PhysicsSceneTest, MatchesAllPairsUnderRandomChanges) {
    Random::InitState(42);
    struct Live {
        ProxyHandle handle;
        ProxyDesc desc;
    };
    std::map<uint64_t, Live> live;
    uint64_t nextUser = 1;
    const auto randomProxy = [&]() {
        ProxyDesc d;
        const Vector3 at{Random::Range(-40.0f, 40.0f), 0, Random::Range(-40.0f, 40.0f)};
        switch (Random::Range(0, 3)) {
            case 0:
                d.shape = Sphere{at, Random::Range(0.5f, 12.0f)};
                break;
            case 1:
                d.shape = Monster(at);
                break;
            default:
                d.shape = Box{at,
                              {Random::Range(0.2f, 4.0f), 0.5f, Random::Range(0.01f, 3.0f)},
                              Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0)};
        }
        d.isTrigger = Random::Range(0, 3) != 0;
        d.hasBody = Random::Range(0, 2) == 0;
        d.layer = Random::Range(0, 3);
        d.userId = nextUser++;
        return d;
    };
    for (int i = 0; i < 250; ++i) {
        const ProxyDesc d = randomProxy();
        live[d.userId] = {scene.AddProxy(d), d};
    }

    std::set<UserPair> contacts;
    for (int step = 0; step < 40; ++step) {
        for (auto& [user, proxy] : live) {
            const int roll = Random::Range(0, 20);
            if (roll < 6) {
                const Vector3 nudge{Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f)};
                std::visit([&](auto& s) { s.center += nudge; }, proxy.desc.shape);
                scene.UpdateProxy(proxy.handle, proxy.desc.shape);
            } else if (roll == 6) {
                proxy.desc.enabled = !proxy.desc.enabled;
                scene.SetEnabled(proxy.handle, proxy.desc.enabled);
            } else if (roll == 7) {
                proxy.desc.isTrigger = !proxy.desc.isTrigger;
                scene.SetTrigger(proxy.handle, proxy.desc.isTrigger);
            } else if (roll == 8) {
                proxy.desc.layer = Random::Range(0, 3);
                scene.SetLayer(proxy.handle, proxy.desc.layer);
            }
        }
        // Now and then a pair of layers (or a layer with itself) stops or starts colliding.
        if (step % 3 == 0) {
            const int a = Random::Range(0, 3), b = Random::Range(0, 3);
            scene.IgnoreLayerCollision(a, b, !scene.GetIgnoreLayerCollision(a, b));
        }
        for (int k = 0; k < 5; ++k) {
            auto it = std::next(live.begin(), Random::Range(0, int(live.size())));
            scene.RemoveProxy(it->second.handle);
            live.erase(it);
            const ProxyDesc d = randomProxy();
            live[d.userId] = {scene.AddProxy(d), d};
        }

        const TriggerEvents& events = scene.Step();
        for (const auto& e : events.exits)
            ASSERT_EQ(contacts.erase(Users(e)), 1u) << step;
        for (const auto& e : events.enters)
            ASSERT_TRUE(contacts.insert(Users(e)).second) << step;

        std::set<UserPair> expected;
        for (auto i = live.begin(); i != live.end(); ++i)
            for (auto j = std::next(i); j != live.end(); ++j) {
                const ProxyDesc &a = i->second.desc, &b = j->second.desc;
                if (a.enabled && b.enabled && (a.isTrigger || b.isTrigger) &&
                    (a.hasBody || b.hasBody) && !scene.GetIgnoreLayerCollision(a.layer, b.layer) &&
                    Overlap::Test(a.shape, b.shape))
                    expected.insert({i->first, j->first});
            }
        ASSERT_EQ(contacts, expected) << "step " << step;
        ASSERT_EQ(scene.ContactCount(), expected.size());
    }
}

// A crowd on a layer that meets nothing walks far, comes and goes (reusing slots) and changes
// layers while no step looks into its grid; ray casts, and a trigger that moves once the layer
// meets others again, must find each member where it stands now and nowhere else.
TEST_F(PhysicsSceneTest, ACrowdMovedWhileNothingLookedIsFoundWhereItStands) {
    constexpr int kCrowd = LayerMask::kMonster;
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        scene.IgnoreLayerCollision(kCrowd, layer, true);
    ColliderShape trigger = Sphere{{0, 0, 0}, 20};
    const ProxyHandle triggerHandle = Add(1, trigger, true, true);
    Random::InitState(7);
    struct Member {
        ProxyHandle handle;
        ProxyDesc desc;
    };
    std::map<uint64_t, Member> crowd;
    uint64_t nextUser = 100;
    const auto join = [&](Vector3 at) {
        const ProxyDesc d{Sphere{at, 0.5f}, kCrowd, false, false, true, nextUser++};
        crowd[d.userId] = {scene.AddProxy(d), d};
    };
    const auto walk = [&]() {
        for (auto& [user, m] : crowd) {
            auto& sphere = std::get<Sphere>(m.desc.shape);
            sphere.center += {Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)};
            sphere.center.x = std::clamp(sphere.center.x, -40.0f, 40.0f);
            sphere.center.z = std::clamp(sphere.center.z, -40.0f, 40.0f);
            scene.UpdateProxy(m.handle, m.desc.shape);
        }
    };
    for (int i = 0; i < 30; ++i)
        join({Random::Range(-40.0f, 40.0f), 0, Random::Range(-40.0f, 40.0f)});
    for (int step = 0; step < 200; ++step) {
        walk();
        for (auto& [user, m] : crowd)
            if (Random::Range(0, 50) == 0) {
                // Away to the ground's layer and back: each grid must let go of it once.
                scene.SetLayer(m.handle, LayerMask::kGround);
                scene.SetLayer(m.handle, kCrowd);
            }
        if (step % 10 == 0) {
            auto gone = std::next(crowd.begin(), Random::Range(0, int(crowd.size())));
            scene.RemoveProxy(gone->second.handle);
            crowd.erase(gone);
            join({Random::Range(-40.0f, 40.0f), 0, Random::Range(-40.0f, 40.0f)});
        }
        ASSERT_TRUE(scene.Step().enters.empty()) << step;
    }

    const uint32_t crowdOnly = LayerMask::Bit(kCrowd);
    for (const auto& [user, m] : crowd) {
        const Vector3 at = std::get<Sphere>(m.desc.shape).center;
        const auto hit = scene.Raycast(at + Vector3{0, 20, 0}, {0, -1, 0}, 100.0f, crowdOnly);
        ASSERT_TRUE(hit.has_value()) << user;
        EXPECT_EQ(hit->userId, user);
    }
    std::set<uint64_t> expectedAlong, gotAlong;
    for (const auto& [user, m] : crowd)
        if (ShapeRaycast::Cast({-50, 0, 0.25f}, {1, 0, 0}, m.desc.shape))
            expectedAlong.insert(user);
    for (const auto& h : scene.RaycastAll({-50, 0, 0.25f}, {1, 0, 0}, 100.0f, crowdOnly))
        gotAlong.insert(h.userId);
    EXPECT_EQ(gotAlong, expectedAlong);

    // Contacts after the layer meets the trigger's again, after the crowd walks (its members
    // look into the trigger's grid, nobody into theirs) and after the trigger moves (the first
    // look into the crowd's grid since).
    scene.IgnoreLayerCollision(kCrowd, LayerMask::kDefault, false);
    std::set<uint64_t> contacts;
    for (int phase = 0; phase < 3; ++phase) {
        if (phase == 1) walk();
        if (phase == 2) {
            trigger = Sphere{{15, 0, -10}, 20};
            scene.UpdateProxy(triggerHandle, trigger);
        }
        const TriggerEvents& events = scene.Step();
        for (const auto& e : events.exits)
            contacts.erase(e.firstUserId == 1 ? e.secondUserId : e.firstUserId);
        for (const auto& e : events.enters)
            contacts.insert(e.firstUserId == 1 ? e.secondUserId : e.firstUserId);
        std::set<uint64_t> inside;
        for (const auto& [user, m] : crowd)
            if (Overlap::Test(trigger, m.desc.shape)) inside.insert(user);
        EXPECT_EQ(contacts, inside) << "phase " << phase;
        EXPECT_FALSE(inside.empty());
    }
}

class PhysicsRaycastTest : public PhysicsSceneTest {
  protected:
    // A 5 x 5 patch of ground tiles (tops at y = 0), a tower, a turret whose range sphere sits
    // on the layer ray casts skip, and a trigger that rays do see.
    void SetUp() override {
        PhysicsSceneTest::SetUp();
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                Add(TileId(x, z), Box{{x * 2.0f, -0.5f, z * 2.0f}, {1, 0.5f, 1}, {}}, false, false,
                    LayerMask::kGround);
        Add(kTower, Box{{4, 1.5f, 4}, {1, 1.5f, 1}, {}}, false, false);
        turretRange =
            Add(kTurretRange, Sphere{{8, 0, 8}, 3}, true, true, LayerMask::kIgnoreRaycast);
        Add(kMarker, Sphere{{0, 1, 8}, 0.5f}, true, false);
    }
    static uint64_t TileId(int x, int z) { return 100 + x * 10 + z; }
    static constexpr uint64_t kTower = 1, kTurretRange = 2, kMarker = 3;
    ProxyHandle turretRange;
};

TEST_F(PhysicsRaycastTest, NearestHitHonoursLayers) {
    const Vector3 down{0, -1, 0};
    const uint32_t groundOnly = LayerMask::GetMask({"Ground"});
    const uint32_t everything = LayerMask::kEverything;
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        std::string name;
        Vector3 origin, direction;
        float maxDistance;
        uint32_t mask;
        uint64_t user;  // 0: no hit
        float distance;
    } cases[] = {
        {"ground tile", {2, 20, 6}, down, inf, LayerMask::kDefaultRaycastLayers, TileId(1, 3), 20},
        {"tower before its tile",
         {4, 20, 4},
         down,
         inf,
         LayerMask::kDefaultRaycastLayers,
         kTower,
         17},
        {"mask skips the tower", {4, 20, 4}, down, inf, groundOnly, TileId(2, 2), 20},
        {"ignore-raycast range skipped",
         {8, 20, 8},
         down,
         inf,
         LayerMask::kDefaultRaycastLayers,
         TileId(4, 4),
         20},
        {"ignore-raycast range when asked", {8, 20, 8}, down, inf, everything, kTurretRange, 17},
        {"trigger hit", {0, 20, 8}, down, inf, LayerMask::kDefaultRaycastLayers, kMarker, 18.5f},
        {"too short", {2, 20, 6}, down, 19.9f, LayerMask::kDefaultRaycastLayers, 0, 0},
        {"off the map", {30, 20, 30}, down, inf, everything, 0, 0},
        // Slanted camera ray crossing several cells before it lands on a far tile.
        {"slanted",
         {-10, 15, 6},
         Vector3{12, -15, 0},
         inf,
         groundOnly,
         TileId(1, 3),
         Vector3{12, -15, 0}.magnitude()},
        // Starting inside the marker: the marker is not hit, the ground is.
        {"from inside a trigger",
         {0, 1, 8},
         down,
         inf,
         LayerMask::kDefaultRaycastLayers,
         TileId(0, 4),
         1},
    };
    for (const auto& c : cases) {
        const auto hit = scene.Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.user != 0) << c.name;
        if (!hit) continue;
        EXPECT_EQ(hit->userId, c.user) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.name;
        const Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR((hit->point - expectedPoint).magnitude(), 0.0f, 1e-3f) << c.name;
        EXPECT_EQ(scene.Find(hit->proxy)->userId, c.user) << c.name;
    }
}

TEST_F(PhysicsRaycastTest, DisabledCollidersAreNotHitAndAllHitsAreSorted) {
    scene.SetLayer(turretRange, LayerMask::kDefault);
    const auto all = scene.RaycastAll({8, 20, 8}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u);  // the sphere's far side is an exit, not a hit
    EXPECT_EQ(all[0].userId, kTurretRange);
    EXPECT_EQ(all[1].userId, TileId(4, 4));
    scene.SetEnabled(turretRange, false);
    EXPECT_EQ(scene.Raycast({8, 20, 8}, {0, -1, 0})->userId, TileId(4, 4));
}

// A large collider the ray reaches early but hits late must not hide a small one hit sooner,
// even when the small one lies in a later broad-phase cell.
TEST_F(PhysicsSceneTest, NearerHitBeyondTheFirstCandidate) {
    Add(1, Sphere{{9, 1, 4.5f}, 3.6f}, false, false);
    Add(2, Sphere{{8.1f, 1, 1}, 0.05f}, false, false);
    const auto hit = scene.Raycast({0, 1, 1}, {1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->userId, 2u);
    EXPECT_NEAR(hit->distance, 8.05f, 1e-4f);
}

// The grid walk against testing every collider, over random rays through a busy field.
TEST_F(PhysicsRaycastTest, MatchesTestingEveryCollider) {
    Random::InitState(3);
    std::vector<std::pair<ProxyHandle, ProxyDesc>> all;
    for (int i = 0; i < 300; ++i) {
        const Vector3 at{Random::Range(-5.0f, 15.0f), Random::Range(0.0f, 3.0f),
                         Random::Range(-5.0f, 15.0f)};
        ProxyDesc d;
        d.shape = i % 2 ? ColliderShape{Monster(at)}
                        : ColliderShape{Sphere{at, Random::Range(0.1f, 2.0f)}};
        d.layer = Random::Range(0, 10);
        d.userId = 1000 + i;
        all.push_back({scene.AddProxy(d), d});
    }
    for (int r = 0; r < 300; ++r) {
        // Steep camera rays and flat ones that cross many cells among the colliders.
        const float height = r % 2 ? 25.0f : Random::Range(1.0f, 4.0f);
        const Vector3 origin{Random::Range(-20.0f, 30.0f), height, Random::Range(-20.0f, 30.0f)};
        const Vector3 target{Random::Range(-2.0f, 12.0f), 0, Random::Range(-2.0f, 12.0f)};
        const Vector3 direction = (target - origin).normalized();
        const auto hit = scene.Raycast(origin, direction);
        float best = std::numeric_limits<float>::infinity();
        for (const auto& [handle, desc] : all) {
            if (!LayerMask::Contains(LayerMask::kDefaultRaycastLayers, desc.layer)) continue;
            if (const auto h = ShapeRaycast::Cast(origin, direction, desc.shape))
                best = std::min(best, h->distance);
        }
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                if (const auto h = ShapeRaycast::Cast(
                        origin, direction, Box{{x * 2.0f, -0.5f, z * 2.0f}, {1, 0.5f, 1}, {}}))
                    best = std::min(best, h->distance);
        for (const ColliderShape& s : {ColliderShape{Box{{4, 1.5f, 4}, {1, 1.5f, 1}, {}}},
                                       ColliderShape{Sphere{{0, 1, 8}, 0.5f}}})
            if (const auto h = ShapeRaycast::Cast(origin, direction, s))
                best = std::min(best, h->distance);
        ASSERT_EQ(hit.has_value(), best < std::numeric_limits<float>::infinity()) << r;
        if (hit) {
            // Near a grazing hit the distance is sensitive to the last bit of the direction.
            ASSERT_NEAR(hit->distance, best, 1e-4f * best) << r;
        }
    }
}

TEST(PhysicsLayerMask, NamesAndMasks) {
    Debug::SetEchoToStderr(false);
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), 9);
    EXPECT_EQ(LayerMask::GetMask({"Monster Detection", "Tower"}), 0xC00u);
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Default"}), 0x101u);
    EXPECT_EQ(LayerMask::NameToLayer("Grund"), -1);
    EXPECT_TRUE(Debug::RecentContains("Grund"));
    EXPECT_EQ(LayerMask::GetMask({"Grund"}), 0u);
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, 2));
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, LayerMask::kMonster));
    EXPECT_FALSE(
        LayerMask::Contains(LayerMask::kDefaultRaycastLayers, LayerMask::kMonsterDetection));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, LayerMask::kTower));
    EXPECT_TRUE(LayerMask::Contains(LayerMask::kDefaultRaycastLayers, 8));
    Debug::SetEchoToStderr(true);
}

}  // namespace
}  // namespace lk
