#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class SphereCollider;
class Transform;

// The hero's auto-attack, on a child of the hero that carries the range trigger. While the hero
// stands still with a monster of its gun's kind in range it faces the first one and fires at
// the gun's rate; walking drops the engagement.
class PlayerAttack : public Behaviour<PlayerAttack> {
  public:
    // 0..2 are the workshop guns, 3 the basic weapon carried while none is equipped; every
    // per-gun array is indexed by it.
    static constexpr int kBasicGun = 3;
    static constexpr int kGunCount = 4;
    // The animator's attack clip runs at this many shots per second at speed 1.
    static constexpr float kAnimationShotsPerSecond = 5.0f;

    // Per gun: the gun model (a part of the hero); its tag ("Ground" or "Air") names the
    // detection colliders the gun can hit.
    std::vector<Ref<GameObject>> guns;
    // Per gun; an empty entry makes that gun strike at once, without a projectile.
    std::vector<Ref<ParticleSystem>> muzzleFlashes;
    Ref<GameObject> bulletFire;      // projectile template of every gun
    Ref<GameObject> impactParticle;  // impact template handed to each projectile
    int selectedGunIndex = kBasicGun;
    std::vector<float> attackSpeeds;      // shots per second
    std::vector<float> attackRanges;      // radius of the range trigger
    std::vector<float> damagePerAttacks;  // damage per shot
    Ref<SphereCollider> rangeCollider;
    Ref<Animator> animator;
    std::vector<Ref<Transform>> targets;  // monsters in range, in order of entering
    Ref<Transform> player;
    float attackTimer = 0.0f;
    float extraRot = 53.43f;  // the model's aim is this far off its forward axis

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Applies the carried gun's range and rate.
    void SetupStats();
    void AttackTarget(Transform& target);

  private:
    // Whether every per-gun value of the carried gun is there.
    bool GunUsable() const;
    bool CanHit(const Collider& other) const;
    void Disengage();
    void ShowGun(bool shown);
    void FaceTarget(const Transform& target);
    void HoldHeading() const;
    bool Moving() const;
    bool Attacking() const;
    void SetAttacking(bool attacking);

    bool gunUsable_ = false;
};

}  // namespace lk
