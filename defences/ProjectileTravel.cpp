/*
 * Carries a shot along a path settled once, in Start, and ends it with a single impact. Update
 * waits out the launch delay, then advances the shot by FlyArc or FlyStraight; both finish in
 * DamageAndDestroy, which deals the damage, rolls for the special power and leaves the effect
 * behind. The shooter's fields must be filled in before Start reads them.
 */
#include "defences/ProjectileTravel.h"

#include "battle/IDamageHandler.h"
#include "battle/MonsterController.h"
#include "defences/TurretController.h"
#include "meta/MainMenu.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "platform/visual/ParticleSystem.h"

namespace lk {

namespace {
// The hero's guns 1 and 2 shoot faster than the rest.
float HeroShotSpeed(int gun, float otherwise) {
    if (gun == 2) return 60.0f;
    if (gun == 1) return 45.0f;
    return otherwise;
}
}  // namespace

void ProjectileTravel::Start() {
    if (WEAPON_BULLET) nonArcSpeed = HeroShotSpeed(MainMenu::SELECTED_GUN_INDEX, nonArcSpeed);
    myParticle = GetComponentInChildren<ParticleSystem>();
    if (myParticle) myParticle->Stop(true);
    startPoint = transform().position();
    // A target gone before the shot left lands the shot where it stands.
    targetPoint = target ? target->transform().position() : startPoint;
    if (!ARC) targetPoint.y += kStraightAimHeight;
    const float distance = Vector3::Distance(startPoint, targetPoint);
    // The arc's control point lies above the middle by half the distance. For a level shot over 20
    // units that is 10, and the curve itself peaks at half of it, 5 units up.
    midPoint =
        Vector3::LerpUnclamped(startPoint, targetPoint, 0.5f) + Vector3::up() * (distance * 0.5f);
}

void ProjectileTravel::Update() {
    if (impacted_) return;
    delayTimer -= Time::deltaTime;
    if (delayTimer > 0.0f) return;
    if (myParticle && myParticle->isStopped()) myParticle->Play();
    if (ARC) {
        FlyArc();
    } else {
        FlyStraight();
    }
}

void ProjectileTravel::FlyArc() {
    time += Time::deltaTime * arcSpeed;
    const Vector3 rise = Vector3::Lerp(startPoint, midPoint, time);
    const Vector3 fall = Vector3::Lerp(midPoint, targetPoint, time);
    transform().SetPosition(Vector3::Lerp(rise, fall, time));
    if (time >= 1.0f) DamageAndDestroy();
}

void ProjectileTravel::FlyStraight() {
    const Vector3 at = transform().position();
    if (Vector3::Distance(at, targetPoint) > kArrivalDistance) {
        // At 60 units per second and 60 frames per second a step is 1 unit, far more than
        // kArrivalDistance, so the move has to stop at the aim point. The impact follows on the
        // next Update.
        transform().SetPosition(
            Vector3::MoveTowards(at, targetPoint, Time::deltaTime * nonArcSpeed));
    } else {
        DamageAndDestroy();
    }
}

void ProjectileTravel::DamageAndDestroy() {
    if (impacted_) return;
    // Set before any damage is dealt, so that nothing the damage sets off can run the impact
    // twice.
    impacted_ = true;
    if (target) {
        if (auto* handler = target->GetComponent<IDamageHandler>()) {
            if (source) {
                source->DealDamage(*target, damagePerAttack);
            } else {
                handler->DamageCheck(damagePerAttack);
            }
            if (specialPower != -1) ApplySpecialPower(*target);
        }
    }
    PlayImpact();
    Destroy(gameObject());
}

// Poison and slow take one draw; instant death needs a second draw to succeed as well.
void ProjectileTravel::ApplySpecialPower(GameObject& hit) const {
    if (Random::value() > kSpecialPowerChance) return;
    auto* monster = hit.GetComponent<MonsterController>();
    switch (specialPower) {
        case 0:
            if (monster) monster->ApplyPoisonDoT();
            break;
        case 1:
            if (monster) monster->TemporarySpeedReduction();
            break;
        case 2:
            // Both draws succeed in about 0.33 * 0.33, or 11 percent, of hits.
            if (Random::value() <= kSpecialPowerChance && monster) monster->InstantDeath();
            break;
        default:
            break;
    }
}

void ProjectileTravel::PlayImpact() const {
    if (!impactParticle) return;
    GameObject& impact = Instantiate(*impactParticle, targetPoint, Quaternion::identity());
    const auto* effect = impact.GetComponentInChildren<ParticleSystem>();
    // The effect lives for one duration; a template without particles gets no time at all.
    Destroy(impact, effect ? effect->duration : 0.0f);
}

}  // namespace lk
