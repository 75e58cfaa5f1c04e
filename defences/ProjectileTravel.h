#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace lk {

class TurretController;

class ParticleSystem;

// The flight of one shot from muzzle to target and its impact. The shooter (a turret's barrel
// or the hero's gun) copies a projectile template, adds this component and sets WEAPON_BULLET,
// ARC, target, damagePerAttack, delayTimer, impactParticle and specialPower before it first
// runs. The aim point is fixed at launch: the shot does not follow its target, and the impact
// hurts the target wherever it is by then.
class ProjectileTravel : public Behaviour<ProjectileTravel> {
  public:
    static constexpr float kSpecialPowerChance = 0.33f;
    // A straight shot aims this far above the target's feet.
    static constexpr float kStraightAimHeight = 2.0f;
    // A straight shot closer than this to its aim point has arrived.
    static constexpr float kArrivalDistance = 0.1f;

    bool WEAPON_BULLET = false;  // fired by the hero
    bool ARC = false;
    Vector3 startPoint;
    Vector3 midPoint;
    Vector3 targetPoint;
    float arcSpeed = 0.5f;      // arc progress per second: an arc flight lasts 2 s
    float nonArcSpeed = 30.0f;  // units per second
    float time = 0.0f;          // arc progress, 0 to 1
    Ref<GameObject> target;
    Ref<TurretController> source;  // the turret that fired it, which counts its damage
    float damagePerAttack = 0.0f;
    Ref<GameObject> impactParticle;
    Ref<ParticleSystem> myParticle;
    float delayTimer = 0.0f;
    int specialPower = -1;  // -1 none, 0 poison, 1 slow, 2 instant death

    // The impact: damage and special power on the target if it still exists, the impact effect
    // at the aim point, and the shot removed. Runs once.
    void DamageAndDestroy();

    void Start() override;
    void Update() override;

  private:
    void FlyArc();
    void FlyStraight();
    void ApplySpecialPower(GameObject& hit) const;
    void PlayImpact() const;

    bool impacted_ = false;
};

}  // namespace lk
