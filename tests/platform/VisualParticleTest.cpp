/*
 * Checks when particle systems play, emit and run dry, how Play and Stop pass to children, and
 * that their randomness is private and repeatable. Each test starts from a stopped one-shot system
 * built by MakeSystem and changes only the settings it is about.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/visual/ParticleSystem.h"

namespace lk {
namespace {

class VisualParticles : public EngineTest {};

// Particles come at 10 a second for 1 s and live 0.5 s, so an effect is over about 1.5 s after
// Play. Turning playOnAwake off comes too late for the component just added, hence the Stop, but
// it does hold for copies made from it.
ParticleSystem& MakeSystem(GameObject& object) {
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.looping = false;
    ps.duration = 1.0f;
    ps.emissionRate = 10.0f;
    ps.startLifetime = 0.5f;
    ps.Stop(false, true);  // it played on being added
    return ps;
}

TEST_F(VisualParticles, PlayAndStopReachChildrenOnlyWhenAsked) {
    GameObject& flash = GameObject::Create("flash");
    GameObject& sparks = GameObject::Create("sparks", &flash.transform());
    ParticleSystem& parent = MakeSystem(flash);
    ParticleSystem& child = MakeSystem(sparks);

    parent.Play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_TRUE(parent.isStopped());
    EXPECT_TRUE(child.isStopped());

    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(VisualParticles, OneShotPlaysUntilItsLastParticleHasDied) {
    ParticleSystem& ps = MakeSystem(GameObject::Create("impact"));
    ps.burstCount = 4;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 4);  // the burst comes with Play
    Seconds(0.9f);
    EXPECT_TRUE(ps.isEmitting());
    // Now at about 1.2 s: particles emitted just before 1.0 s last until nearly 1.5 s, while those
    // of the burst died at 0.5 s. The next step, to about 1.7 s, outlasts them all.
    Seconds(0.3f);  // past the duration: no new particles, the last ones still alive
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0);
    Seconds(0.5f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(VisualParticles, LongFrameOnALoopBurstsOncePerCycle) {
    ParticleSystem& ps = MakeSystem(GameObject::Create("dust"));
    ps.looping = true;
    ps.duration = 0.5f;
    // With no steady emission and a lifetime far beyond the step, the count is purely bursts:
    // three of 3 make 9. The time left over from two full cycles is 0.2 s.
    ps.emissionRate = 0.0f;
    ps.burstCount = 3;
    ps.startLifetime = 10.0f;
    ps.Play();
    ps.Simulate(1.2f);  // start, 0.5 and 1.0
    EXPECT_EQ(ps.particleCount(), 9);
    EXPECT_NEAR(ps.time(), 0.2f, 1e-5f);
}

TEST_F(VisualParticles, EffectsAreRepeatableAndLeaveTheSharedRandomAlone) {
    GameObject& a = GameObject::Create("a");
    ParticleSystem& first = MakeSystem(a);
    first.startSpeed = {1.0f, 4.0f};
    first.burstCount = 20;
    GameObject& b = Instantiate(a);
    ParticleSystem& second = *b.GetComponent<ParticleSystem>();
    EXPECT_EQ(second.particleCount(), 0);  // a copy does not play: playOnAwake is off

    // Taken after all setup, so only playing and simulating could disturb the shared state.
    const Random::State before = Random::state();
    first.Play();
    second.Play();
    first.Simulate(0.3f);
    second.Simulate(0.3f);
    EXPECT_EQ(Random::state(), before);
    ASSERT_EQ(first.particleCount(), second.particleCount());
    for (int i = 0; i < first.particleCount(); ++i) {
        EXPECT_EQ(first.particles()[i].position, second.particles()[i].position);
    }
    // Speeds are drawn from a range, so particles within one effect must differ; otherwise the
    // equal positions above would say nothing about randomness.
    EXPECT_NE(first.particles()[0].velocity, first.particles()[1].velocity);
}

}  // namespace
}  // namespace lk
