// Every template a battle copies: monsters, turrets, their shots and impacts, the status effects
// and the defended tower. Each is made once per program run and found by name afterwards.
#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattlePalette.h"
#include "battle/HealthBar.h"
#include "battle/Tower.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/visual/AnimationClipTable.h"
#include "platform/visual/Animator.h"
#include "platform/visual/AnimatorController.h"
#include "platform/visual/MeshShape.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ModelBuilder.h"
#include "scenes/MonsterAnimations.h"

namespace lk {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

// The mark over a turret that can be upgraded, in world units before the turret's scale.
constexpr float kUpgradeMarkSize = 1.6f;

// Idles, and fires while "Attack" is set; the turret sets the playback speed to its rate.
std::shared_ptr<const AnimatorController> TurretAnimations() {
    // Built on the first call and shared by every turret template after that. It is const because
    // a change would reach all of them.
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Attack", Type::Bool, 0.0f}};
        c->states = {{"Idle", "TurretIdle", true, 1.0f}, {"Attack", "TurretAttack", true, 1.0f}};
        // The two transitions test the same flag in opposite ways: Attack set leads from Idle to
        // Attack, Attack cleared leads back. Both states loop, so a turret stays in either for as
        // long as the flag does not change.
        c->transitions = {{"Idle", "Attack", {{"Attack", Mode::If, 0.0f}}},
                          {"Attack", "Idle", {{"Attack", Mode::IfNot, 0.0f}}}};
        return c;
    }();
    return controller;
}

// Returns null when no template has this name. The builders below rely on it to make each template
// only once.
GameObject* Existing(const std::string& name) {
    return Engine::Current().FindTemplate(name);
}

// A bar over the model: "HealthBar" with the fill "Health" and, for monsters, the status icon
// and the auto-hide after the content's delay.
void AddHealthBar(GameObject& object, float height, bool statusIcon, float hideSeconds = 0.0f) {
    // The name is looked up again by the painting step in BuildTemplates, so the two must match.
    // As a child of the model the bar is scaled with it, and the height is in the model's unscaled
    // units.
    GameObject& bar = GameObject::Create("HealthBar", &object.transform());
    bar.transform().SetLocalPosition({0.0f, height, 0.0f});
    // Zero, the default, adds no HealthBar component and so no auto-hide; the tower uses this.
    if (hideSeconds > 0.0f) {
        auto& hide = bar.AddComponent<HealthBar>();
        // Both the reset value and the running timer are set, so the first countdown has the full
        // length too.
        hide.setTimer = hide.timer = hideSeconds;
    }
    GameObject& fill = GameObject::Create("Health", &bar.transform());
    auto& fillSprite = fill.AddComponent<SpriteRenderer>();
    fillSprite.sprite = "HealthFill";
    fillSprite.color = Color{0.2f, 0.85f, 0.2f, 1.0f};
    fillSprite.size = {2.0f, 0.25f};
    // Everything below belongs to the status icon; parts meant for every bar go above this line.
    if (!statusIcon) return;
    GameObject& icon = GameObject::Create("Status Effect", &bar.transform());
    icon.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    icon.AddComponent<SpriteRenderer>().size = {0.6f, 0.6f};
    // The icon has no sprite yet and stays hidden until a status gives it one.
    icon.SetActive(false);
}

// The base for all effects here: one burst, no steady emission, fading to the same colour at zero
// alpha. The reference is returned so that callers can turn it into a looping or trailing effect.
ParticleSystem& AddBurst(GameObject& object, Color32 colour, float seconds, int count) {
    auto& effect = object.AddComponent<ParticleSystem>();
    effect.looping = false;
    effect.duration = seconds;
    effect.burstCount = count;
    effect.emissionRate = 0.0f;
    effect.startLifetime = seconds;
    effect.startSpeed = {1.0f, 3.0f};
    effect.startSize = {0.1f, 0.3f};
    const Color c = ModelBuilder::ColourOf(colour);
    effect.startColor = c;
    effect.endColor = Color{c.r, c.g, c.b, 0.0f};
    return effect;
}

