#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "data/Turret.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace lk {

class Animator;
class Collider;
class ParticleSystem;
class SphereCollider;
class SpriteRenderer;
class Transform;

// One placed turret: its stats come from its Turret record when it first runs, and from then on
// it keeps the monsters in range in order of arrival, turns to the oldest one and attacks it,
// either with projectiles from its barrels or by hitting directly. Its three stats can be raised
// for gold during the battle; a pulsing marker shows while an upgrade is affordable.
//
// Turret placement adds the controller to a fresh copy of the turret's template and sets
// `turret` before the controller first runs. The template carries the model (its tap collider,
// tagged "Turret", on a child: the turret's own object moves to the layer taps skip), the muzzle
// flash effects of its barrels and a child "Upgrade Ready" with a sprite.
class TurretController : public Behaviour<TurretController> {
  public:
    // Option types shared with the placement panel.
    static constexpr int kSpeed = 0;
    static constexpr int kRange = 1;
    static constexpr int kDamage = 2;
    // Each upgrade of a stat makes its next one this much dearer.
    static constexpr int kUpgradeStep = 25;
    // Chance of a direct hit applying the turret's special power.
    static constexpr float kSpecialPowerChance = 0.33f;

    Turret turret;
    float attackSpeed = 0.0f;  // attacks per second; also the animations' playback speed
    float attackRange = 0.0f;
    float damagePerAttack = 0.0f;
    float atkSpeedRate = 0.0f;
    float atkRangeRate = 0.0f;
    float atkDamageRate = 0.0f;
    int cost = 0;  // placement price; a sale refunds half of it
    int SCost = kUpgradeStep;
    int RCost = kUpgradeStep;
    int DCost = kUpgradeStep;
    Turret::TargetType targetType = Turret::TargetType::Ground;
    Ref<SphereCollider> rangeCollider;
    float attackTimer = 0.0f;
    // Monsters in range, oldest first.
    std::vector<Ref<Transform>> targets;
    // Which monster in range is attacked, chosen in the turret panel for this turret for the
    // battle: the first in (the rule's order and the default), the last in, the strongest (most
    // hit points left) or the one closest to the tower (its capture point).
    enum class Priority { FirstIn, LastIn, Strongest, ClosestToTower };
    static constexpr int kPriorities = 4;
    Priority priority = Priority::FirstIn;
    // The text id of a priority's name (its English name is the fallback).
    static std::string_view Name(Priority value);
    // The target under a priority; ties go to the one in range longest. targets must hold at
    // least one live entry.
    static Transform& ChooseTarget(const std::vector<Ref<Transform>>& targets, Priority by);
    Ref<Animator> animator;
    // The barrels, in the order they fire.
    std::vector<Ref<ParticleSystem>> muzzleFlashes;
    Ref<GameObject> bulletFire;  // projectile template; absent for a turret that hits directly
    Ref<GameObject> impactParticle;
    bool ARC = false;
    bool SIEGE = false;
    bool TOWER = false;
    Ref<GameObject> upgradeGO;
    Ref<SpriteRenderer> upgradeGOSpriteRenderer;
    bool readyToUpgrade = false;
    bool loop1 = true;   // the marker is fading out
    bool loop2 = false;  // the marker is fading in
    float elapsedTime = 0.0f;
    int specialPower = -1;  // -1 none, 0 poison, 1 slow, 2 instant death

    // Raises one stat by its rate and makes its next upgrade 25 dearer: 0 speed, 1 range,
    // 2 damage; any other type does nothing. The caller has taken the price.
    void LevelUp(int type);
    // Listens to the gold: the marker shows exactly while one upgrade is affordable.
    void ShowUpgradeReadyOrNot();
    void AttackTarget(Transform& target);

    // What this turret has done in the battle, for its panel: hit points taken off monsters
    // (what they actually lost), monsters it finished, and its damage over the last 10 s of game
    // time. Counting changes nothing of the fight.
    static constexpr float kRecentSeconds = 10.0f;
    float damageDealt = 0.0f;
    int kills = 0;
    // The damage of one hit to `target` (direct or by this turret's projectile), counted.
    void DealDamage(GameObject& target, float amount);
    // Damage per second over the last kRecentSeconds (or since placing, when sooner).
    float RecentDamagePerSecond() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    struct Hit {
        double time = 0.0;
        float damage = 0.0f;
    };
    std::deque<Hit> recentHits_;
    double placedAt_ = -1.0;
    void TakeMuzzleFlashes();
    void SetupTurretStats();
    void SetupCollider();
    void SetupUpgradeReady();
    void UpgradeReadyUI();
    void FireBarrels(GameObject& target);
    void HitDirectly(GameObject& target);
    void ApplySpecialPower(GameObject& target) const;
    bool Counts(const Collider& other) const;
    float RangeRadius() const;
    void AimAt(const Transform& target);
    void SetAttacking(bool attacking);

    bool subscribed_ = false;
    // What SetAttacking last told which animator: asked every frame, it looks the parameter up
    // only when the answer changes.
    const Animator* toldAnimator_ = nullptr;
    bool toldAttacking_ = false;
};

}  // namespace lk
