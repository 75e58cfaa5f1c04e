#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/visual/LookAtConstraint.h"

namespace lk {
namespace {

// Puts its object somewhere in LateUpdate, as a camera follow does.
class LateMover : public Behaviour<LateMover> {
  public:
    Vector3 to;
    void LateUpdate() override { transform().SetPosition(to); }
};

void ExpectDirection(const Transform& t, Vector3 towards) {
    const Vector3 want = towards.normalized();
    const Vector3 got = t.forward();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

class VisualLookAt : public EngineTest {};

TEST_F(VisualLookAt, AimsAtTheWeightedMeanAfterLateUpdate) {
    GameObject& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    GameObject& b = GameObject::Create("b");
    GameObject& bar = GameObject::Create("bar");
    auto& constraint = bar.AddComponent<LookAtConstraint>();
    constraint.AddSource(a.transform(), 1.0f);
    constraint.AddSource(b.transform(), 3.0f);
    constraint.sources.push_back({});  // an empty source is left out
    // Its LateUpdate runs after any the constraint could have: only a later step sees the move.
    b.AddComponent<LateMover>().to = {0, 0, 10};

    Frames(1);
    ExpectDirection(bar.transform(), {2.5f, 0, 7.5f});

    constraint.rotationOffset = {0, 90, 0};
    Frames(1);
    ExpectDirection(bar.transform(), {7.5f, 0, -2.5f});

    constraint.rotationOffset = {};
    Destroy(b);
    Frames(2);
    ExpectDirection(bar.transform(), {1, 0, 0});

    constraint.constraintActive = false;
    a.transform().SetPosition({0, 0, -10});
    Frames(1);
    ExpectDirection(bar.transform(), {1, 0, 0});
}

TEST_F(VisualLookAt, ALightWeightBlendsFromTheRestRotationAsItIsNow) {
    GameObject& target = GameObject::Create("target");
    target.transform().SetPosition({0, 0, 10});
    GameObject& base = GameObject::Create("base");
    base.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& head = GameObject::Create("head");
    head.transform().SetParent(&base.transform());
    auto& constraint = head.AddComponent<LookAtConstraint>();
    constraint.AddSource(target.transform());
    constraint.weight = 0.0f;

    // Nothing of the aim: the rest rotation, local to the parent.
    constraint.rotationAtRest = {0, 90, 0};
    Frames(1);
    ExpectDirection(head.transform(), {0, 0, -1});
    constraint.rotationAtRest = {0, -90, 0};
    Frames(1);
    ExpectDirection(head.transform(), {0, 0, 1});

    constraint.weight = 0.5f;
    constraint.rotationAtRest = {0, 0, 0};  // rest along +x, the aim along +z
    Frames(1);
    ExpectDirection(head.transform(), {1, 0, 1});
}

}  // namespace
}  // namespace lk
