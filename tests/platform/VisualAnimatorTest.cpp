#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"

namespace lk {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

// A monster's machine: walk while "Move", attack on a trigger and back, die from anywhere.
std::shared_ptr<const AnimatorController> MonsterController() {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = "Idle";
    c->parameters = {{"Move", Type::Bool, 0},
                     {"Attack", Type::Trigger, 0},
                     {"Dead", Type::Trigger, 0},
                     {"AttackSpeed", Type::Float, 1}};
    c->states = {{"Idle", "", true, 1},
                 {"Walk", "", true, 1},
                 {"Attack", "Bite", false, 1},
                 {"Dead", "Die", false, 1}};
    c->transitions = {{"Idle", "Walk", {{"Move", Mode::If, 0}}},
                      {"Walk", "Idle", {{"Move", Mode::IfNot, 0}}},
                      {"Walk", "Attack", {{"Attack", Mode::If, 0}}},
                      {"Attack", "Walk", {}, true, 1.0f},
                      {"", "Dead", {{"Dead", Mode::If, 0}}}};
    return c;
}

class VisualAnimator : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnimationClipTable::Reset();
        AnimationClipTable::Set("Idle", 1.0f);
        AnimationClipTable::Set("Walk", 0.8f);
        AnimationClipTable::Set("Bite", 0.5f);
        AnimationClipTable::Set("Die", 1.7f);
        animator = &GameObject::Create("monster").AddComponent<Animator>();
        animator->SetController(MonsterController());
    }
    void TearDown() override {
        AnimationClipTable::Reset();
        EngineTest::TearDown();
    }
    Animator* animator = nullptr;
};

TEST_F(VisualAnimator, BoolsAndTriggersDriveTransitionsAndTriggersAreConsumed) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    animator->SetBool("Move", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");

    // Set during the frame's updates, taken in the same frame.
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);

    // The clip runs out, the machine goes back, and the spent trigger does not attack again.
    Seconds(0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");

    animator->SetTrigger("Dead");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 1.7f);
    Seconds(2.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 1.0f);  // not re-entered: the trigger is spent

    animator->SetBool("Move", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");  // no way out of Dead
}

TEST_F(VisualAnimator, SpeedScalesPlaybackButNotTheStateLength) {
    animator->speed = 2.0f;
    animator->Play("Attack");
    animator->Advance(0.125f);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);
    animator->Advance(0.125f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
}

TEST_F(VisualAnimator, PlayByNameAndBadNamesAreLoggedWithoutChange) {
    animator->Play("Dead", 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_EQ(animator->GetCurrentClipName(), "Die");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);

    Debug::ClearRecent();
    animator->Play("Fly");
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_TRUE(Debug::RecentContains("no state 'Fly'"));

    animator->SetBool("Run", true);
    EXPECT_TRUE(Debug::RecentContains("'Run' does not exist"));
    animator->SetFloat("Move", 2.0f);  // a bool, not a float
    EXPECT_TRUE(Debug::RecentContains("'Move' is a bool"));
    EXPECT_FALSE(animator->GetBool("Move"));
    animator->SetFloat("AttackSpeed", 0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 0.4f);
}

TEST_F(VisualAnimator, ReenablingStartsOverFromTheDefaults) {
    animator->SetBool("Move", true);
    animator->SetFloat("AttackSpeed", 3.0f);
    Frames(1);
    ASSERT_EQ(animator->GetCurrentStateName(), "Walk");
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Move"));
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);
}

TEST_F(VisualAnimator, MissingClipLengthWarnsOnceAndEndsAtOnce) {
    AnimationClipTable::Reset();
    Debug::ClearRecent();
    animator->Play("Attack");
    animator->Advance(0.01f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_TRUE(Debug::RecentContains("'Bite' has no length"));
    EXPECT_FALSE(AnimationClipTable::Set("Bad", -1.0f));
}

}  // namespace
}  // namespace lk
