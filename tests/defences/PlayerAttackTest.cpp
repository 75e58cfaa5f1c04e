/*
 * Runs a hero's weapon through whole engine frames, 60 to the second, and checks which gun fires,
 * how often, at whom and with what damage. A case that needs a certain gun sets the static
 * MainMenu::SELECTED_GUN_INDEX before it builds the hero, then places monsters around kCentre and
 * lets frames pass. With muzzle flashes the damage travels in a ProjectileTravel; in the cases
 * without them it lands on the monster at the moment of firing.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HeroFixture.h"
#include "defences/ProjectileTravel.h"
#include "platform/visual/ParticleSystem.h"

namespace lk {
namespace {

class PlayerAttackTest : public HeroTest {
  protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine().CreateTemplate("Bullet").AddComponent<ParticleSystem>().playOnAwake = false;
        engine().CreateTemplate("Impact").AddComponent<ParticleSystem>().duration = 0.2f;
    }

    // The hero with its four guns (tags Ground, Air, Ground, Ground), each with a muzzle flash
    // unless told otherwise, and the weapon on a child. Rates 1, 2, 3, 2 shots per second.
    PlayerAttack& MakeArmedHero(bool muzzleFlashes = true, bool walker = false) {
        PlayerController& control = MakeHero();
        GameObject& hero = control.gameObject();
        // The hero stays off while its weapon is put together, so that the lists below are filled
        // before the weapon first runs.
        hero.SetActive(false);
        if (walker) GiveAgent(hero);
        GameObject& weapon = GameObject::Create("Weapon", &hero.transform());
        weapon.AddComponent<SphereCollider>().isTrigger = true;
        auto& attack = weapon.AddComponent<PlayerAttack>();
        const std::array<const char*, 4> tags{"Ground", "Air", "Ground", "Ground"};
        // Entry i of the guns, the muzzle flashes and the three value tables belongs to the same
        // gun, so all of them have to be filled in one order.
        for (int i = 0; i < PlayerAttack::kGunCount; ++i) {
            GameObject& gun = GameObject::Create("Gun" + std::to_string(i), &hero.transform());
            gun.tag = tags[static_cast<std::size_t>(i)];
            attack.guns.emplace_back(gun);
            if (muzzleFlashes) {
                GameObject& flash = GameObject::Create("Muzzle", &gun.transform());
                flash.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                auto& effect = flash.AddComponent<ParticleSystem>();
                effect.playOnAwake = false;
                attack.muzzleFlashes.emplace_back(effect);
            }
        }
        attack.attackSpeeds = {1.0f, 2.0f, 3.0f, 2.0f};
        attack.attackRanges = {25.0f, 25.0f, 25.0f, 25.0f};
        attack.damagePerAttacks = {10.0f, 20.0f, 30.0f, 5.0f};
        attack.bulletFire = engine().FindTemplate("Bullet");
        attack.impactParticle = engine().FindTemplate("Impact");
        hero.SetActive(true);
        return attack;
    }
    static bool Flag(const PlayerAttack& attack, const char* name) {
        return attack.animator->GetBool(name);
    }
    static bool GunShown(const PlayerAttack& attack) {
        return attack.guns[static_cast<std::size_t>(attack.selectedGunIndex)]->activeSelf();
    }
};

TEST_F(PlayerAttackTest, ShotsOfEachGunFlyAtItsSpeedAndDealItsDamage) {
    struct Case {
        int gun;
        float speed;
        float damage;
    };
    for (const Case c : {Case{0, 30.0f, 10.0f}, Case{1, 45.0f, 20.0f}, Case{2, 60.0f, 30.0f},
                         Case{3, 30.0f, 5.0f}}) {
        SCOPED_TRACE(c.gun);
        MainMenu::SELECTED_GUN_INDEX = c.gun;
        PlayerAttack& attack = MakeArmedHero();
        // At 20 units the monster is inside the range of 25, yet far enough away for the shot to
        // be measured in flight. Its tag has to match the gun's, and gun 1 is the Air one.
        DamageCounter& monster =
            MakeMonster(kCentre + Vector3{20.0f, 0.0f, 0.0f}, c.gun == 1 ? "Air" : "Ground");
        ProjectileTravel* shot = nullptr;
        engine().RunUntil([&] { return (shot = FindObjectOfType<ProjectileTravel>()) != nullptr; },
                          120);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->WEAPON_BULLET);
        EXPECT_FALSE(shot->ARC);
        EXPECT_EQ(shot->specialPower, -1);
        EXPECT_FLOAT_EQ(shot->damagePerAttack, c.damage);
        Frames(2);  // starts, then flies
        const Vector3 from = shot->transform().position();
        Frames(6);
        // Six frames are a tenth of a second: 3 units for guns 0 and 3, 4.5 for gun 1 and 6 for
        // gun 2.
        EXPECT_NEAR(Vector3::Distance(from, shot->transform().position()), c.speed * 0.1f, 1e-3f);
        engine().RunUntil([&] { return monster.hits > 0; }, 120);
        EXPECT_FLOAT_EQ(monster.taken, c.damage);
        // Everything goes at once, because the next pass takes the first ProjectileTravel it
        // finds, and a leftover shot would be mistaken for the new gun's.
        DestroyImmediate(attack.player->gameObject());
        DestroyImmediate(monster.gameObject());
        for (auto* flying : FindObjectsOfType<ProjectileTravel>())
            DestroyImmediate(flying->gameObject());
    }
}

TEST_F(PlayerAttackTest, FiresAtTheGunsRateOnlyWhileStandingStill) {
    PlayerAttack& attack = MakeArmedHero(false);  // the basic weapon strikes at once, 2 a second
    DamageCounter& monster = MakeMonster(kCentre + Vector3{5.0f, 0.0f, 0.0f});
    Frames(2);  // wakes, then the monster enters the range
    EXPECT_TRUE(GunShown(attack));
    EXPECT_TRUE(Flag(attack, "Attack"));
    // The animator gets the rate divided by 5, so 2 shots a second become 0.4.
    EXPECT_FLOAT_EQ(attack.animator->GetFloat("AttackSpeed"), 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(attack.rangeCollider->radius, 25.0f);
    Frames(27);  // 28 frames engaged, just short of half a second
    EXPECT_EQ(monster.hits, 0);
    Frames(3);
    EXPECT_EQ(monster.hits, 1);
    EXPECT_FLOAT_EQ(monster.taken, 5.0f);

    Frames(20);
    attack.animator->SetBool("Move", true);  // walking drops the engagement and its timer
    Frames(10);
    EXPECT_FALSE(GunShown(attack));
    EXPECT_FALSE(Flag(attack, "Attack"));
    EXPECT_EQ(monster.hits, 1);
    attack.animator->SetBool("Move", false);
    // About 20 frames had built up towards the second shot before the walk. Had they been kept, it
    // would fire some 10 frames after the stop; no hit after 28 shows that the count began again
    // from zero.
    Frames(28);
    EXPECT_EQ(monster.hits, 1);
    Frames(3);
    EXPECT_EQ(monster.hits, 2);
}

TEST_F(PlayerAttackTest, KeepsFiringAtTheFirstMonsterInRangeUntilItLeaves) {
    PlayerAttack& attack = MakeArmedHero(false);
    DamageCounter& first = MakeMonster(kCentre + Vector3{5.0f, 0.0f, 0.0f});
    Frames(2);
    DamageCounter& second = MakeMonster(kCentre + Vector3{0.0f, 0.0f, 5.0f});
    MakeMonster(kCentre + Vector3{0.0f, 0.0f, -5.0f}, "Air");  // not this gun's kind
    // At 2 shots a second, 2.1 seconds hold four hits, at 0.5, 1.0, 1.5 and 2.0. The spare tenth
    // keeps the count clear of frame rounding.
    Seconds(2.1f);
    EXPECT_EQ(first.hits, 4);
    EXPECT_EQ(second.hits, 0);
    EXPECT_EQ(attack.targets.size(), 2u);
    // Facing the first monster (due east), turned by the model's aim offset.
    EXPECT_NEAR(attack.player->eulerAngles().y, 90.0f + attack.extraRot, 0.1f);

    first.transform().SetPosition(kCentre + Vector3{100.0f, 0.0f, 0.0f});
    Seconds(1.1f);
    EXPECT_EQ(first.hits, 4);
    EXPECT_GE(second.hits, 2);
    EXPECT_NEAR(attack.player->eulerAngles().y, attack.extraRot, 0.1f);

    // This target is destroyed instead of walking out of range, so the list has to drop an entry
    // whose monster no longer exists.
    DestroyImmediate(second.gameObject());
    Frames(1);
    EXPECT_TRUE(attack.targets.empty());
    EXPECT_FALSE(GunShown(attack));
}

TEST_F(PlayerAttackTest, AStandingHeroOnTheNavigationMeshKeepsFacingItsTarget) {
    PlayerAttack& attack = MakeArmedHero(false, true);
    MakeMonster(kCentre + Vector3{5.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    // Its agent would otherwise turn it back to the heading it had when it stopped.
    EXPECT_NEAR(attack.player->eulerAngles().y, 90.0f + attack.extraRot, 0.5f);
}

TEST_F(PlayerAttackTest, AGunThatDoesNotExistFallsBackToTheBasicWeapon) {
    MainMenu::SELECTED_GUN_INDEX = 7;
    PlayerAttack& attack = MakeArmedHero(false);
    DamageCounter& monster = MakeMonster(kCentre + Vector3{5.0f, 0.0f, 0.0f});
    // Index 7 lies outside 0 to 3. Two hits, at 0.5 and 1.0 seconds, show the fallback firing at
    // its own rate of 2 a second.
    Seconds(1.1f);
    EXPECT_EQ(attack.selectedGunIndex, PlayerAttack::kBasicGun);
    EXPECT_TRUE(Debug::RecentContains("gun index 7 does not exist"));
    EXPECT_EQ(monster.hits, 2);
}

TEST_F(PlayerAttackTest, AGunWithoutItsValuesStaysSilent) {
    MainMenu::SELECTED_GUN_INDEX = 2;
    PlayerController& control = MakeHero();
    GameObject& weapon = GameObject::Create("Weapon", &control.transform());
    weapon.AddComponent<SphereCollider>().isTrigger = true;
    auto& attack = weapon.AddComponent<PlayerAttack>();
    // Only entries 0 and 1 exist, so the selected gun 2 has no rate. The weapon has to log that
    // and hold its fire, not read past the end of the list.
    attack.attackSpeeds = {1.0f, 1.0f};  // two entries where four are needed
    DamageCounter& monster = MakeMonster(kCentre + Vector3{0.3f, 0.0f, 0.0f});
    Seconds(2.0f);
    EXPECT_TRUE(Debug::RecentContains("gun 2 lacks"));
    EXPECT_EQ(monster.hits, 0);
}

}  // namespace
}  // namespace lk
