/*
 * Fires single projectiles at monsters and checks their path, their time of impact and what they
 * do on arrival. Shoot fills in the fields right after adding the component, and the next frame
 * works out the target point, so a case runs one frame before it reads or disturbs the flight.
 * Straight shots travel at a fixed speed, arcs take a fixed time, and both end in
 * DamageAndDestroy, which the last case calls directly.
 */
#include <gtest/gtest.h>

#include "TurretFixture.h"
#include "defences/ProjectileTravel.h"
#include "platform/math/Random.h"

namespace lk {

namespace {
int LiveImpacts() {
    int count = 0;
    for (auto* effect : FindObjectsOfType<ParticleSystem>()) {
        if (effect->gameObject().name == "Spark") ++count;
    }
    return count;
}
}  // namespace

class Projectiles : public TurretTest {
  protected:
    ProjectileTravel& Shoot(Vector3 from, GameObject* target, bool arc, int power = -1) {
        GameObject& shot =
            Instantiate(*engine().FindTemplate("Shell"), from, Quaternion::identity());
        auto& travel = shot.AddComponent<ProjectileTravel>();
        travel.ARC = arc;
        travel.target = target;
        travel.damagePerAttack = 5.0f;
        travel.impactParticle = engine().FindTemplate("Spark");
        travel.specialPower = power;
        return travel;
    }
    static float Damage(const MonsterController& m) { return m.hitPoints - m.currentHP; }
};

TEST_F(Projectiles, StraightShotFliesAtThirtyAndHitsOnce) {
    MonsterController& monster = Monster({30, 0, 0});
    Frames(1);
    Ref<ProjectileTravel> shot = Shoot({0, 2, 0}, &monster.gameObject(), false);
    Frames(1);
    EXPECT_EQ(shot->targetPoint, (Vector3{30, 2, 0}));  // aimed 2 above the feet
    // 30 units at 30 a second take one second. The first check falls just short of that and the
    // next, at about 1.1 seconds, just after it.
    Seconds(0.9f);
    EXPECT_EQ(Damage(monster), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(Damage(monster), 5.0f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(LiveImpacts(), 1);
    Seconds(1.0f);  // the impact effect goes after its duration; no second hit
    EXPECT_EQ(LiveImpacts(), 0);
    EXPECT_EQ(Damage(monster), 5.0f);
}

TEST_F(Projectiles, ArcLandsTwoSecondsAfterItsDelayWhereverTheTargetWent) {
    MonsterController& monster = Monster({10, 0, 0});
    Frames(1);
    Ref<ProjectileTravel> shot = Shoot({0, 0, 0}, &monster.gameObject(), true);
    shot->delayTimer = 0.5f;
    Frames(1);
    EXPECT_EQ(shot->targetPoint, (Vector3{10, 0, 0}));
    EXPECT_EQ(shot->midPoint, (Vector3{5, 5, 0}));  // raised by half the distance
    monster.transform().SetPosition({10, 0, 20});   // the shot does not follow
    Seconds(0.4f);
    EXPECT_EQ(shot->transform().position(), (Vector3{0, 0, 0}));  // still waiting
    Seconds(1.1f);                                                // 1 s into the flight
    ASSERT_TRUE(shot);
    // Halfway along a curve from height 0 over a control point at 5 and back to 0, the height is
    // half the control point's, 2.5.
    EXPECT_NEAR(shot->transform().position().y, 2.5f, 0.1f);
    Seconds(0.95f);
    EXPECT_TRUE(shot);
    Seconds(0.1f);
    EXPECT_FALSE(shot);
    // The monster has stood 20 units from the landing point since the launch and is still hurt:
    // the damage goes to the target itself, not to whatever is near the impact.
    EXPECT_EQ(Damage(monster), 5.0f);
    Seconds(1.0f);
    EXPECT_EQ(Damage(monster), 5.0f);
}

TEST_F(Projectiles, TargetGoneBeforeImpactTakesNoDamageButTheImpactPlays) {
    MonsterController& monster = Monster({15, 0, 0});
    Frames(1);
    Ref<ProjectileTravel> shot = Shoot({0, 2, 0}, &monster.gameObject(), false);
    Frames(1);
    Destroy(monster.gameObject());
    // 15 units take half a second, so the shot flies on to the point it stored at its start and
    // ends there without a monster.
    Seconds(0.6f);
    EXPECT_FALSE(shot);
    EXPECT_EQ(LiveImpacts(), 1);
}

TEST_F(Projectiles, HeroShotSpeedFollowsTheCarriedGun) {
    struct Case {
        bool hero;
        int gun;
        float speed;
    };
    // The last entry has gun 2 selected but is no hero's shot, so it has to keep the plain speed
    // of 30.
    const Case cases[] = {
        {true, 2, 60}, {true, 1, 45}, {true, 0, 30}, {true, 3, 30}, {false, 2, 30}};
    for (const Case& c : cases) {
        MainMenu::SELECTED_GUN_INDEX = c.gun;
        ProjectileTravel& shot = Shoot({0, 0, 0}, nullptr, false);
        shot.WEAPON_BULLET = c.hero;
        Frames(1);
        EXPECT_EQ(shot.nonArcSpeed, c.speed) << "hero " << c.hero << " gun " << c.gun;
    }
}

// Poison and slow take one draw at or below 0.33; instant death needs a second one as well.
TEST_F(Projectiles, SpecialPowerIsRolledOnImpact) {
    struct Case {
        int power;
        bool MonsterController::*flag;
    };
    const Case cases[] = {{0, &MonsterController::poisoned},
                          {1, &MonsterController::slowed},
                          {2, &MonsterController::dead}};
    Random::InitState(9);
    float z = 0.0f;
    for (const Case& c : cases) {
        int applied = 0;
        constexpr int kShots = 60;
        // Each monster stands 10 units further along, clear of the ones already hit.
        for (int i = 0; i < kShots; ++i, z += 10.0f) {
            MonsterController& monster = Monster({0, 0, z});
            Frames(1);
            ProjectileTravel& shot = Shoot({0, 0, z}, &monster.gameObject(), false, c.power);
            Frames(1);
            // The two draws are read ahead and the state is put back, so the impact draws the same
            // numbers. The frames have to run before this, or anything they draw would shift the
            // sequence.
            const Random::State before = Random::state();
            const bool first = Random::value() <= 0.33f;
            const bool second = Random::value() <= 0.33f;
            Random::SetState(before);
            const bool expected = first && (c.power != 2 || second);
            shot.DamageAndDestroy();
            EXPECT_EQ(monster.*c.flag, expected) << "power " << c.power << " shot " << i;
            applied += expected ? 1 : 0;
        }
        // Of 60 shots about 20 should poison or slow and 6 or 7 kill. These bounds make sure that
        // both outcomes came up, since a roll that always gave the same answer would prove little.
        EXPECT_GT(applied, 0) << "power " << c.power;
        EXPECT_LT(applied, kShots / 2) << "power " << c.power;
    }
}

}  // namespace lk
