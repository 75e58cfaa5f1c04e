/*
 * Checks how an Animator steps through a controller's states: what makes a transition fire, which
 * of several wins, how time in a state is measured and what is logged for bad names. The fixture
 * gives each test a fresh monster with known clip lengths, and tests move it on either with whole
 * frames or by calling Advance directly. The parameterised suite at the end swaps in small
 * controllers of its own, each run for one step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
    // The last value is the one a parameter starts with and returns to on re-enabling, so
    // AttackSpeed reads 1 until it is set.
    c->parameters = {{"Move", Type::Bool, 0},
                     {"Attack", Type::Trigger, 0},
                     {"Dead", Type::Trigger, 0},
                     {"AttackSpeed", Type::Float, 1}};
    c->states = {{"Idle", "", true, 1},
                 {"Walk", "", true, 1},
                 {"Attack", "Bite", false, 1},
                 {"Dead", "Die", false, 1}};
    // Attack can be entered only from Walk, so a test must set Move before the trigger has any
    // effect. The way back has no condition, only an exit time of 1: it fires once the clip has
    // played through, which for Bite is after 0.5 s at normal speed.
    c->transitions = {{"Idle", "Walk", {{"Move", Mode::If, 0}}},
                      {"Walk", "Idle", {{"Move", Mode::IfNot, 0}}},
                      {"Walk", "Attack", {{"Attack", Mode::If, 0}}},
                      {"Attack", "Walk", {}, true, 1.0f},
                      {"", "Dead", {{"Dead", Mode::If, 0}}}};
    return c;
}

// The clip table is static and outlives a test, so it is reset on both sides: a length left behind
// would change when states end elsewhere.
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
    // The length comes from the state's clip, Bite, and not from an entry under the state's own
    // name.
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
    // Two seconds on a clip of 1.7 s bring the normalized time to about 1.18. Had the state been
    // entered again, the time would have started over. A state without an exit simply runs on past
    // 1.
    Seconds(2.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 1.0f);  // not re-entered: the trigger is spent

    animator->SetBool("Move", false);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Dead");  // no way out of Dead
}

// Speed 2 turns 0.125 s into 0.25 s of clip, half of Bite's 0.5 s. The second step reaches 1.0 and
// the exit time fires. The reported length stays at 0.5 s although the state lasts only 0.25 s, so
// code that waits for a state to end has to allow for speed itself.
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
    // The second argument is a normalized start time, so the state begins halfway through its
    // clip. Play needs no transition: nothing leads from Idle to Dead here without the trigger.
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
    // The refused SetFloat must not write through to the bool, where 2 would read as true.
    EXPECT_FALSE(animator->GetBool("Move"));
    animator->SetFloat("AttackSpeed", 0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 0.4f);
}

TEST_F(VisualAnimator, ReenablingStartsOverFromTheDefaults) {
    animator->SetBool("Move", true);
    animator->SetFloat("AttackSpeed", 3.0f);
    Frames(1);
    // The machine has to have left Idle first, or finding it there after re-enabling would prove
    // nothing.
    ASSERT_EQ(animator->GetCurrentStateName(), "Walk");
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    // No frame has run since SetActive, so the reset happens within the enabling itself. State,
    // bool and float were all moved off their defaults to show that each one is restored.
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Move"));
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);
}

TEST_F(VisualAnimator, MissingClipLengthWarnsOnceAndEndsAtOnce) {
    // The controller was bound in SetUp while the lengths were still there, so this also shows
    // that they are looked up afterwards and not kept from binding.
    AnimationClipTable::Reset();
    Debug::ClearRecent();
    animator->Play("Attack");
    animator->Advance(0.01f);
    // A clip without a length counts as finished, so even 0.01 s is enough to reach the exit time
    // and leave Attack.
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_TRUE(Debug::RecentContains("'Bite' has no length"));
    // A negative length is refused, and the return value is how the caller learns of it.
    EXPECT_FALSE(AnimationClipTable::Set("Bad", -1.0f));
}

TEST_F(VisualAnimator, ClipLengthsChangedAfterBindingAreSeenAndAMissingOneWarnsOnce) {
    animator->Play("Attack");
    AnimationClipTable::Set("Bite", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 2.0f);
    // One second of the new 2 s is 0.5. Measured against the old 0.5 s, the state would have ended
    // already.
    animator->Advance(1.0f);  // half the new length: the exit time is not reached yet
    EXPECT_EQ(animator->GetCurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);

    Debug::ClearRecent();
    AnimationClipTable::Reset();
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.0f);
    EXPECT_TRUE(Debug::RecentContains("'Bite' has no length"));
    // Transitions are tried even when no time passes, and a length of zero puts the exit time
    // behind at once.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");

    // The log is emptied so that a second warning about the same clip would show.
    Debug::ClearRecent();
    animator->Play("Attack");
    EXPECT_FALSE(Debug::RecentContains("'Bite' has no length"));
}

// Controllers whose names do not all line up, and the order transitions are tried in.
struct MachineCase {
    const char* what;
    std::vector<AnimatorController::Parameter> parameters;
    std::vector<AnimatorController::Transition> transitions;
    const char* expectedState;
    const char* expectedWarning;  // empty: none
};

class VisualAnimatorMachines : public VisualAnimator,
                               public ::testing::WithParamInterface<MachineCase> {};

TEST_P(VisualAnimatorMachines, TakeTheTransitionTheNamesAndOrderSay) {
    const MachineCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = c.parameters;
    // No defaultState is given; the cases count on the machine starting in Idle, which is listed
    // first.
    controller->states = {{"Idle", "", true, 1}, {"Walk", "", true, 1}, {"Dead", "Die", false, 1}};
    controller->transitions = c.transitions;
    animator->SetController(controller);
    // Cleared after binding, so that only messages from the step itself can match.
    Debug::ClearRecent();
    animator->Advance(0.1f);
    EXPECT_EQ(animator->GetCurrentStateName(), c.expectedState) << c.what;
    if (*c.expectedWarning) {
        EXPECT_TRUE(Debug::RecentContains(c.expectedWarning)) << c.what;
        // The trigger was spent on the failed transition: it does not try again.
        Debug::ClearRecent();
        animator->Advance(0.1f);
        EXPECT_FALSE(Debug::RecentContains(c.expectedWarning)) << c.what;
    }
}

// Hit starts at 1, so the trigger is already set when the single step runs. In the case with three
// transitions on it, the first needs Hit unset and fails, the second fires and leads to Walk, and
// the third is never reached. In the case with two parameters called Go, the bool is 0 and the
// float 1; reaching Walk shows that the later one was read.
INSTANTIATE_TEST_SUITE_P(
    Names, VisualAnimatorMachines,
    ::testing::Values(
        MachineCase{"a condition on a missing parameter never holds",
                    {{"Move", Type::Bool, 1}},
                    {{"Idle", "Walk", {{"Run", Mode::If, 0}}}},
                    "Idle",
                    ""},
        MachineCase{
            "a transition from a missing state never fires", {}, {{"Fly", "Walk", {}}}, "Idle", ""},
        MachineCase{"of two parameters with one name, the last decides a condition",
                    {{"Go", Type::Bool, 0}, {"Go", Type::Float, 1}},
                    {{"Idle", "Walk", {{"Go", Mode::If, 0}}}},
                    "Walk",
                    ""},
        MachineCase{"from any state goes first, wherever it is listed",
                    {},
                    {{"Idle", "Walk", {}}, {"", "Dead", {}}},
                    "Dead",
                    ""},
        MachineCase{"from a state, the first listed that can fire",
                    {{"Hit", Type::Trigger, 1}},
                    {{"Idle", "Dead", {{"Hit", Mode::IfNot, 0}}},
                     {"Idle", "Walk", {{"Hit", Mode::If, 0}}},
                     {"Idle", "Dead", {{"Hit", Mode::If, 0}}}},
                    "Walk",
                    ""},
        MachineCase{"from any state to the current one waits for canTransitionToSelf",
                    {},
                    {{"", "Idle", {}}, {"Idle", "Walk", {}}},
                    "Walk",
                    ""},
        MachineCase{"a transition to a missing state is logged and spends its trigger",
                    {{"Hit", Type::Trigger, 1}},
                    {{"Idle", "Run", {{"Hit", Mode::If, 0}}}},
                    "Idle",
                    "transition to unknown state 'Run'"}));

}  // namespace
}  // namespace lk
