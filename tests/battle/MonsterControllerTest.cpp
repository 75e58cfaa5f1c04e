/*
 * Checks one monster at a time: how the chosen card and difficulty scale its stats, and how
 * damage, healing, poison, slow and instant death change it. In the usual flow a case picks the
 * card in static ModeDetails fields, stands a monster on the map and runs one frame, because the
 * scaled stats exist only after the monster has run. It then hits the monster through DamageCheck
 * or a status call and moves the clock to read the timed results. Where gold or kills matter, a
 * gold manager and a bare director must exist before the death.
 */
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/battle/BattleFixture.h"

namespace lk {
namespace {

using namespace battletest;

class Monsters : public BattleTest {
  protected:
    // A director that only counts kills (its start-up never runs: its object stays inactive).
    GameManager& CountingDirector() {
        // The singleton is set by hand because the inactive object never runs its start-up. Ten
        // monsters in wave 1 of 2 leave room for a single death to lower the count without
        // finishing the wave or the battle.
        GameObject& manager = GameObject::Create("BattleManager");
        manager.SetActive(false);
        auto& director = manager.AddComponent<GameManager>();
        GameManager::instance = director;
        director.waveCount = 2;
        director.currentWave = 1;
        director.monsterCount = director.currentMonsterCount = 10;
        director.STOP = true;
        return director;
    }
};

// Hit points double on top of the 2.5 factor (100 x 2 x 2.5 = 500), while speed takes the factor
// alone (3 x 2.5 = 7.5). The scaled values must also reach the agent and the range collider. The
// final hit is far above 500, so the purse shows 10 x 2.5 = 25.
TEST_F(Monsters, HardestCardScalesStatsAndPaysRoundedGold) {
    ModeDetails::currentCardOpen = 2;
    ModeDetails::difficultySelected = 2;
    GoldManager& gold = Gold({0, 0, 0});
    CountingDirector();
    MonsterController& m = StandingMonster(Kind("Brute", 100.0f, 3.0f, 10));
    Frames(1);
    EXPECT_FLOAT_EQ(MonsterController::DifficultyFactor(), 2.5f);
    EXPECT_FLOAT_EQ(m.hitPoints, 500.0f);
    EXPECT_FLOAT_EQ(m.currentHP, 500.0f);
    EXPECT_FLOAT_EQ(m.speed, 7.5f);
    EXPECT_FLOAT_EQ(m.attackRange, 5.0f);
    EXPECT_FLOAT_EQ(m.damagePerAttack, 10.0f);
    EXPECT_FLOAT_EQ(m.attackSpeed, 2.5f);
    EXPECT_FLOAT_EQ(m.agent->speed, 7.5f);
    EXPECT_FLOAT_EQ(m.rangeCollider->radius, 5.0f);
    EXPECT_EQ(m.detectionCollider->gameObject().tag, "Ground");
    EXPECT_EQ(m.gameObject().layer, MonsterController::kMonsterLayer);
    m.DamageCheck(1000.0f);
    EXPECT_EQ(gold.GoldCount(), 25);
}

// The factor is 1 here. The stored drop is still twice the base, 14 for 7, yet the purse receives
// 7.
TEST_F(Monsters, EasiestCardPaysTheBaseGold) {
    ModeDetails::currentCardOpen = 0;
    GoldManager& gold = Gold({0, 0, 0});
    CountingDirector();
    MonsterController& m = StandingMonster(Kind("Imp", 10.0f, 3.0f, 7));
    Frames(1);
    EXPECT_EQ(m.goldDrop, 14);
    m.DamageCheck(100.0f);
    EXPECT_EQ(gold.GoldCount(), 7);
}

TEST_F(Monsters, DiesPaysAndCountsOnce) {
    ModeDetails::currentCardOpen = 0;
    GoldManager& gold = Gold({0, 0, 0});
    GameManager& director = CountingDirector();
    MonsterController& m = StandingMonster(Kind("Imp", 10.0f, 3.0f, 5));
    const Ref<GameObject> object = m.gameObject();
    Frames(1);
    // 10 base hit points become 20, so 15 leaves 5 and the next hit lands exactly on zero, which
    // already counts as death. The two calls after it must not pay or count again.
    m.DamageCheck(15.0f);
    EXPECT_FALSE(m.dead);
    m.DamageCheck(5.0f);
    EXPECT_TRUE(m.dead);
    m.DamageCheck(50.0f);
    m.InstantDeath();
    EXPECT_EQ(gold.GoldCount(), 5);
    EXPECT_EQ(director.currentMonsterCount, 9);
    EXPECT_EQ(director.EXPGained, GameManager::KillRewardFor(1).exp);
    // It leaves every turret range and rope at once, and the map 1.7 s later.
    EXPECT_FLOAT_EQ(m.detectionCollider->center.y, 1000.0f);
    // Use the Ref from here on: the plain reference dangles once the object is destroyed between
    // 1.6 and 1.8 s.
    Seconds(1.6f);
    EXPECT_TRUE(object);
    Seconds(0.2f);
    EXPECT_FALSE(object);
}

TEST_F(Monsters, NegativeDamageHealsUpToTheMaximum) {
    ModeDetails::currentCardOpen = 0;
    MonsterController& m = StandingMonster(Kind("Imp", 50.0f));
    Frames(1);
    // The maximum is 50 x 2 = 100. 30 damage leaves 70, and healing 500 stops at 100.
    m.DamageCheck(30.0f);
    m.DamageCheck(-500.0f);
    EXPECT_FLOAT_EQ(m.currentHP, 100.0f);
}

TEST_F(Monsters, PoisonTicksTenTimesAndDoesNotStack) {
    ModeDetails::currentCardOpen = 0;
    MonsterController& m = StandingMonster(Kind("Slug", 250.0f));  // 500 after balance
    Frames(1);
    m.ApplyPoisonDoT();
    EXPECT_TRUE(m.poisoned);
    // Each tick takes 10. The extra 0.01 s puts the readings just past a tick: one tick by 1.01 s,
    // five by 5.01 s, ten by 10.01 s.
    Seconds(1.01f);
    EXPECT_FLOAT_EQ(m.currentHP, 490.0f);
    m.ApplyPoisonDoT();  // ignored: no second poison, no restart
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(m.currentHP, 450.0f);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(m.currentHP, 400.0f);
    EXPECT_FALSE(m.poisoned);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(m.currentHP, 400.0f);
}

TEST_F(Monsters, SlowDoesNotStackAndEndsFiveSecondsAfterTheFirst) {
    ModeDetails::currentCardOpen = 0;
    CountingDirector().freezeParticle = engine().CreateTemplate("Frost");
    MonsterController& m = StandingMonster(Kind("Slug", 50.0f, 4.0f));
    Frames(1);
    m.TemporarySpeedReduction();
    EXPECT_FLOAT_EQ(m.agent->speed, 2.0f);
    EXPECT_TRUE(m.statusEffect->gameObject().activeSelf());
    Seconds(3.0f);
    m.TemporarySpeedReduction();
    EXPECT_FLOAT_EQ(m.agent->speed, 2.0f);
    EXPECT_EQ(m.transform().Find("Frost")->parent(), &m.transform());
    EXPECT_EQ(m.transform().childCount(), 3);  // bar, detection collider, one frost effect
    // 5.05 s after the first slow. Had the second call restarted the timer, the slow would last
    // until 8 s.
    Seconds(2.05f);
    EXPECT_EQ(m.transform().Find("Frost"), nullptr);
    EXPECT_FLOAT_EQ(m.agent->speed, 4.0f);
    EXPECT_FALSE(m.slowed);
    EXPECT_FALSE(m.statusEffect->gameObject().activeSelf());
}

TEST_F(Monsters, DeathDuringASlowHidesTheBarAndLeavesTheSlowNothingToDo) {
    ModeDetails::currentCardOpen = 0;
    Gold();
    CountingDirector();
    MonsterController& m = StandingMonster(Kind("Slug", 50.0f, 4.0f));
    Frames(1);
    const Ref<GameObject> object = m.gameObject();
    const Ref<Transform> bar = m.transform().Find("HealthBar");
    m.TemporarySpeedReduction();
    m.DamageCheck(1000.0f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    // The bar outlives the killing blow for a moment and is hidden about half a second later,
    // while the object still exists and can be read.
    Seconds(0.55f);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(m.statusEffect->gameObject().activeSelf());
    Seconds(5.0f);  // past the slow's end: nothing left to run it on
    EXPECT_FALSE(object);
}

TEST_F(Monsters, InstantDeathSparesOnlyTheImmune) {
    ModeDetails::currentCardOpen = 0;
    Gold();
    CountingDirector();
    MonsterController& special = StandingMonster(Kind("Boss", 1000.0f));
    special.immuneToInstantDeath = true;
    MonsterController& plain = StandingMonster(Kind("Imp", 1000.0f));
    Frames(1);
    special.InstantDeath();
    plain.InstantDeath();
    EXPECT_FALSE(special.dead);
    // 1000 doubled by the balance and not a point lost.
    EXPECT_FLOAT_EQ(special.currentHP, 2000.0f);
    EXPECT_TRUE(plain.dead);
}

TEST_F(Monsters, HealthBarKeepsItsSizeOnScaledMonsters) {
    ModeDetails::currentCardOpen = 0;
    MonsterTemplate("Big", 2.0f);
    MonsterController& m = StandingMonster(Kind("Big"));
    Frames(1);
    // Local scale 0.5 under a parent of scale 2 gives world size 1. The agent's and collider's
    // sizes are divided by the scale in the same way.
    EXPECT_FLOAT_EQ(m.transform().Find("HealthBar")->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(m.agent->radius, 0.5f);
    EXPECT_FLOAT_EQ(m.agent->height, 1.0f);
    EXPECT_FLOAT_EQ(m.rangeCollider->radius, 1.0f);  // 2 world units at scale 2
}

}  // namespace
}  // namespace lk
