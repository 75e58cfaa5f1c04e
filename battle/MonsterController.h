#pragma once

#include "battle/IDamageHandler.h"
#include "data/Monster.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/routines/Routine.h"

namespace lk {

class Animator;
class CapsuleCollider;
class Collider;
class GameObject;
class NavMeshAgent;
class SphereCollider;
class SpriteRenderer;
class Transform;

// One spawned monster: scales its kind's stats to the card and difficulty, walks to the tower on
// the monsters' navigation surface, attacks it when in reach, takes damage, carries poison, slow
// and instant death, and on death pays its gold and reports the kill.
//
// The wave director adds it to a fresh copy of the kind's template and sets `monster` and
// `capturePoint` before it first runs. The template carries an Animator (bool "Move",
// triggers "Attack" and "Dead") and a child "HealthBar" with children "Health" and
// "Status Effect" (a SpriteRenderer).
class MonsterController : public Behaviour<MonsterController>, public IDamageHandler {
  public:
    // The agent type of the monsters' navigation surface.
    static constexpr int kAgentType = 0;
    static constexpr float kAngularSpeed = 1080.0f;
    static constexpr float kAcceleration = 100.0f;
    static constexpr float kStoppingDistance = 0.2f;
    static constexpr int kAvoidancePriority = 30;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kMonsterLayer = LayerMask::kMonster;
    static constexpr int kDetectionLayer = LayerMask::kMonsterDetection;
    static constexpr int kPoisonTicks = 10;
    static constexpr float kSlowSeconds = 5.0f;
    static constexpr float kDestroyDelay = 1.7f;
    static constexpr float kHideAfterDeath = 0.5f;
    static constexpr float kInstantDeathDamage = 1000000.0f;

    Monster monster;
    Monster::AttackType attackType = Monster::AttackType::Melee;  // copied; not used in battle
    Monster::TargetType targetType = Monster::TargetType::Tower;  // copied; not used in battle
    Monster::UnitType unitType = Monster::UnitType::Ground;  // names the detection collider's tag
    float damagePerAttack = 0.0f;
    float attackRange = 0.0f;
    float attackSpeed = 0.0f;  // attacks per second
    float hitPoints = 0.0f;
    float currentHP = 0.0f;
    Ref<Transform> monsterHealth;      // "HealthBar/Health"
    Ref<SpriteRenderer> statusEffect;  // "HealthBar/Status Effect"
    float speed = 0.0f;
    int goldDrop = 0;
    Vector3 capturePoint;
    Ref<NavMeshAgent> agent;
    Ref<SphereCollider> rangeCollider;
    Ref<CapsuleCollider> detectionCollider;
    Ref<Animator> animator;
    bool attackMode = false;
    float attackTimer = 0.0f;
    Ref<Transform> target;
    bool poisoned = false;
    bool slowed = false;
    bool dead = false;
    bool immuneToInstantDeath = false;

    // m = 1 + 0.5 x difficulty + 0.25 x card, in single precision.
    static float DifficultyFactor();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void DamageCheck(float amount) override;
    void ApplyPoisonDoT();
    void TemporarySpeedReduction();
    void InstantDeath();

  private:
    void ModeDifficultyMultiplier();
    void GAME_BALANCE_MULTIPLIER();
    void SetupHealthPoints();
    void SetupNavMeshAgent();
    void SetupCollider();
    void AttackTarget();
    void TriggerDeath();
    void ShowStatus(const std::string& icon, Color32 tint);
    void HideStatus();
    void ShowHealthBar(bool shown);
    GameObject* AttachEffect(const Ref<GameObject>& effectTemplate);
    Routine PoisonTicks(Ref<GameObject> effect);
    Routine SlowEnds(Ref<GameObject> effect);
};

}  // namespace lk
