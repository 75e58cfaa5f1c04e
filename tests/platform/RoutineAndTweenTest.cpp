/*
 * Drives coroutine routines, delayed calls and tweens through simulated time and checks when they
 * advance, pause and end. A test starts the work on a fresh GameObject, steps the engine with
 * Seconds or Frames, then looks at recorded marks or at values written by callbacks.
 * Time::timeScale separates game time from real time, so setting it to 0 shows which waits depend
 * on it. Because progress comes in whole frames, the time checks allow about a sixtieth of a
 * second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "platform/tweens/Tween.h"

namespace lk {
namespace {

class Sequencer : public Behaviour<Sequencer> {
  public:
    // The step numbers identify which routine got how far: 0 to 3 belong to GameWait with Inner, 5
    // to Forever and 9 to RealWait. For 9 the second value is unscaled time instead.
    std::vector<std::pair<int, double>> marks;  // step, game time
    Routine GameWait() {
        marks.push_back({0, Time::time});
        co_await WaitForSeconds(1.0f);
        marks.push_back({1, Time::time});
        // Awaiting the nested routine holds this one back until it finishes, so mark 2 has to come
        // before mark 3.
        co_await Inner();
        marks.push_back({3, Time::time});
    }
    Routine Inner() {
        co_await WaitForSeconds(0.05f);
        marks.push_back({2, Time::time});
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime(0.5f);
        marks.push_back({9, Time::unscaledTime});
    }
    Routine Forever() {
        for (;;) {
            // The wait comes before the mark, so starting the routine records nothing and each
            // later frame adds one mark.
            co_await NextFrame{};
            marks.push_back({5, Time::time});
        }
    }
};

using Routines = EngineTest;

TEST_F(Routines, GameTimeWaitsAndNestedRoutinesRunInOrder) {
    auto& s = GameObject::Create("s").AddComponent<Sequencer>();
    s.StartRoutine(s.GameWait());
    ASSERT_EQ(s.marks.size(), 1u);  // runs at once up to its first wait
    Seconds(0.95f);
    EXPECT_EQ(s.marks.size(), 1u);
    Seconds(0.1f);
    // At 1.05 s the inner wait of 0.05 s may or may not have ended, depending on frame rounding,
    // so two marks are the least that can be expected.
    ASSERT_GE(s.marks.size(), 2u);
    EXPECT_NEAR(s.marks[1].second, 1.0, 1.0 / 60);
    Seconds(0.1f);
    ASSERT_EQ(s.marks.size(), 4u);
    EXPECT_NEAR(s.marks[2].second - s.marks[1].second, 0.05, 1.0 / 60 + 1e-6);
}

TEST_F(Routines, PausedGameFreezesGameWaitsButNotRealTimeWaits) {
    auto& s = GameObject::Create("s").AddComponent<Sequencer>();
    s.StartRoutine(s.GameWait());
    s.StartRoutine(s.RealWait());
    Time::timeScale = 0;
    Seconds(5);
    // One mark is GameWait's step 0, made when it started; the other is RealWait's 9 after half a
    // real second. The one second game wait has not moved.
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_EQ(s.marks[1].first, 9);
    EXPECT_EQ(Time::time, 0.0);
    Time::timeScale = 2;
    Seconds(0.5f);  // one game second at double speed
    EXPECT_EQ(s.marks.size(), 3u);
}

TEST_F(Routines, StopOnDeactivationAndDestroyAndByHandle) {
    GameObject& o = GameObject::Create("o");
    auto& s = o.AddComponent<Sequencer>();
    const auto handle = s.StartRoutine(s.Forever());
    Frames(2);
    EXPECT_EQ(s.marks.size(), 2u);
    o.SetActive(false);
    o.SetActive(true);
    Frames(2);
    // Two marks from before the deactivation; the two frames after reactivation add none.
    EXPECT_EQ(s.marks.size(), 2u);  // deactivation ended it for good
    EXPECT_FALSE(engine().routines().IsRunning(handle));

    const auto again = s.StartRoutine(s.Forever());
    Frames(1);
    s.StopRoutine(again);
    Frames(2);
    EXPECT_EQ(s.marks.size(), 3u);

    s.StartRoutine(s.Forever());
    // The component goes with its object, so from here on the result is read from the engine's
    // running count and not from s.
    Destroy(o);
    Frames(3);
    EXPECT_EQ(engine().routines().runningCount(), 0);
}

TEST_F(Routines, InvokeRunsAfterGameDelay) {
    auto& s = GameObject::Create("s").AddComponent<Sequencer>();
    int calls = 0;
    s.Invoke([&] { ++calls; }, 0.5f);
    Seconds(0.45f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
    s.Invoke([&] { ++calls; }, 0.1f);
    // Cancelled before the 0.1 s delay is over, so the count stays at 1 through the following
    // second.
    s.CancelInvoke();
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

using Tweens = EngineTest;

TEST_F(Tweens, ReachEndValuesAndCallCompleteOnce) {
    GameObject& o = GameObject::Create("o");
    o.transform().SetLocalScale(Vector3::zero());
    int completed = 0;
    Tween::Scale(o.transform(), Vector3::one(), 0.2f).OnComplete([&] { ++completed; });
    // Axis 1 is y. Delay and duration add up to 1 s, so the move is untouched at 0.3 s and
    // finished at 1.3 s. OutBack overshoots on its way, yet the last value has to be exactly -100.
    Tween::MoveLocalAxis(o.transform(), 1, -100, 0.5f).SetDelay(0.5f).SetEase(Ease::OutBack);
    Seconds(0.1f);
    EXPECT_GT(o.transform().localScale().x, 0);
    EXPECT_LT(o.transform().localScale().x, 1);
    Seconds(0.2f);
    EXPECT_EQ(o.transform().localScale(), Vector3::one());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().localPosition().y, 0);  // still in its delay
    Seconds(1);
    EXPECT_EQ(o.transform().localPosition().y, -100);
    EXPECT_FALSE(Tween::IsAnyRunning());
}

TEST_F(Tweens, PingPongLoopsForeverAndCancelStopsWithoutComplete) {
    GameObject& o = GameObject::Create("o");
    float value = 0;
    bool completed = false;
    // One pass takes 1 s and -1 repeats without end. At 1.5 s the value is halfway back (5), at 2
    // s it is at 0, and at 2.5 s it is halfway out again (5).
    const TweenHandle h = Tween::Value(o, 0, 10, 1, [&](float v) { value = v; })
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::PingPong)
                              .OnComplete([&] { completed = true; });
    Seconds(1.5f);
    EXPECT_NEAR(value, 5, 0.2f);  // on the way back
    Seconds(0.5f);
    EXPECT_NEAR(value, 0, 0.2f);
    Seconds(0.5f);
    EXPECT_NEAR(value, 5, 0.2f);  // and out again
    Tween::Cancel(h);
    Seconds(1);
    EXPECT_NEAR(value, 5, 0.2f);
    EXPECT_FALSE(completed);
}

TEST_F(Tweens, UnscaledTweensRunWhilePausedAndOwnerDeathEndsThem) {
    GameObject& o = GameObject::Create("o");
    float real = 0, game = 0;
    Tween::Value(o, 0, 1, 0.3f, [&](float v) { real = v; }).SetIgnoreTimeScale();
    Tween::Value(o, 0, 1, 0.3f, [&](float v) { game = v; });
    Time::timeScale = 0;
    Seconds(0.5f);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    Time::timeScale = 1;
    // Far too long to finish in two frames, so only the owner's destruction can explain that
    // nothing runs afterwards. The unfinished game time tween above has the same owner and must
    // end too.
    Tween::Value(o, 0, 1, 10, [](float) {});
    EXPECT_TRUE(Tween::IsTweening(o));
    Destroy(o);
    Frames(2);
    EXPECT_FALSE(Tween::IsAnyRunning());
}

TEST_F(Tweens, ShakeAndElasticReturnToTheirEnds) {
    GameObject& o = GameObject::Create("o");
    // Starting at -1, outside both expected results, makes a callback that was never called fail
    // the checks.
    float shake = -1, elastic = -1;
    Tween::Value(o, 0, 1, 0.5f, [&](float v) { shake = v; }).SetEase(Ease::Shake);
    Tween::Value(o, 0, 1, 0.5f, [&](float v) { elastic = v; }).SetEase(Ease::InOutElastic);
    Seconds(1);
    EXPECT_NEAR(shake, 0, 1e-5f);
    EXPECT_NEAR(elastic, 1, 1e-5f);
}

}  // namespace
}  // namespace lk
