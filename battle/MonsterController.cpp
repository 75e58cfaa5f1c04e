/*
 * Turns a monster record into a walking, attacking unit and carries it through to its death. Start
 * copies the record's stats, scales them and only then builds the health bar, the navigation agent
 * and the colliders, because those read the scaled values. Trigger contact with the tower switches
 * between walking and attack mode, in which Update times the blows. Damage arrives in DamageCheck,
 * which lowers the health and at zero hands over to TriggerDeath to pay the gold, count the kill
 * and remove the object after a delay.
 */
#include "battle/MonsterController.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "battle/HealthBar.h"
#include "meta/ModeDetails.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "platform/visual/Animator.h"
#include "platform/visual/LookAtConstraint.h"
#include "platform/visual/SpriteRenderer.h"

namespace lk {

float MonsterController::DifficultyFactor() {
    // Difficulty 2 with card 2 gives 1 + 1 + 0.5 = 2.5; difficulty 0 with card 0 gives 1 and
    // leaves the stats as recorded.
    return 1.0f + 0.5f * static_cast<float>(ModeDetails::difficultySelected) +
           0.25f * static_cast<float>(ModeDetails::currentCardOpen);
}

void MonsterController::Start() {
    animator = GetComponent<Animator>();
    if (!animator) animator = GetComponentInChildren<Animator>();
    if (animator) animator->SetBool("Move", true);

    attackType = monster.attackType;
    targetType = monster.targetType;
    unitType = monster.unitType;
    damagePerAttack = monster.attackDamage;
    attackRange = monster.attackRange;
    attackSpeed = monster.attackSpeed;
    hitPoints = monster.hitPoints;
    speed = monster.speed;
    goldDrop = monster.goldDrop;

    ModeDifficultyMultiplier();
    GAME_BALANCE_MULTIPLIER();
    SetupHealthPoints();
    SetupNavMeshAgent();
    SetupCollider();
}

void MonsterController::ModeDifficultyMultiplier() {
    const float m = DifficultyFactor();
    damagePerAttack *= m;
    attackRange *= m;
    attackSpeed *= m;
    hitPoints *= m;
    speed *= m;
    goldDrop = Mathf::RoundToInt(m * static_cast<float>(goldDrop));
}

// Runs after the difficulty scaling, so the gold is rounded before it is doubled: a drop of 5 at
// factor 1.25 becomes 6, then 12, and TriggerDeath pays out 6.
void MonsterController::GAME_BALANCE_MULTIPLIER() {
    hitPoints *= 2.0f;
    goldDrop = Mathf::RoundToInt(static_cast<float>(goldDrop) * 2.0f);
}

void MonsterController::SetupHealthPoints() {
    // Needs the fully scaled hitPoints. Until this line runs currentHP is 0, and DamageCheck
    // ignores hits.
    currentHP = hitPoints;
    monsterHealth = transform().Find("HealthBar/Health");
    if (Transform* icon = transform().Find("HealthBar/Status Effect")) {
        statusEffect = icon->GetComponent<SpriteRenderer>();
    }
    Transform* bar = transform().Find("HealthBar");
    if (bar == nullptr) {
        Debug::LogWarning("MonsterController: template " + monster.templateObject +
                          " has no \"HealthBar\"");
        return;
    }
    if (Camera* camera = Camera::main()) {
        auto* look = bar->GetComponent<LookAtConstraint>();
        if (look == nullptr) look = &bar->gameObject().AddComponent<LookAtConstraint>();
        look->sources.clear();
        look->AddSource(camera->transform(), 1.0f);
        look->weight = 1.0f;
    }
    // The scene may have set the bar's auto-hide up already (with its own delay).
    if (bar->GetComponent<HealthBar>() == nullptr) bar->gameObject().AddComponent<HealthBar>();
    const float scaleX = transform().localScale().x;
    // Cancels the monster's own scale: on a monster of scale 2 the bar's local scale is halved, so
    // large kinds don't get larger bars. A scale of zero is left alone to avoid dividing by it.
    if (scaleX != 0.0f) bar->SetLocalScale(bar->localScale() * (1.0f / scaleX));
    bar->gameObject().SetActive(false);
}

void MonsterController::SetupNavMeshAgent() {
    const Vector3 scale = transform().localScale();
    auto& walker = gameObject().AddComponent<NavMeshAgent>();
    walker.agentTypeID = kAgentType;
    walker.speed = speed;
    walker.angularSpeed = kAngularSpeed;
    walker.acceleration = kAcceleration;
    walker.stoppingDistance = kStoppingDistance;
    walker.radius = 0.25f * scale.x;
    walker.height = 0.5f * scale.y;
    walker.avoidancePriority = kAvoidancePriority;
    walker.SetDestination(capturePoint);
    agent = walker;
}

void MonsterController::SetupCollider() {
    const float scaleZ = transform().localScale().z;
    auto& range = gameObject().AddComponent<SphereCollider>();
    range.isTrigger = true;
    // The radius is divided by the object's scale: a range of 3 on a monster of scale 2 becomes a
    // local radius of 1.5.
    range.radius = scaleZ != 0.0f ? attackRange / scaleZ : attackRange;
    rangeCollider = range;
    // Taps go through monsters to the ground below. The two monster layers are skipped by ray
    // casts like layer 2, and they let the battle pair the reach only with the tower and the
    // detection capsule only with the defences, never a monster with a monster (pairs no rule
    // uses, which made crowded frames grow with the square of the crowd) or with the ground.
    gameObject().layer = kMonsterLayer;

    // A child object, because the detection capsule needs its own layer and a tag naming the unit
    // type, while the monster itself carries the layer for its reach.
    GameObject& detection = GameObject::Create("Detection Collider", &transform());
    detection.tag = std::string(Monster::Name(unitType));
    detection.layer = kDetectionLayer;
    auto& capsule = detection.AddComponent<CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.center = {0.0f, 1.0f, 0.0f};
    detectionCollider = capsule;

    // Trigger contacts need a body on one side; with one on the monster, turret ranges, ropes
    // and the tower see it whatever they carry themselves.
    if (GetComponent<Rigidbody>() == nullptr) {
        auto& body = gameObject().AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }
}

void MonsterController::Update() {
    // Comes before the dead check so that the bar still empties after the last hit. With 25 of 100
    // hit points left the fill is drawn at a quarter of its width.
    if (monsterHealth && hitPoints > 0.0f) {
        monsterHealth->SetLocalScale({currentHP / hitPoints, 1.0f, 0.0f});
    }
    if (dead || !attackMode) return;
    attackTimer += Time::deltaTime;
    // An attackSpeed of 2 means a blow every 0.5 seconds. The timer starts at zero, so the first
    // blow lands a full interval after contact rather than on it.
    if (attackTimer >= 1.0f / attackSpeed) AttackTarget();
    if (target) {
        const Vector3 at = target->position();
        // Looks at the target's x and z but at the monster's own height, so it turns without
        // tilting up or down.
        transform().LookAt({at.x, transform().position().y, at.z});
    }
}

void MonsterController::OnTriggerEnter(Collider& other) {
    if (dead || !other.CompareTag("Tower")) return;
    if (agent) agent->isStopped = true;
    attackMode = true;
    target = other.transform();
    if (animator) animator->SetBool("Move", false);
}

// Puts the monster back on its way. attackTimer is kept, so time already gathered counts towards
// the first blow of the next contact.
void MonsterController::OnTriggerExit(Collider& other) {
    if (dead || !other.CompareTag("Tower")) return;
    if (agent) agent->isStopped = false;
    target.Reset();
    attackMode = false;
    if (animator) animator->SetBool("Move", true);
}

void MonsterController::AttackTarget() {
    if (animator) animator->SetTrigger("Attack");
    if (target) {
        // Searches upwards from the touched collider's object, so the handler may sit on a parent.
        // Without a target or handler the animation still plays and the timer still restarts.
        if (auto* handler = target->gameObject().GetComponentInParent<IDamageHandler>()) {
            handler->DamageCheck(damagePerAttack);
        }
    }
    attackTimer = 0.0f;
}

void MonsterController::DamageCheck(float amount) {
    if (currentHP <= 0.0f) return;
    ShowHealthBar(true);
    // The clamp works both ways: a hit of 30 on 20 hit points leaves 0, and healing 50 at 80 of
    // 100 stops at 100.
    currentHP = Mathf::Clamp(currentHP - amount, 0.0f, hitPoints);
    if (currentHP <= 0.0f) TriggerDeath();
}

void MonsterController::TriggerDeath() {
    if (dead) return;
    goldDrop = goldDrop / 2;  // gold is never negative, so this is the truncated half
    if (GoldManager::instance) {
        GoldManager::instance->UpdateGoldCount(goldDrop);
    } else {
        Debug::LogError("MonsterController: no gold manager to pay " + std::to_string(goldDrop));
    }
    if (GameManager::instance) {
        GameManager::instance->ReduceMonsterCount();
        if (ModeDetails::THEPLAYERLEVEL >= 50) GameManager::instance->DiscoverGunPart();
    } else {
        Debug::LogError("MonsterController: no battle director to count the kill");
    }
    // The delay of 0.5 seconds is shorter than kDestroyDelay at 1.7, so the object behind the
    // captured this is still there when the call runs.
    Invoke(
        [this] {
            HideStatus();
            ShowHealthBar(false);
        },
        kHideAfterDeath);
    // From here on Update stops attacking and both trigger handlers return early, so losing
    // contact with the tower can't set the dying monster walking again.
    dead = true;
    if (agent) {
        agent->isStopped = true;
        agent->height = 0.0f;
        agent->radius = 0.0f;
        agent->avoidancePriority = 0;
    }
    if (animator) animator->SetTrigger("Dead");
    // Far above the map: every turret range and barrier sees the monster leave.
    if (detectionCollider) detectionCollider->center = {0.0f, 1000.0f, 0.0f};
    Destroy(gameObject(), kDestroyDelay);
}

void MonsterController::ShowHealthBar(bool shown) {
    if (Transform* bar = transform().Find("HealthBar")) bar->gameObject().SetActive(shown);
}

}  // namespace lk
