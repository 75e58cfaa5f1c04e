/*
 * Runs one placed turret from setup to its damage tally. Start copies the Turret record into live
 * fields, then builds the trigger sphere from them. Trigger contacts afterwards fill and empty the
 * target list, and Update picks one entry, aims and attacks once the timer has covered an attack
 * interval. An attack launches one projectile per barrel or hits at once; direct hits go through
 * DealDamage, which feeds the totals and the recent-hit queue. Gold events separately drive the
 * upgrade marker, whose pulse advances at the top of Update, even with no monster in range.
 */
#include "defences/TurretController.h"

#include <algorithm>
#include <string_view>

#include "battle/GoldManager.h"
#include "battle/IDamageHandler.h"
#include "battle/MonsterController.h"
#include "defences/ProjectileTravel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "platform/visual/Animator.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "services/SFX.h"

namespace lk {

namespace {
constexpr std::string_view kAttackParameter = "Attack";
constexpr std::string_view kUpgradeMarker = "Upgrade Ready";
// Ray casts skip this layer: the range sphere must not catch the player's taps.
constexpr int kIgnoreRaycastLayer = 2;
constexpr float kMarkerAlpha = 0.5f;
// The marker fades out in 1 / kMarkerPulseRate seconds and back in as long.
constexpr float kMarkerPulseRate = 2.0f;
constexpr float kSiegeYawOffset = 90.0f;

// An empty name means the turret has no such effect and stays silent; only a name that finds
// nothing is logged. Both give null, and a null projectile template makes AttackTarget hit
// directly.
GameObject* FindTemplate(const std::string& name, std::string_view what, const Turret& turret) {
    if (name.empty()) return nullptr;
    GameObject* found = Engine::Current().FindTemplate(name);
    if (!found) {
        Debug::LogError("turret '" + turret.name + "': no " + std::string(what) + " template '" +
                        name + "'");
    }
    return found;
}

// Shots and impacts play at the effects volume the player set.
void MatchEffectsVolume(const Ref<GameObject>& effect, float volume) {
    if (!effect) return;
    if (auto* source = effect->GetComponent<AudioSource>()) {
        source->SetVolume(volume);
    } else {
        Debug::Log("No Audio Source");
    }
}
}  // namespace

// The order matters: SetupTurretStats sets the animator's speed, so the animator is looked up
// first, and SetupCollider needs the attackRange that the stats bring.
void TurretController::Start() {
    animator = GetComponentInChildren<Animator>();
    TakeMuzzleFlashes();
    SetupTurretStats();
    SetupCollider();
    SetupUpgradeReady();
}

// The barrels are the effects that are active when the turret is placed; inactive ones are
// other effects (smoke, sparks) that are switched on but never fire.
void TurretController::TakeMuzzleFlashes() {
    muzzleFlashes.clear();
    std::vector<ParticleSystem*> inactive;
    for (ParticleSystem* effect : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (effect->gameObject().activeInHierarchy()) {
            muzzleFlashes.emplace_back(effect);
        } else {
            inactive.push_back(effect);
        }
    }
    // Switched on only after the sorting is done: activating a parent effect inside the first loop
    // could make its children active in the hierarchy, and they would be taken for barrels.
    for (ParticleSystem* effect : inactive) {
        if (!effect->gameObject().activeSelf()) effect->gameObject().SetActive(true);
    }
}

void TurretController::SetupTurretStats() {
    attackSpeed = turret.attackSpeed;
    attackRange = turret.attackRange;
    damagePerAttack = turret.attackDamage;
    if (animator) animator->speed = attackSpeed;
    atkSpeedRate = turret.atkSpeedRate;
    atkRangeRate = turret.atkRangeRate;
    atkDamageRate = turret.atkDamageRate;
    cost = turret.cost;
    targetType = turret.targetType;
    bulletFire = FindTemplate(turret.bulletFire, "projectile", turret);
    impactParticle = FindTemplate(turret.impactParticle, "impact", turret);
    ARC = turret.arc;
    SIEGE = turret.siege;
    TOWER = turret.tower;
    specialPower = turret.specialPower;
    if (SFX::instance && SFX::instance->audioSource) {
        const float volume = SFX::instance->audioSource->volume();
        // The volume goes onto the templates, so the shots copied from them later start with it;
        // it is read once, when this turret is set up.
        MatchEffectsVolume(bulletFire, volume);
        MatchEffectsVolume(impactParticle, volume);
    }
}

// The sphere's radius is in the turret's local units, so the range is divided by the scale: range
// 6 on a turret scaled by 2 gives radius 3. A zero scale skips the division.
float TurretController::RangeRadius() const {
    const float scale = transform().localScale().x;
    return scale != 0.0f ? attackRange / scale : attackRange;
}

void TurretController::SetupCollider() {
    SphereCollider& range = gameObject().AddComponent<SphereCollider>();
    range.isTrigger = true;
    range.radius = RangeRadius();
    rangeCollider = range;
    gameObject().layer = kIgnoreRaycastLayer;
    // Trigger contacts need a body on one side; the turret is moved by nobody.
    Rigidbody& body = gameObject().AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
}

void TurretController::SetupUpgradeReady() {
    GoldManager::upgradeReadyEvent.Add(*this, [this] { ShowUpgradeReadyOrNot(); });
    subscribed_ = true;
    if (Transform* marker = transform().Find(kUpgradeMarker)) {
        upgradeGO = marker->gameObject();
        upgradeGOSpriteRenderer = marker->gameObject().GetComponent<SpriteRenderer>();
    } else {
        Debug::LogWarning("turret '" + turret.name + "' has no child 'Upgrade Ready'");
    }
    // Sets the marker's first state from the gold already held, without waiting for the next gold
    // event.
    ShowUpgradeReadyOrNot();
}

void TurretController::OnDisable() {
    // Makes a repeated call, or one before Start has subscribed, do nothing.
    if (!subscribed_) return;
    GoldManager::upgradeReadyEvent.Remove(*this);
    subscribed_ = false;
}

void TurretController::ShowUpgradeReadyOrNot() {
    const GoldManager* gold = GoldManager::instance.get();
    const int count = gold ? gold->GoldCount() : 0;
    // One affordable stat is enough: with costs 25, 50 and 75, a count of 30 is ready and 20 is
    // not. Without a gold manager the marker stays hidden.
    readyToUpgrade = gold && (count >= SCost || count >= RCost || count >= DCost);
    if (upgradeGO) upgradeGO->SetActive(readyToUpgrade);
}

void TurretController::UpgradeReadyUI() {
    if (!readyToUpgrade) {
        // Only the clock restarts; loop1 and loop2 stay, so the pulse later resumes at the start
        // of the phase it was in.
        if (elapsedTime != 0.0f) elapsedTime = 0.0f;
        return;
    }
    elapsedTime += Time::deltaTime;
    const float t = kMarkerPulseRate * elapsedTime;
    // One phase per frame: the frame that ends a fade starts the other one from its beginning.
    float alpha;
    if (loop1) {
        alpha = Mathf::Lerp(kMarkerAlpha, 0.0f, t);
        // The exact comparison relies on Lerp holding t at 1. At 0.25 s t is 0.5 and alpha 0.25;
        // from 0.5 s on alpha is 0 and the phase flips.
        if (alpha == 0.0f) {
            elapsedTime = 0.0f;
            loop1 = false;
            loop2 = true;
        }
    } else if (loop2) {
        alpha = Mathf::Lerp(0.0f, kMarkerAlpha, t);
        if (alpha == kMarkerAlpha) {
            elapsedTime = 0.0f;
            loop1 = true;
            loop2 = false;
        }
    } else {
        return;
    }
    if (upgradeGOSpriteRenderer) upgradeGOSpriteRenderer->color = Color{1.0f, 1.0f, 1.0f, alpha};
}

void TurretController::Update() {
    UpgradeReadyUI();
    if (placedAt_ < 0.0) placedAt_ = Time::time;
    // Hits are appended in time order, so the expired ones are all at the front and the loop can
    // stop at the first recent one.
    while (!recentHits_.empty() && recentHits_.front().time < Time::time - kRecentSeconds)
        recentHits_.pop_front();
    // A monster leaves every range before it goes, but a target destroyed some other way
    // must not be aimed at.
    std::erase_if(targets, [](const Ref<Transform>& t) { return !t; });
    if (targets.empty()) {
        SetAttacking(false);
        // Time without a target does not count towards an attack: at 2 attacks per second, the
        // first monster to arrive is attacked about 0.5 s later, not at once.
        attackTimer = 0.0f;
        return;
    }
    attackTimer += Time::deltaTime;
    Transform& target = ChooseTarget(targets, priority);
    if (!TOWER) AimAt(target);
    // The speed is read every frame, so an upgrade shortens the current wait too. The zero check
    // avoids a division by zero; such a turret aims but does not attack from here.
    if (attackSpeed > 0.0f && attackTimer >= 1.0f / attackSpeed) AttackTarget(target);
    SetAttacking(true);
}

std::string_view TurretController::Name(Priority value) {
    switch (value) {
        case Priority::LastIn:
            return "Last in";
        case Priority::Strongest:
            return "Strongest";
        case Priority::ClosestToTower:
            return "Closest to tower";
        // Covers FirstIn as well as a value outside the enum.
        default:
            return "First in";
    }
}

Transform& TurretController::ChooseTarget(const std::vector<Ref<Transform>>& targets, Priority by) {
    if (by == Priority::FirstIn) return *targets.front();
    if (by == Priority::LastIn) return *targets.back();
    // Larger is better; the first in wins a tie.
    const auto score = [by](const Transform& t) {
        const auto* monster = t.gameObject().GetComponent<MonsterController>();
        // A target without a MonsterController ranks below any real score, yet is still returned
        // when no other target scores higher.
        if (!monster) return -Mathf::Infinity;
        if (by == Priority::Strongest) return monster->currentHP;
        const Vector3 d = t.position() - monster->capturePoint;
        // Squared ground distance, negated so that nearer scores higher; height is ignored.
        // Offsets of 3 and 4 give -25, which beats -36 for a monster 6 away.
        return -(d.x * d.x + d.z * d.z);
    };
    Transform* best = targets.front().get();
    float bestScore = score(*best);
    for (const Ref<Transform>& t : targets) {
        const float s = score(*t);
        if (s > bestScore) {
            best = t.get();
            bestScore = s;
        }
    }
    return *best;
}

void TurretController::SetAttacking(bool attacking) {
    // The animator is compared as well as the answer, so the first call and a replaced animator
    // both get through.
    if (toldAnimator_ && toldAnimator_ == animator.get() && toldAttacking_ == attacking) return;
    if (!animator || !animator->HasParameter(kAttackParameter)) return;
    if (animator->GetBool(kAttackParameter) != attacking) {
        animator->SetBool(kAttackParameter, attacking);
    }
    // Remembered only once the parameter was found, so an animator without it is asked again on
    // the next call.
    toldAnimator_ = animator.get();
    toldAttacking_ = attacking;
}

// Only the yaw (and roll) of the aim is kept: turrets never tilt towards a target.
void TurretController::AimAt(const Transform& target) {
    transform().LookAt(target);
    const Vector3 aim = transform().localEulerAngles();
    // The siege offset is added to the freshly computed yaw, so it does not build up over frames:
    // an aim of 30 degrees becomes 120 each time.
    const float yaw = aim.y + (SIEGE ? kSiegeYawOffset : 0.0f);
    transform().SetLocalEulerAngles({0.0f, yaw, aim.z});
}

void TurretController::AttackTarget(Transform& target) {
    // Reset to zero instead of reduced by the interval, so a long frame leads to one attack, not
    // several.
    attackTimer = 0.0f;
    if (!muzzleFlashes.empty() && bulletFire) {
        FireBarrels(target.gameObject());
    } else {
        HitDirectly(target.gameObject());
    }
}

// The barrels fire one after the other, spread evenly over one second.
void TurretController::FireBarrels(GameObject& target) {
    const auto n = static_cast<float>(muzzleFlashes.size());
    for (std::size_t i = 0; i < muzzleFlashes.size(); ++i) {
        ParticleSystem* flash = muzzleFlashes[i].get();
        if (!flash) continue;
        flash->Play();
        const Transform& muzzle = flash->transform();
        GameObject& shot = Instantiate(*bulletFire, muzzle.position(), muzzle.rotation());
        auto& travel = shot.AddComponent<ProjectileTravel>();
        travel.ARC = ARC;
        travel.target = target;
        travel.damagePerAttack = damagePerAttack;
        // With 4 barrels the delays are 0, 0.25, 0.5 and 0.75 s. A barrel whose effect is gone is
        // skipped but still counts in n, so the others keep their times. Each shot carries the
        // full damagePerAttack.
        travel.delayTimer = static_cast<float>(i) / n;
        travel.impactParticle = impactParticle;
        travel.specialPower = specialPower;
        travel.source = *this;
    }
}

// Counts what the monster lost, not what was asked: a hit of 10 that takes 40 hit points down to
// 34 adds 6. A target with a handler but no MonsterController is hit without being counted.
void TurretController::DealDamage(GameObject& target, float amount) {
    auto* handler = target.GetComponent<IDamageHandler>();
    if (!handler) return;
    const auto* monster = target.GetComponent<MonsterController>();
    const float before = monster ? monster->currentHP : 0.0f;
    handler->DamageCheck(amount);
    if (!monster) return;
    const float taken = before - monster->currentHP;
    if (taken <= 0.0f) return;
    damageDealt += taken;
    // Only the hit that crosses zero is a kill, so hitting a monster already at zero adds none.
    if (before > 0.0f && monster->currentHP <= 0.0f) ++kills;
    recentHits_.push_back({Time::time, taken});
}

float TurretController::RecentDamagePerSecond() const {
    const double now = Time::time;
    float sum = 0.0f;
    for (const Hit& hit : recentHits_) {
        if (hit.time >= now - kRecentSeconds) sum += hit.damage;
    }
    const double since = placedAt_ >= 0.0 ? now - placedAt_ : kRecentSeconds;
    // At least one second is assumed, so early hits do not inflate the rate: 60 damage in the
    // first 0.5 s reads as 60, not 120. After 3 s the same damage reads as 20.
    const double span = std::clamp(since, 1.0, static_cast<double>(kRecentSeconds));
    return static_cast<float>(sum / span);
}

void TurretController::HitDirectly(GameObject& target) {
    DealDamage(target, damagePerAttack);
    // Without a power no random number is drawn. The damage has already landed, so the power comes
    // on top of it.
    if (specialPower == -1) return;
    if (Random::value() < kSpecialPowerChance) ApplySpecialPower(target);
}

void TurretController::ApplySpecialPower(GameObject& target) const {
    auto* monster = target.GetComponent<MonsterController>();
    if (!monster) return;
    switch (specialPower) {
        case 0:
            monster->ApplyPoisonDoT();
            break;
        case 1:
            monster->TemporarySpeedReduction();
            break;
        case 2:
            monster->InstantDeath();
            break;
        default:
            break;
    }
}

void TurretController::LevelUp(int type) {
    switch (type) {
        case kSpeed:
            attackSpeed += atkSpeedRate;
            if (animator) animator->speed = attackSpeed;
            SCost += kUpgradeStep;
            break;
        case kRange:
            attackRange += atkRangeRate;
            // Resizes the live trigger sphere, because changing attackRange alone would not alter
            // which monsters are detected.
            if (rangeCollider) rangeCollider->radius = RangeRadius();
            RCost += kUpgradeStep;
            break;
        case kDamage:
            damagePerAttack += atkDamageRate;
            DCost += kUpgradeStep;
            break;
        default:
            break;
    }
}

bool TurretController::Counts(const Collider& other) const {
    if (targetType == Turret::TargetType::Both) {
        return other.CompareTag(Turret::Name(Turret::TargetType::Ground)) ||
               other.CompareTag(Turret::Name(Turret::TargetType::Air));
    }
    return other.CompareTag(Turret::Name(targetType));
}

// The detection collider is a child of its monster: the monster is what the turret aims at.
void TurretController::OnTriggerEnter(Collider& other) {
    if (!Counts(other)) return;
    // Appending keeps arrival order, which FirstIn, LastIn and the tie rule depend on. A collider
    // without a parent is ignored.
    if (Transform* monster = other.transform().parent()) targets.emplace_back(monster);
}

void TurretController::OnTriggerExit(Collider& other) {
    if (!Counts(other)) return;
    Transform* monster = other.transform().parent();
    if (!monster) return;
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [monster](const Ref<Transform>& t) { return t == monster; });
    // Removes one entry for one exit, matching the one added on entry, and erase keeps the rest in
    // order. A target Update has already dropped is simply not found.
    if (at != targets.end()) targets.erase(at);
}

}  // namespace lk
