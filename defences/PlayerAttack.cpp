/*
 * Makes the hero's carried gun fire at monsters that enter a trigger sphere. Start settles the gun
 * index, checks once that the gun has all its values, and sizes the sphere. The trigger callbacks
 * then keep `targets` in order of entry, and each Update turns the hero toward the front entry and
 * fires when the timer has run a full interval. Walking or an empty list disengages: gun hidden,
 * timer back to zero. The attack and move states are read from the animator's parameters, not from
 * fields here.
 */
#include "defences/PlayerAttack.h"

#include <algorithm>
#include <string>

#include "battle/IDamageHandler.h"
#include "defences/ProjectileTravel.h"
#include "meta/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/log/Debug.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "platform/visual/Animator.h"
#include "platform/visual/ParticleSystem.h"

namespace lk {

namespace {
constexpr std::string_view kMoveParameter = "Move";
constexpr std::string_view kAttackParameter = "Attack";
constexpr std::string_view kAttackSpeedParameter = "AttackSpeed";

// Null for an index outside the list, so a per-gun list shorter than the gun count counts as
// having no entry.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

float Entry(const std::vector<float>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0.0f;
}
}  // namespace

void PlayerAttack::Start() {
    selectedGunIndex = MainMenu::SELECTED_GUN_INDEX;
    if (selectedGunIndex < 0 || selectedGunIndex >= kGunCount) {
        // A carried gun that does not exist would index past the per-gun values.
        Debug::LogError("PlayerAttack: gun index " + std::to_string(selectedGunIndex) +
                        " does not exist; the hero carries its basic weapon");
        selectedGunIndex = kBasicGun;
    }
    // Aiming turns this parent transform, not the object that carries the component.
    player = transform().parent();
    // Must come before SetupStats and the contact replay below, as both depend on `gunUsable_`.
    gunUsable_ = GunUsable();
    ShowGun(false);
    SetupStats();
    // Monsters already in range when the hero appears were reported before this ran.
    if (rangeCollider && Engine::HasCurrent()) {
        for (Collider* other :
             Engine::Current().GetSystem<PhysicsWorld>().ContactsOf(*rangeCollider)) {
            // The usual callback filters by tag and drops duplicates, so a monster reported twice
            // is listed once.
            OnTriggerEnter(*other);
        }
    }
}

// The sizes are tested before any indexing: gun 3 needs at least four entries in each value list.
// The rate must be above 0 because Update divides by it.
bool PlayerAttack::GunUsable() const {
    const auto size = static_cast<std::size_t>(selectedGunIndex) + 1;
    const bool usable = attackSpeeds.size() >= size && attackRanges.size() >= size &&
                        damagePerAttacks.size() >= size && Entry(guns, selectedGunIndex) &&
                        attackSpeeds[selectedGunIndex] > 0.0f;
    if (!usable) {
        Debug::LogError("PlayerAttack: gun " + std::to_string(selectedGunIndex) +
                        " lacks its model, a positive rate, its range or its damage; the hero "
                        "does not fire");
    }
    return usable;
}

void PlayerAttack::SetupStats() {
    rangeCollider = GetComponent<SphereCollider>();
    animator = GetComponentInParent<Animator>();
    if (!gunUsable_) return;
    if (rangeCollider) rangeCollider->radius = attackRanges[selectedGunIndex];
    if (animator) {
        // Playback scales with the rate: a gun firing at exactly kAnimationShotsPerSecond gives 1,
        // one twice as fast gives 2.
        animator->SetFloat(kAttackSpeedParameter,
                           attackSpeeds[selectedGunIndex] / kAnimationShotsPerSecond);
    }
}

// The gun object's own tag names the monsters it can hit, compared with the collider's tag.
bool PlayerAttack::CanHit(const Collider& other) const {
    const GameObject* gun = Entry(guns, selectedGunIndex);
    return gunUsable_ && gun && other.CompareTag(gun->tag);
}

void PlayerAttack::OnTriggerEnter(Collider& other) {
    if (!CanHit(other)) return;
    // Targets are kept as the collider's parent transform, and OnTriggerExit must look up the same
    // one.
    Transform* monster = other.transform().parent();
    if (!monster) return;
    const bool known = std::any_of(targets.begin(), targets.end(),
                                   [monster](const Ref<Transform>& t) { return t == monster; });
    if (!known) targets.emplace_back(monster);
}

void PlayerAttack::OnTriggerExit(Collider& other) {
    if (!CanHit(other)) return;
    const Transform* monster = other.transform().parent();
    std::erase_if(targets, [monster](const Ref<Transform>& t) { return t.get() == monster; });
}

void PlayerAttack::Update() {
    // A monster removed without leaving the range must not be aimed at.
    std::erase_if(targets, [](const Ref<Transform>& t) { return !t; });
    if (!gunUsable_) return;
    if (targets.empty() || Moving()) {
        Disengage();
        return;
    }
    ShowGun(true);
    attackTimer += Time::deltaTime;
    // New monsters are appended, so the front is the one listed longest; the hero stays on it
    // until it leaves or is removed.
    const Ref<Transform> first = targets.front();
    FaceTarget(*first);
    // At a rate of 2 the interval is 0.5 s; with frames of 0.2 s the timer reads 0.2, 0.4, 0.6 and
    // the shot falls on the third frame.
    if (attackTimer >= 1.0f / attackSpeeds[selectedGunIndex]) AttackTarget(*first);
    if (!Attacking()) SetAttacking(true);
}

void PlayerAttack::Disengage() {
    if (Attacking()) SetAttacking(false);
    ShowGun(false);
    // Time gathered toward a shot is lost, so each new engagement waits a full interval before
    // firing.
    attackTimer = 0.0f;
}

void PlayerAttack::FaceTarget(const Transform& target) {
    if (!player) return;
    player->LookAt(target.position());
    const Vector3 turned = player->localEulerAngles();
    // `extraRot` is added to the yaw LookAt produced: 30 degrees with an `extraRot` of 10 ends at
    // 40.
    player->SetLocalEulerAngles({turned.x, turned.y + extraRot, turned.z});
    HoldHeading();
}

// Dereferences `player` unchecked; FaceTarget has already tested it.
void PlayerAttack::HoldHeading() const {
    // A standing agent writes its crowd heading back over the hero's rotation every frame, so
    // the crowd has to learn the new heading too.
    auto* agent = player->GetComponent<NavMeshAgent>();
    if (!agent || !agent->updateRotation) return;
    agent->SetHeading(player->eulerAngles().y);
}

void PlayerAttack::AttackTarget(Transform& target) {
    attackTimer = 0.0f;
    const float damage = Entry(damagePerAttacks, selectedGunIndex);
    ParticleSystem* flash = Entry(muzzleFlashes, selectedGunIndex);
    // With both a flash and a projectile template, the damage travels with the shot; lacking
    // either, it is dealt at once below.
    if (flash && bulletFire) {
        flash->Play();
        GameObject& shot =
            Instantiate(*bulletFire, flash->transform().position(), flash->transform().rotation());
        auto& travel = shot.AddComponent<ProjectileTravel>();
        travel.WEAPON_BULLET = true;
        travel.ARC = false;
        travel.specialPower = -1;
        travel.delayTimer = 0.0f;
        travel.target = &target.gameObject();
        travel.damagePerAttack = damage;
        travel.impactParticle = impactParticle;
        return;
    }
    if (auto* handler = target.gameObject().GetComponent<IDamageHandler>()) {
        handler->DamageCheck(damage);
    }
}

void PlayerAttack::ShowGun(bool shown) {
    // Acts only on a change, so Update can call it every frame.
    if (GameObject* gun = Entry(guns, selectedGunIndex); gun && gun->activeSelf() != shown) {
        gun->SetActive(shown);
    }
}

// Without an animator the hero counts as standing, so walking does not stop its fire.
bool PlayerAttack::Moving() const {
    return animator && animator->GetBool(kMoveParameter);
}

bool PlayerAttack::Attacking() const {
    return animator && animator->GetBool(kAttackParameter);
}

void PlayerAttack::SetAttacking(bool attacking) {
    if (animator) animator->SetBool(kAttackParameter, attacking);
}

}  // namespace lk