// A template found by name is kept as it was first made, so a different look or bar delay passed
// in later in the same run does not change it.
void BuildMonster(const MonsterKind& kind, float healthBarSeconds) {
    const Monster& record = *kind.monster;
    if (Existing(record.templateObject)) return;
    GameObject& object = Engine::Current().CreateTemplate(record.templateObject);
    object.transform().SetLocalScale(Vector3::one() * kind.look.scale);
    ModelBuilder::AddLook(object, kind.look);
    object.AddComponent<Animator>().SetController(MonsterAnimations());
    // The 0.6 is added before the template's scale applies: with a top of 2 and a scale of 1.5 the
    // bar sits at 2.6 locally, which is 3.9 in the world.
    AddHealthBar(object, ModelBuilder::Top(kind.look) + 0.6f, true, healthBarSeconds);
}

void BuildStatusEffect(const char* name, Color32 colour, float seconds, bool looping) {
    if (Existing(name)) return;
    GameObject& object = Engine::Current().CreateTemplate(name);
    ParticleSystem& effect = AddBurst(object, colour, seconds, 12);
    // Overrides the one-shot defaults of AddBurst. A looping status emits 8 particles a second
    // besides its burst of 12; a one-shot status has the burst alone.
    effect.looping = looping;
    effect.emissionRate = looping ? 8.0f : 0.0f;
}

// The projectile: its look, a trail and the shot's sound.
void BuildShot(const std::string& name, const ModelLook::Part& look, Color32 trail) {
    // An empty name means the unit has no projectile. Turrets that name the same one share the
    // template, with the look of whichever was built first.
    if (name.empty() || Existing(name)) return;
    GameObject& object = Engine::Current().CreateTemplate(name);
    ModelBuilder::AddPart(object, look, 0);
    // A trail rather than a burst: a count of 0, then 20 particles a second that live 0.2 seconds,
    // so about four are alive at a time.
    ParticleSystem& effect = AddBurst(object, trail, 0.2f, 0);
    effect.looping = true;
    effect.emissionRate = 20.0f;
    auto& sound = object.AddComponent<AudioSource>();
    sound.clip = {"Shot", 0.2f};
}

// Follows the same rule for empty and repeated names as BuildShot. The sound is given the same
// length as the particles.
void BuildImpact(const std::string& name, Color32 colour, float seconds) {
    if (name.empty() || Existing(name)) return;
    GameObject& object = Engine::Current().CreateTemplate(name);
    AddBurst(object, colour, seconds, 16);
    object.AddComponent<AudioSource>().clip = {"Impact", seconds};
}

void BuildTurret(const TurretKind& kind, const LookContent::Effects& effects) {
    const Turret& record = *kind.turret;
    // Leaving here also skips the shot and the impact, which were made along with the turret the
    // first time.
    if (Existing(record.templateObject)) return;
    GameObject& object = Engine::Current().CreateTemplate(record.templateObject);
    // The scale is on the root, so the model, barrels and upgrade mark below are all placed in
    // unscaled units and grow with it.
    object.transform().SetLocalScale(Vector3::one() * kind.look.scale);
    // The model carries the tap collider: the turret's own object moves to the layer taps skip.
    GameObject& model = GameObject::Create("Model", &object.transform());
    model.tag = "Turret";
    // Its own layer, which meets nothing: a turret turning to aim moves this box every frame.
    model.layer = BattleSceneParts::kTurretModelLayer;
    ModelBuilder::AddLook(model, kind.look);
    // Bounds and collider are both in the model's own space. The model sits unmoved under the
    // root, so the same numbers also serve for the upgrade mark's height.
    const ModelBuilder::Bounds bounds = ModelBuilder::BoundsOf(kind.look);
    auto& collider = model.AddComponent<BoxCollider>();
    collider.center = bounds.centre;
    collider.size = bounds.size;
    // Barrels are named from zero in the order of the content's muzzles: Barrel0, Barrel1 and so
    // on. An empty list makes none.
    int index = 0;
    for (const Vector3 muzzle : kind.barrels) {
        GameObject& barrel =
            GameObject::Create("Barrel" + std::to_string(index++), &object.transform());
        barrel.transform().SetLocalPosition(muzzle);
        ParticleSystem& flash = AddBurst(barrel, kind.bullet.color, effects.muzzleFlashSeconds, 6);
        // Otherwise every turret would flash at all its barrels the moment it is placed.
        flash.playOnAwake = false;
    }
    GameObject& marker = GameObject::Create("Upgrade Ready", &object.transform());
    // One unit above the top of the box: with a centre at 1 and a height of 2 the mark is at 1 + 1
    // + 1 = 3 before scaling.
    marker.transform().SetLocalPosition(
        {0.0f, bounds.centre.y + bounds.size.y * 0.5f + 1.0f, 0.0f});
    auto& mark = marker.AddComponent<SpriteRenderer>();
    mark.sprite = "UpgradeReady";
    mark.size = {kUpgradeMarkSize, kUpgradeMarkSize};
    marker.SetActive(false);
    object.AddComponent<Animator>().SetController(TurretAnimations());
    BuildShot(record.bulletFire, kind.bullet, kind.bullet.color);
    BuildImpact(record.impactParticle, kind.impactColor, effects.impactSeconds);
}

