/*
 * Checks when trigger contacts begin and end, and who is told. Objects built by Trigger and
 * Visitor carry a TriggerLog that keeps the colliders now inside it and writes its events to the
 * shared g_events, so a test can check both the state and the exact order of calls. Most changes
 * to a transform, shape, layer or body are picked up by the next fixed step, which is why Steps
 * follows them; a collider that is disabled or deactivated ends its contacts at once. Tests that
 * run several cases empty the log and destroy their objects between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "tests/platform/EngineFixture.h"

namespace lk {
namespace {

std::vector<std::string> g_events;

// Keeps what a game component would: the colliders currently inside, and a shared log.
class TriggerLog : public Behaviour<TriggerLog> {
  public:
    std::vector<Ref<Collider>> inside;
    void OnTriggerEnter(Collider& other) override {
        inside.emplace_back(other);
        g_events.push_back(name() + " enter " + other.name());
    }
    void OnTriggerExit(Collider& other) override {
        // Comparing the size before and after the erase tells whether the collider was known. An
        // exit without a matching enter is logged as "stray exit", which no expected list
        // contains, so it fails the comparison.
        const auto before = inside.size();
        std::erase_if(inside, [&](const Ref<Collider>& c) { return c.get() == &other; });
        g_events.push_back(name() + (before == inside.size() ? " stray exit " : " exit ") +
                           other.name());
    }
};

using AddShape = std::function<Collider&(GameObject&)>;

// Returns a recipe rather than a collider: the radius is captured by value, so the function can
// sit in a case table and be applied later to a fresh object.
AddShape SphereOf(float radius) {
    return [radius](GameObject& o) -> Collider& {
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = radius;
        return c;
    };
}
AddShape CapsuleOf(float radius, float height) {
    return [radius, height](GameObject& o) -> Collider& {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = radius;
        c.height = height;
        // Raised by half the height so that the capsule stands on the object's position: a height
        // of 2 spans y from 0 to 2.
        c.center = {0.0f, height * 0.5f, 0.0f};
        return c;
    };
}
AddShape BoxOf(Vector3 size) {
    return [size](GameObject& o) -> Collider& {
        auto& c = o.AddComponent<BoxCollider>();
        c.size = size;
        return c;
    };
}

class PhysicsComponentTrigger : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
        g_events.clear();
    }

    // A trigger with a kinematic body at the origin, as turret ranges and barriers are.
    GameObject& Trigger(const std::string& name, const AddShape& shape, Vector3 at = {}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<Rigidbody>().isKinematic = true;
        shape(o).isTrigger = true;
        o.AddComponent<TriggerLog>();
        return o;
    }
    // A plain collider without a body, as a monster's detection capsule is.
    GameObject& Visitor(const std::string& name, const AddShape& shape, Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        shape(o);
        o.AddComponent<TriggerLog>();
        return o;
    }
    // One frame that holds exactly one fixed step.
    void Steps(int n) { Frames(n, Time::fixedDeltaTime); }
    static std::size_t Inside(const GameObject& o) {
        return o.GetComponent<TriggerLog>()->inside.size();
    }
};

struct PairCase {
    const char* name;
    AddShape trigger;
    AddShape visitor;
    Vector3 turn;     // the trigger object's rotation, degrees
    Vector3 outside;  // visitor positions: near but not touching, and overlapping
    Vector3 overlapping;
};

TEST_F(PhysicsComponentTrigger, PairsEnterOnceStayQuietAndExitOnce) {
    // The two positions lie just either side of touching. Sphere and capsule touch at 3 + 0.5 =
    // 3.5 between centre and axis; the axis starts at y = 0.5, so x = 3.4 gives about 3.44 and x =
    // 3.6 about 3.63. The box is 0.25 deep from its middle, which with the capsule's 0.3 makes
    // 0.55, less than the offset of 0.75. Sphere and cube touch at 1 + 0.5 = 1.5.
    const std::vector<PairCase> cases = {
        {"sphere-capsule", SphereOf(3.0f), CapsuleOf(0.5f, 2.0f), {}, {3.6f, 0, 0}, {3.4f, 0, 0}},
        // A long, thin box turned by 45 degrees: the first point lies inside its axis-aligned
        // bounds but clear of the box itself, so only the turned shape tells them apart.
        {"box-capsule",
         BoxOf({8.0f, 1.0f, 0.5f}),
         CapsuleOf(0.3f, 2.0f),
         {0, 45, 0},
         Quaternion::Euler(0, 45, 0) * Vector3{2.5f, 0, 0.75f},
         Quaternion::Euler(0, 45, 0) * Vector3{2.5f, 0, 0}},
        {"sphere-box", SphereOf(1.0f), BoxOf({1.0f, 1.0f, 1.0f}), {}, {1.6f, 0, 0}, {1.4f, 0, 0}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        GameObject& trigger = Trigger("T", c.trigger);
        trigger.transform().SetEulerAngles(c.turn);
        GameObject& visitor = Visitor("V", c.visitor, c.outside);
        Steps(3);
        EXPECT_TRUE(g_events.empty());

        visitor.transform().SetPosition(c.overlapping);
        Steps(1);
        EXPECT_EQ(g_events, (std::vector<std::string>{"T enter V", "V enter T"}));
        Steps(5);
        EXPECT_EQ(g_events.size(), 2u) << "no event while the pair stays overlapped";

        visitor.transform().SetPosition(c.outside);
        Steps(1);
        EXPECT_EQ(g_events,
                  (std::vector<std::string>{"T enter V", "V enter T", "T exit V", "V exit T"}));
        EXPECT_EQ(Inside(trigger), 0u);
        // Removed at once, since a deferred destroy would leave this case's colliders near the
        // origin while the next case starts.
        DestroyImmediate(trigger);
        DestroyImmediate(visitor);
    }
}

TEST_F(PhysicsComponentTrigger, ScaleAndParentsShapeTheWorldCollider) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
    parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
    GameObject& range = Trigger("T", SphereOf(1.0f));
    // Passing false keeps the local pose, so the range moves to the parent's x = 10 and takes on
    // its scale, reaching 13. The visitor's near edge is first at 12.7 and then at 13.1.
    range.transform().SetParent(&parent.transform(), false);
    GameObject& visitor = Visitor("V", SphereOf(0.1f), {12.8f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Inside(range), 1u) << "radius 1 under a scale of 3 reaches 3 units";
    visitor.transform().SetPosition({13.2f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Inside(range), 0u);
}

// The world shape is kept between steps while nothing it is made from changed: each of these
// changes must still reach it.
TEST_F(PhysicsComponentTrigger, ShapesFollowGrandparentsSettingsAndNewParents) {
    GameObject& grandparent = GameObject::Create("Grandparent");
    GameObject& parent = GameObject::Create("Parent", &grandparent.transform());
    GameObject& range = Trigger("T", SphereOf(1.0f));
    range.transform().SetParent(&parent.transform(), false);
    // The visitor stays put for the whole test, its near edge at x = 4.9, so a contact can only
    // come from a change to the range, which reaches x = 1 at first.
    Visitor("V", SphereOf(0.1f), {5.0f, 0.0f, 0.0f});
    Steps(2);
    ASSERT_EQ(Inside(range), 0u);

    grandparent.transform().SetPosition({4.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(Inside(range), 1u) << "a grandparent's move carries the range";

    grandparent.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Back to no contact before the next change; otherwise the later check could pass on a contact
    // left over from this one.
    Steps(1);
    ASSERT_EQ(Inside(range), 0u);
    range.GetComponent<SphereCollider>()->radius = 5.0f;
    Steps(1);
    EXPECT_EQ(Inside(range), 1u) << "a larger radius reaches the visitor";

    range.GetComponent<SphereCollider>()->radius = 1.0f;
    Steps(1);
    ASSERT_EQ(Inside(range), 0u);
    // The centre moves while the transform stays at the origin: 4.5 plus the radius of 1 reaches
    // 5.5.
    range.GetComponent<SphereCollider>()->center = {4.5f, 0.0f, 0.0f};
    Steps(1);
    EXPECT_EQ(Inside(range), 1u) << "a moved centre reaches the visitor";

    range.GetComponent<SphereCollider>()->center = {};
    GameObject& farAway = GameObject::Create("Far");
    farAway.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Steps(1);
    ASSERT_EQ(Inside(range), 0u);
    // The local position is kept at zero, so the range jumps to x = 5, right onto the visitor.
    range.transform().SetParent(&farAway.transform(), false);
    Steps(1);
    EXPECT_EQ(Inside(range), 1u) << "a new parent carries the range";
}

struct LeaveCase {
    const char* name;
    std::function<void(GameObject&)> leave;
    bool leaverHearsExit;  // only a disabled collider tells its own object
    int framesAfter;       // deferred destroys happen at the end of a frame
};

TEST_F(PhysicsComponentTrigger, ALeavingColliderEndsItsContactsAtOnce) {
    const std::vector<LeaveCase> cases = {
        {"disable collider", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         true, 0},
        {"deactivate object", [](GameObject& o) { o.SetActive(false); }, false, 0},
        {"deactivate parent",
         [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); }, false, 0},
        {"destroy object", [](GameObject& o) { Destroy(o); }, false, 1},
        {"destroy collider", [](GameObject& o) { Destroy(*o.GetComponent<Collider>()); }, false, 1},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        GameObject& trigger = Trigger("T", SphereOf(2.0f));
        // Gives the visitor a parent for the "deactivate parent" case. It also serves the cleanup:
        // destroying the holder takes along whatever is left of the visitor, whose reference must
        // not be used after "destroy object".
        GameObject& holder = GameObject::Create("Holder");
        GameObject& visitor = Visitor("V", CapsuleOf(0.5f, 2.0f), {1.0f, 0.0f, 0.0f});
        visitor.transform().SetParent(&holder.transform());
        Steps(1);
        ASSERT_EQ(Inside(trigger), 1u);

        c.leave(visitor);
        // Without a frame for the first three cases, so their exit must have been delivered inside
        // the call to leave.
        Steps(c.framesAfter);
        EXPECT_EQ(Inside(trigger), 0u) << "the living side keeps no stale entry";
        std::vector<std::string> expected = {"T enter V", "V enter T", "T exit V"};
        if (c.leaverHearsExit) expected.push_back("V exit T");
        EXPECT_EQ(g_events, expected);
        Steps(3);
        EXPECT_EQ(g_events, expected) << "the scene's own exit is not delivered a second time";
        // Just the trigger's collider is still counted: a disabled or inactive collider leaves the
        // world's count as a destroyed one does.
        EXPECT_EQ(Engine::Current().GetSystem<PhysicsWorld>().ColliderCount(), 1u);
        DestroyImmediate(trigger);
        DestroyImmediate(holder);
    }
}

TEST_F(PhysicsComponentTrigger, AColliderThatComesBackEntersAgain) {
    GameObject& trigger = Trigger("T", SphereOf(2.0f));
    GameObject& visitor = Visitor("V", SphereOf(0.5f), {1.0f, 0.0f, 0.0f});
    Steps(1);
    visitor.SetActive(false);
    // Switched off and on with no step in between. The exit is still reported, and the next step
    // enters afresh instead of treating the overlap as unbroken.
    visitor.SetActive(true);
    Steps(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"T enter V", "V enter T", "T exit V", "T enter V",
                                                  "V enter T"}));
    EXPECT_EQ(Inside(trigger), 1u);
}

TEST_F(PhysicsComponentTrigger, ABodyOnAParentCountsForItsChildren) {
    // Neither collider has a body of its own: no contact until a parent gets a Rigidbody.
    GameObject& parent = GameObject::Create("Parent");
    GameObject& range = GameObject::Create("T", &parent.transform());
    SphereOf(2.0f)(range).isTrigger = true;
    range.AddComponent<TriggerLog>();
    Visitor("V", SphereOf(0.5f), {1.0f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(g_events.empty());

    Rigidbody& body = parent.AddComponent<Rigidbody>();
    Steps(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"T enter V", "V enter T"}));

    Destroy(body);
    // Two steps, because the destroy is deferred to the end of the first frame and only the second
    // step finds the body gone.
    Steps(2);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"T enter V", "V enter T", "T exit V", "V exit T"}));
}

// Siblings under one parent: a body of one sibling's own counts for it alone (also when its
// first body is switched off and a second one is on), a body on the parent for all of them.
TEST_F(PhysicsComponentTrigger, BodiesOfSiblingsAndOfTheirParentEachCountWhereTheySit) {
    GameObject& parent = GameObject::Create("Parent");
    // The children stand 10 units apart while a sphere and its visitor reach 1.5 together, so a
    // child can only meet its own visitor.
    const auto child = [&](const std::string& name, float x) -> GameObject& {
        GameObject& o = GameObject::Create(name, &parent.transform());
        o.transform().SetPosition({x, 0.0f, 0.0f});
        return o;
    };
    GameObject& own = child("A", 0.0f);
    own.AddComponent<Rigidbody>();
    GameObject& bare = child("B", 10.0f);
    GameObject& second = child("C", 20.0f);
    // Added first and switched off, so a lookup that stopped at the first body would miss the
    // enabled one after it.
    second.AddComponent<Rigidbody>().SetEnabled(false);
    second.AddComponent<Rigidbody>();
    for (GameObject* o : {&own, &bare, &second}) {
        SphereOf(1.0f)(*o).isTrigger = true;
        o->AddComponent<TriggerLog>();
    }
    Visitor("VA", SphereOf(0.5f), {0.5f, 0.0f, 0.0f});
    Visitor("VB", SphereOf(0.5f), {10.5f, 0.0f, 0.0f});
    Visitor("VC", SphereOf(0.5f), {20.5f, 0.0f, 0.0f});
    Steps(1);
    const std::vector<std::string> ownBodies{"A enter VA", "VA enter A", "C enter VC",
                                             "VC enter C"};
    EXPECT_EQ(g_events, ownBodies);

    Rigidbody& shared = parent.AddComponent<Rigidbody>();
    // Only B's pair is new. A and C already count through their own bodies, so the shared one must
    // not make them enter again.
    Steps(1);
    std::vector<std::string> expected = ownBodies;
    expected.insert(expected.end(), {"B enter VB", "VB enter B"});
    EXPECT_EQ(g_events, expected);

    shared.SetEnabled(false);
    Steps(1);
    expected.insert(expected.end(), {"B exit VB", "VB exit B"});
    EXPECT_EQ(g_events, expected);
}

TEST_F(PhysicsComponentTrigger, EventsOfOneStepFollowTheOrderCollidersJoined) {
    Trigger("A", SphereOf(2.0f), {0.0f, 0.0f, 0.0f});
    Trigger("B", SphereOf(2.0f), {3.0f, 0.0f, 0.0f});
    // Starts 20 units away and then moves to 1.5 from both centres, within the touching distance
    // of 2.5, so both contacts begin in the same step. The pairs come in the order A-C, B-C, and
    // in each pair the collider that joined first hears first.
    GameObject& visitor = Visitor("C", SphereOf(0.5f), {1.5f, 0.0f, 20.0f});
    Steps(1);
    visitor.transform().SetPosition({1.5f, 0.0f, 0.0f});
    Steps(1);
    // A and B are triggers with bodies that overlap each other from the start.
    EXPECT_EQ(g_events, (std::vector<std::string>{"A enter B", "B enter A", "A enter C",
                                                  "C enter A", "B enter C", "C enter B"}));
}

TEST_F(PhysicsComponentTrigger, TurningIsTriggerOffEndsTheContact) {
    GameObject& trigger = Trigger("T", SphereOf(2.0f));
    Visitor("V", SphereOf(0.5f), {1.0f, 0.0f, 0.0f});
    Steps(1);
    // The shapes still overlap and both colliders stay enabled, so the next step ends the contact
    // and both sides hear it, unlike a deactivated object, which hears nothing.
    trigger.GetComponent<Collider>()->isTrigger = false;
    Steps(1);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"T enter V", "V enter T", "T exit V", "V exit T"}));
}

// Monsters walking in a crowd: once their layer ignores itself they hear each other leave, and
// one moved to another layer by game code meets them again.
TEST_F(PhysicsComponentTrigger, IgnoredLayersEndTheirContactsAtRunTime) {
    GameObject& a = Trigger("A", SphereOf(1.0f));
    GameObject& b = Trigger("B", SphereOf(1.0f), {1.0f, 0.0f, 0.0f});
    a.layer = b.layer = LayerMask::kMonster;
    Steps(1);
    // Ignores the layer against itself only. The pair still overlaps, and the three steps that
    // follow must report one exit per side, not one per step.
    Physics::IgnoreLayerCollision(LayerMask::kMonster, LayerMask::kMonster);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::kMonster, LayerMask::kMonster));
    Steps(3);
    // Monster against Default is not ignored, so the unchanged overlap counts as a new contact.
    b.layer = LayerMask::kDefault;
    Steps(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A enter B", "B enter A", "A exit B", "B exit A",
                                                  "A enter B", "B enter A"}));
    EXPECT_EQ(Inside(a), 1u);
}

// A collider on a layer that meets no layer (the battle's ground) is left alone by the steps,
// yet a ray cast finds it where it stands now, and once its layer, or the matrix, lets it meet
// others it does so where it stands by then.
TEST_F(PhysicsComponentTrigger, ColliderOnALayerThatMeetsNothingIsStillCurrent) {
    constexpr int kAlone = 12;
    // Covers the layer against itself too. Leaving out the last argument switches ignoring on;
    // passing false further down lifts it.
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        Physics::IgnoreLayerCollision(kAlone, layer);
    GameObject& a = Trigger("A", SphereOf(1.0f), {10.0f, 0.0f, 0.0f});
    a.layer = kAlone;
    GameObject& b = Trigger("B", SphereOf(1.0f));
    Steps(2);
    // Now overlaps B, but the layers keep them apart, so no event follows. The ray below goes down
    // through x = 0.5 and meets the sphere's top at y = 1, which a shape left behind at x = 10
    // could not give.
    a.transform().SetPosition({0.5f, 0.0f, 0.0f});
    Steps(2);
    EXPECT_TRUE(g_events.empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0.5f, 10.0f, 0.0f}, Vector3::down()}, hit, Physics::kInfinity,
                                 static_cast<int>(LayerMask::Bit(kAlone))));
    EXPECT_EQ(hit.collider, a.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);

    // Moved before the matrix allows the pair, at a distance of 1.5 where the two radii reach 2.
    // Only the pair with the default layer is opened, which is the one B is on.
    a.transform().SetPosition({0.0f, 0.0f, 1.5f});
    Physics::IgnoreLayerCollision(kAlone, LayerMask::kDefault, false);
    Steps(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A enter B", "B enter A"}));

    Physics::IgnoreLayerCollision(kAlone, LayerMask::kDefault);
    Steps(1);
    a.transform().SetPosition({0.0f, 0.0f, -1.0f});
    // The second way back into contact: the matrix still ignores kAlone, but the collider itself
    // changes layer, again after a move that no step has seen.
    a.layer = LayerMask::kDefault;
    Steps(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"A enter B", "B enter A", "A exit B", "B exit A",
                                                  "A enter B", "B enter A"}));
    EXPECT_EQ(Inside(b), 1u);
}

}  // namespace
}  // namespace lk
