/*
 * Checks how a turret picks targets, turns, fires, upgrades and rolls its special power, by
 * running a battle without a map and reading the controller's own fields. A test fills in a
 * record, places a turret with it, stands motionless monsters around it and lets frames or seconds
 * pass before it looks. Tests that need the result of one attack keep the monster out of range and
 * call AttackTarget themselves, so that no attack of the turret's own adds to the damage. Cases
 * inside one test share a scene, which is why each is set up far from the one before.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TurretFixture.h"
#include "defences/ProjectileTravel.h"
#include "platform/math/Random.h"
#include "platform/physics/SphereCollider.h"

namespace lk {

namespace {
float Damage(const MonsterController& m) {
    return m.hitPoints - m.currentHP;
}
}  // namespace

using TurretCombat = TurretTest;

TEST_F(TurretCombat, RangeAcceptsOnlyTheKindsTheTurretCanHit) {
    struct Case {
        Turret::TargetType turret;
        Monster::UnitType monster;
        bool targeted;
    };
    // All six pairings of turret kind and monster kind, so a change to the filter cannot slip past
    // in one direction only.
    const Case cases[] = {
        {Turret::TargetType::Ground, Monster::UnitType::Ground, true},
        {Turret::TargetType::Ground, Monster::UnitType::Air, false},
        {Turret::TargetType::Air, Monster::UnitType::Ground, false},
        {Turret::TargetType::Air, Monster::UnitType::Air, true},
        {Turret::TargetType::Both, Monster::UnitType::Ground, true},
        {Turret::TargetType::Both, Monster::UnitType::Air, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        Turret record = Record("t", 0);
        record.targetType = c.turret;
        TurretController& turret = Place(record, {x, 0, 0});
        // The monster stands 3 units away, well inside the record's range of 10, so only its kind
        // can keep it off the target list.
        Monster({x + 3.0f, 0, 0}, c.monster);
        x += 100.0f;  // far from the other cases
        Frames(3);
        EXPECT_EQ(turret.targets.size(), c.targeted ? 1u : 0u)
            << Turret::Name(c.turret) << " turret, " << Monster::Name(c.monster) << " monster";
    }
}

// The target list keeps the order of entry and the turret works on its front. Monster a stands
// along x (yaw 90) and b along z (yaw 0), so the yaw alone tells which of them is being attacked.
TEST_F(TurretCombat, AttacksTheFirstMonsterInUntilItLeavesThenTheNext) {
    TurretController& turret = Place(Record("direct", 0));  // 2 attacks per second, 4 damage
    MonsterController& a = Monster({4, 0, 0});
    Frames(2);
    MonsterController& b = Monster({0, 0, 4});
    Frames(2);
    ASSERT_EQ(turret.targets.size(), 2u);
    EXPECT_EQ(turret.targets[0].get(), &a.transform());

    // The first attack comes one period after the first monster entered.
    Seconds(0.4f);
    EXPECT_EQ(Damage(a), 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(Damage(a), 4.0f);
    Seconds(1.0f);
    EXPECT_EQ(Damage(a), 12.0f);
    EXPECT_EQ(Damage(b), 0.0f);
    // The turret faces its target, turning about the vertical only.
    EXPECT_NEAR(turret.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(turret.transform().eulerAngles().x, 0.0f, 1e-3f);

    // At 60 units a is far beyond the range of 10, so it must drop off the list and its damage
    // must stay at 12 while b starts to lose health.
    a.transform().SetPosition({60, 0, 0});
    Frames(2);
    ASSERT_EQ(turret.targets.size(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Damage(a), 12.0f);
    EXPECT_GT(Damage(b), 0.0f);
    EXPECT_NEAR(std::fmod(turret.transform().eulerAngles().y + 360.0f, 360.0f), 0.0f, 0.5f);
}

// Neither kind ends up facing its monster, which stands at yaw 90. With tower set the turret stays
// at yaw 0, and with siege set it comes to rest at 180, a quarter turn past the monster's bearing.
TEST_F(TurretCombat, TowerAndSiegeTurretsAim) {
    struct Case {
        bool tower;
        bool siege;
        float yaw;
    };
    const Case cases[] = {{true, false, 0.0f}, {false, true, 180.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        Turret record = Record("aim", 0);
        record.tower = c.tower;
        record.siege = c.siege;
        TurretController& turret = Place(record, {x, 0, 0});
        Monster({x + 4.0f, 0, 0});  // due east: yaw 90
        x += 100.0f;
        Frames(5);
        EXPECT_NEAR(turret.transform().eulerAngles().y, c.yaw, 0.5f)
            << "tower " << c.tower << " siege " << c.siege;
    }
}

TEST_F(TurretCombat, ThreeBarrelsFireOneAfterTheOtherWithinASecond) {
    TurretController& turret = Place(Record("triple", 3));
    MonsterController& monster = Monster({40, 0, 0});  // out of range: no attack of its own
    Frames(2);
    ASSERT_EQ(turret.muzzleFlashes.size(), 3u);  // the switched-off smoke is no barrel
    EXPECT_TRUE(turret.transform().Find("Smoke")->gameObject().activeSelf());

    // One call launches a projectile for each barrel, all at once; only their delay timers spread
    // them out.
    turret.AttackTarget(monster.transform());
    const auto shots = FindObjectsOfType<ProjectileTravel>();
    ASSERT_EQ(shots.size(), 3u);
    // Barrel i waits i / 3 of a second, so the last of three starts at 2/3 and the volley is over
    // before a full second is.
    const float delays[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f};
    // Shots and muzzle flashes are compared by index, so this also holds the projectiles to the
    // order of the barrels.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(shots[i]->delayTimer, delays[i]);
        EXPECT_EQ(shots[i]->target.get(), &monster.gameObject());
        EXPECT_EQ(shots[i]->damagePerAttack, 4.0f);
        EXPECT_EQ(shots[i]->transform().position(),
                  turret.muzzleFlashes[i]->transform().position());
        EXPECT_TRUE(turret.muzzleFlashes[i]->isPlaying());
    }
    // Three seconds cover the longest delay and the flight. Each shot carries the full 4 damage,
    // not a third of it, so the sum is 12, and no spent projectile may be left behind.
    Seconds(3.0f);
    EXPECT_EQ(Damage(monster), 12.0f);
    EXPECT_TRUE(FindObjectsOfType<ProjectileTravel>().empty());
}

// Each stat has its own price, starting at 25. No gold is handed out here and the upgrades still
// go through, so LevelUp itself does not check that the player can pay.
TEST_F(TurretCombat, EachStatUpgradeCostsTwentyFiveMoreThanTheLast) {
    TurretController& turret = Place(Record("up", 0));
    Frames(1);
    EXPECT_EQ(turret.SCost, 25);
    for (int price : {50, 75, 100}) {
        turret.LevelUp(TurretController::kSpeed);
        EXPECT_EQ(turret.SCost, price);
    }
    // Three steps of 0.1 on top of 2.0. The sum is built up in floats, hence the tolerance, while
    // the single steps of 0.5 and 1.5 below are exact.
    EXPECT_NEAR(turret.attackSpeed, 2.3f, 1e-5f);
    EXPECT_EQ(turret.RCost, 25);
    EXPECT_EQ(turret.DCost, 25);

    turret.LevelUp(TurretController::kRange);
    EXPECT_EQ(turret.attackRange, 10.5f);
    // The collider has to grow along with the range, because a larger attackRange alone would not
    // let monsters further out be noticed.
    EXPECT_EQ(turret.rangeCollider->radius, 10.5f);
    turret.LevelUp(TurretController::kDamage);
    EXPECT_EQ(turret.damagePerAttack, 5.5f);
    turret.LevelUp(7);  // no such stat
    EXPECT_EQ(turret.RCost, 50);
    EXPECT_EQ(turret.DCost, 50);
    EXPECT_EQ(turret.turret.attackRange, 10.0f);  // the record never changes
}

TEST_F(TurretCombat, MarkerPulsesWhileAnUpgradeIsAffordable) {
    TurretController& turret = Place(Record("marker", 0));
    Frames(1);
    GameObject& marker = *turret.upgradeGO;
    EXPECT_FALSE(marker.activeSelf());  // no gold yet

    turret.LevelUp(TurretController::kRange);  // prices 25 / 50 / 25
    // 30 gold buys a speed or damage upgrade at 25 but not range at 50: one affordable stat is
    // enough to show the marker.
    SetGold(30);
    EXPECT_TRUE(marker.activeSelf());
    // The looks fall about 0.25, 0.55 and 1.05 seconds after the marker appears: midway through
    // the fade out, just after the turn, and once loop1 is set.
    Seconds(0.25f);
    EXPECT_NEAR(turret.upgradeGOSpriteRenderer->color.a, 0.25f, 0.01f);
    Seconds(0.3f);  // faded out, now fading in
    EXPECT_TRUE(turret.loop2);
    EXPECT_LT(turret.upgradeGOSpriteRenderer->color.a, 0.1f);
    Seconds(0.5f);
    EXPECT_TRUE(turret.loop1);

    // 20 is below the cheapest price of 25. The marker goes within the gold change itself, while
    // the pulse's timer is cleared by the frame that follows.
    SetGold(20);  // spent elsewhere: gone at once
    EXPECT_FALSE(marker.activeSelf());
    Frames(1);
    EXPECT_EQ(turret.elapsedTime, 0.0f);
}

TEST_F(TurretCombat, DirectHitRollsItsSpecialPowerOncePerHit) {
    struct Case {
        int power;
        // Points to the flag that the power should set on the monster. It is null for -1, and that
        // case leaves the loop body before the pointer is used.
        bool MonsterController::*flag;
    };
    const Case cases[] = {{-1, nullptr},
                          {0, &MonsterController::poisoned},
                          {1, &MonsterController::slowed},
                          {2, &MonsterController::dead}};
    // A fixed seed makes the same hits succeed on every run.
    Random::InitState(42);
    float x = 0.0f;
    for (const Case& c : cases) {
        Turret record = Record("power", 0);
        record.specialPower = c.power;
        TurretController& turret = Place(record, {x, 0, 0});
        Frames(1);
        int applied = 0;
        constexpr int kHits = 40;
        for (int i = 0; i < kHits; ++i) {
            // A fresh monster for each hit, since a flag set by an earlier one would hide a failed
            // roll. At 200 units and more they are out of the turret's own reach.
            MonsterController& monster = Monster({x, 0, 200.0f + 5.0f * static_cast<float>(i)});
            Frames(1);
            // Looks ahead at the next random number and puts the generator back, so the attack
            // draws that same number. This works only while the roll is the first draw
            // AttackTarget makes; another draw before it would break the prediction.
            const Random::State before = Random::state();
            const bool expected = Random::value() < 0.33f;
            Random::SetState(before);
            turret.AttackTarget(monster.transform());
            if (c.power == -1) {
                EXPECT_EQ(Random::state(), before) << "a turret without a power never draws";
                continue;
            }
            EXPECT_EQ(monster.*c.flag, expected) << "power " << c.power << " hit " << i;
            applied += expected ? 1 : 0;
        }
        // Both outcomes must turn up in the 40 hits, or the comparison above would also pass for a
        // power that always or never works.
        if (c.power != -1) {
            EXPECT_GT(applied, 0);
            EXPECT_LT(applied, kHits);
        }
        x += 500.0f;
    }
}

}  // namespace lk