// The generator made the tower's model; the battle adds what defends it.
void CompleteTower(const BattleSceneContent& content) {
    GameObject* tower = Existing("Tower");
    // Covers a battle that starts before the generator has made the tower; the result then has no
    // model but can still be hit and defended.
    if (tower == nullptr) tower = &Engine::Current().CreateTemplate("Tower");
    // The Tower component marks a finished template. Without this check each battle would add
    // another component and another bar.
    if (tower->GetComponent<Tower>()) return;
    tower->tag = "Tower";
    tower->layer = LayerMask::kTower;
    // A collider that came with the model is kept; the content's box is used only when there is
    // none.
    if (tower->GetComponent<Collider>() == nullptr) {
        auto& collider = tower->AddComponent<BoxCollider>();
        collider.center = content.tiles.tower.colliderCentre;
        collider.size = content.tiles.tower.colliderSize;
    }
    tower->AddComponent<Tower>().hitPoints = content.battle.towerHitPoints;
    // Only the height is used: centre plus half the box plus 1.5, so a centre at 2 and a height of
    // 4 give 5.5. It comes from the content even when the model brought its own collider.
    const Vector3 top = content.tiles.tower.colliderCentre +
                        Vector3{0.0f, content.tiles.tower.colliderSize.y * 0.5f + 1.5f, 0.0f};
    AddHealthBar(*tower, top.y, false);
}

}  // namespace

// Run for each battle. The builders skip what exists, while the clip lengths and the bar colours
// are set again on every call. Painting has to come last, because it looks the finished templates
// up by name.
void BattleSceneParts::BuildTemplates(const BattleSceneContent& content) {
    for (const auto& [clip, length] : content.looks.clips)
        AnimationClipTable::Set(clip, length);
    for (const MonsterKind& kind : content.units.monsters)
        BuildMonster(kind, content.battle.healthBarSeconds);
    for (const TurretKind& kind : content.units.turrets)
        BuildTurret(kind, content.looks.effects);
    const LookContent::Effects& effects = content.looks.effects;
    // Poison and freeze loop until something stops them; death plays once.
    BuildStatusEffect(kPoisonEffect, effects.poisonColor, effects.statusSeconds, true);
    BuildStatusEffect(kFreezeEffect, effects.freezeColor, effects.statusSeconds, true);
    BuildStatusEffect(kDeathEffect, effects.deathColor, effects.statusSeconds, false);
    BuildShot(kHeroShot, content.looks.hero.bullet, content.looks.hero.bullet.color);
    BuildImpact(kHeroImpact, content.looks.hero.impactColor, effects.impactSeconds);
    CompleteTower(content);
    // Templates outlive the battle, the palette may not: every battle paints their bars anew.
    const BattlePalette palette = Palette();
    // A missing template or bar is passed over, so a name without one does no harm. The palette is
    // captured by reference, which holds because the lambda is used only inside this function.
    const auto paint = [&palette](const std::string& name) {
        GameObject* owner = Existing(name);
        Transform* bar = owner ? owner->transform().Find("HealthBar") : nullptr;
        if (bar) HealthBar::Paint(bar->gameObject(), palette.healthFill, palette.healthBack);
    };
    // Turrets are left out because their templates have no health bar.
    for (const MonsterKind& kind : content.units.monsters)
        paint(kind.monster->templateObject);
    paint("Tower");
}

}  // namespace lk
