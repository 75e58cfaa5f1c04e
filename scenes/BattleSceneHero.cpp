// The hero: its model and guns, its walking agent on the hero's surface, its touch control and
// its auto-attack on a child that carries the range trigger. Built on the generator's inactive
// player object; the intro puts it on the map and wakes it.
#include <memory>
#include <string>

#include "battle/BattlePalette.h"
#include "battle/HealthBar.h"
#include "defences/PlayerAttack.h"
#include "defences/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ModelBuilder.h"
#include "scenes/TileTemplates.h"

namespace lk {

namespace {

// Fixed here, while the agent's speed and stopping distance come from the content.
constexpr float kHeroAcceleration = 60.0f;

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

// Built on the first call and shared by later ones. The pointer is to const, so one user cannot
// alter the animations for another.
std::shared_ptr<const AnimatorController> HeroAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Move", Type::Bool, 0.0f},
                         {"Attack", Type::Bool, 0.0f},
                         {"AttackSpeed", Type::Float, 0.0f}};
        c->states = {{"Idle", "HeroIdle", true, 1.0f},
                     {"Move", "HeroMove", true, 1.0f},
                     {"Attack", "HeroAttack", true, 1.0f}};
        // Apart from the first entry, which names no source state, the paths run through Idle. A
        // hero that stops moving with Attack still set goes from Move to Idle and from there to
        // Attack.
        c->transitions = {{"", "Move", {{"Move", Mode::If, 0.0f}}},
                          {"Move", "Idle", {{"Move", Mode::IfNot, 0.0f}}},
                          {"Idle", "Attack", {{"Attack", Mode::If, 0.0f}}},
                          {"Attack", "Idle", {{"Attack", Mode::IfNot, 0.0f}}}};
        return c;
    }();
    return controller;
}

void AddBody(GameObject& hero, const BattleSceneContent& content) {
    // The scale sits on the hero itself, so the bar, the guns and the range trigger parented to it
    // are scaled as well.
    hero.transform().SetLocalScale(Vector3::one() * content.looks.hero.look.scale);
    ModelBuilder::AddLook(hero, content.looks.hero.look);
    hero.AddComponent<Animator>().SetController(HeroAnimations());
    // A body of its own, so that its range trigger hears monsters come and go.
    auto& body = hero.AddComponent<Rigidbody>();
    // A kinematic body without gravity is not pushed about by physics, which leaves the walking to
    // the navigation agent.
    body.isKinematic = true;
    body.useGravity = false;
    auto& agent = hero.AddComponent<NavMeshAgent>();
    agent.agentTypeID = TileTemplates::kHeroAgentType;
    agent.speed = content.hero.agentSpeed;
    agent.stoppingDistance = content.hero.stoppingDistance;
    agent.acceleration = kHeroAcceleration;
    GameObject& bar = GameObject::Create("HealthBar", &hero.transform());
    // Local units: a look whose top is at 2.0 puts the bar at 2.6, before the hero's scale is
    // applied.
    bar.transform().SetLocalPosition(
        {0.0f, ModelBuilder::Top(content.looks.hero.look) + 0.6f, 0.0f});
    auto& fill = GameObject::Create("Health", &bar.transform()).AddComponent<SpriteRenderer>();
    fill.sprite = "HealthFill";
    fill.color = Color{0.2f, 0.6f, 1.0f, 1.0f};
    fill.size = {2.0f, 0.25f};
    auto& hide = bar.AddComponent<HealthBar>();
    hide.setTimer = hide.timer = content.battle.healthBarSeconds;
    const BattlePalette palette = BattleSceneParts::Palette();
    HealthBar::Paint(bar, palette.heroFill, palette.healthBack);
}

void AddWeapon(GameObject& hero, const BattleSceneContent& content) {
    // Range spheres must not catch taps meant for the ground.
    GameObject& attackObject = GameObject::Create("Attack", &hero.transform());
    attackObject.layer = LayerMask::kIgnoreRaycast;
    auto& range = attackObject.AddComponent<SphereCollider>();
    // A trigger reports overlaps and blocks nothing.
    range.isTrigger = true;
    auto& attack = attackObject.AddComponent<PlayerAttack>();
    const Engine& engine = Engine::Current();
    // Both effects are looked up by name among the engine's templates, so they must be registered
    // there before the hero is built.
    attack.bulletFire = engine.FindTemplate(BattleSceneParts::kHeroShot);
    attack.impactParticle = engine.FindTemplate(BattleSceneParts::kHeroImpact);
    // Each pass adds one entry to guns, muzzleFlashes, attackSpeeds, attackRanges and
    // damagePerAttacks, so index g means the same gun in all five. Leaving an entry out of one
    // list would pair later guns with the wrong values.
    for (std::size_t g = 0; g < HeroContent::kGunCount; ++g) {
        const HeroContent::Gun& gun = content.hero.guns[g];
        GameObject& model = GameObject::Create("Gun" + std::to_string(g), &hero.transform());
        model.tag = gun.targetTag;
        ModelBuilder::AddPart(model, content.looks.hero.guns[g], 0);
        // Every gun starts hidden; none is picked here.
        model.SetActive(false);
        attack.guns.emplace_back(model);
        // Stays empty for a gun without a muzzle flash, and is still added below to hold that
        // gun's place in the list.
        Ref<ParticleSystem> flash;
        if (gun.muzzleFlash) {
            // A child of the gun model, so it moves with the gun and is hidden with it.
            GameObject& muzzle = GameObject::Create("Muzzle", &model.transform());
            muzzle.transform().SetLocalPosition(content.looks.hero.muzzle);
            auto& effect = muzzle.AddComponent<ParticleSystem>();
            // One burst with no looping and no steady emission, so each Play gives a single flash.
            // Duration and particle lifetime share one value.
            effect.looping = false;
            effect.playOnAwake = false;
            effect.duration = content.looks.effects.muzzleFlashSeconds;
            effect.startLifetime = content.looks.effects.muzzleFlashSeconds;
            effect.burstCount = 6;
            effect.emissionRate = 0.0f;
            flash = effect;
        }
        attack.muzzleFlashes.push_back(flash);
        attack.attackSpeeds.push_back(gun.attackSpeed);
        attack.attackRanges.push_back(gun.attackRange);
        attack.damagePerAttacks.push_back(gun.damagePerAttack);
    }
}

}  // namespace

// Fits out the object it is given and leaves its active state alone. The HUD has to be built
// first, because the controller takes over its cross mark.
void BattleSceneParts::BuildHero(GameObject& player, const BattleHud& hud,
                                 const BattleSceneContent& content) {
    AddBody(player, content);
    auto& control = player.AddComponent<PlayerController>();
    control.hitPoints = content.hero.hitPoints;
    control.CROSS = hud.cross;
    AddWeapon(player, content);
}

}  // namespace lk
