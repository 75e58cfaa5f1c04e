// The battle manager: the wave director and the turret placement tool, on the generator's
// manager object (inactive until the intro wakes it), wired to the HUD's controls.
#include <string>

#include "battle/BattlePalette.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "defences/IRopeTool.h"
#include "defences/TurretSpawn.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/visual/ParticleSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneParts.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

// An empty reference is skipped, so a control the HUD does not carry simply gets no listener and
// callers need no test of their own.
void OnClick(const Ref<Button>& button, UiEvent<>::Listener listener) {
    if (button) button->onClick.AddListener(std::move(listener));
}

// The tower's landing dust and every placement's: the map part may have made it already.
ParticleSystem& SetupDust(GameObject& manager, const LookContent::Effects& effects) {
    // The name alone is not enough: a child so named but without a particle system is passed over
    // and a second child is made beside it. A system found here is returned as it is, so the
    // settings below, the duration from the content included, reach a newly made one only.
    if (Transform* existing = manager.transform().Find(BattleScene::kDustName)) {
        if (auto* dust = existing->gameObject().GetComponent<ParticleSystem>()) return *dust;
    }
    GameObject& dust = GameObject::Create(BattleScene::kDustName, &manager.transform());
    dust.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // sprays upwards
    auto& effect = dust.AddComponent<ParticleSystem>();
    effect.looping = false;
    effect.playOnAwake = false;
    effect.duration = effects.dustSeconds;
    effect.startLifetime = effects.dustSeconds;
    // With the steady rate at zero, the dust is a single puff: 30 particles per play.
    effect.burstCount = 30;
    effect.emissionRate = 0.0f;
    effect.startColor = Color{0.6f, 0.5f, 0.4f, 1.0f};
    // The object rests inactive; the dust hook set in ConnectHooks switches it on before calling
    // Play.
    dust.SetActive(false);
    return effect;
}

// Copies the battle's settings and the HUD's parts into the director. The templates are looked up
// by name, so BuildTemplates has to run before this, as BuildAround arranges.
void SetupDirector(GameManager& director, const BattleHud& hud, const BattleSceneContent& content) {
    const Engine& engine = Engine::Current();
    const BattleContent& battle = content.battle;
    director.timeUntilNextWave = battle.timeUntilNextWave;
    director.spawnTimeInterval = battle.spawnTimeInterval;
    director.endlessRules = battle.endless;
    director.poisonIcon = battle.poisonIcon;
    director.freezeIcon = battle.freezeIcon;
    director.instantDeathIcon = battle.instantDeathIcon;
    director.poisonParticle = engine.FindTemplate(BattleSceneParts::kPoisonEffect);
    director.freezeParticle = engine.FindTemplate(BattleSceneParts::kFreezeEffect);
    director.deathParticle = engine.FindTemplate(BattleSceneParts::kDeathEffect);
    // The kinds are appended in content order to whatever the list already holds. This counts on a
    // director just added; a second run on the same one would list each kind twice.
    for (const MonsterKind& kind : content.units.monsters)
        director.monsters.push_back(kind.monster);
    director.waveIcons = hud.waveIcons;
    director.progressBar = hud.timeline;
    director.monsterDiscoveredPopup = hud.banner;
    director.OptoinsText = hud.tipLine;
    director.coinObj = hud.coinGroup;
    director.stagesObj = hud.stages;
}

// Hands the placement tool its HUD parts and the dust. The palette is read from the settings at
// this moment and stored, so nothing here carries over a later change of the setting.
void SetupPlacement(TurretSpawn& spawn, const BattleHud& hud, ParticleSystem& dust) {
    spawn.turretSelectUI = hud.ring;
    spawn.turretStatsUI = hud.panel;
    spawn.turretIndicator = hud.indicator;
    spawn.turretRange = hud.rangeDisc;
    spawn.palette = BattleSceneParts::Palette();
    spawn.turretSpawnTurrets = hud.ringButtons;
    spawn.statsDisplayWindow = hud.statsWindow;
    spawn.statsTitle = hud.statsTitle;
    spawn.statsDetail = hud.statsDetail;
    spawn.options = hud.options;
    spawn.optionConfirmations = hud.confirms;
    spawn.levelUpParticle = hud.levelUp;
    // The dust hook finds the particle system through this field, not by name.
    spawn.turretSetupDust = dust;
    spawn.ExitAndUptx = hud.confirmCaption;
}

// Each listener keeps its own reference to the tool and tests it at the press, and captures its
// index by value because the loop variable is gone by then. A button's place in the list is the
// number sent: the first ring button calls SpawnTurret(0), the third SpawnTurret(2).
void ConnectButtons(TurretSpawn& spawn, const BattleHud& hud) {
    const Ref<TurretSpawn> tool(&spawn);
    // The mode buttons are the rope tool's (BattleSceneRope.cpp).
    for (std::size_t i = 0; i < hud.ringButtons.size(); ++i) {
        OnClick(hud.ringButtons[i], [tool, i] {
            if (tool) tool->SpawnTurret(static_cast<int>(i));
        });
    }
    // Options and confirmations are paired by index, and the loop counts the options, so there
    // must be at least as many confirmations as options.
    for (std::size_t t = 0; t < hud.options.size(); ++t) {
        OnClick(hud.options[t], [tool, t] {
            if (tool) tool->TurretOptions(static_cast<int>(t));
        });
        // No index is passed on: whichever confirmation is pressed, the tool gets the same call
        // and has to know the pending option itself.
        OnClick(hud.confirms[t], [tool] {
            if (tool) tool->TurretChanges();
        });
    }
}

}  // namespace

// The dust comes first because the placement tool stores it. The director, the tool and the
// tutorial refer to one another, so each is added before the links are set.
void BattleSceneParts::BuildManager(GameObject& manager, const BattleHud& hud,
                                    const BattleSceneContent& content) {
    ParticleSystem& dust = SetupDust(manager, content.looks.effects);
    auto& director = manager.AddComponent<GameManager>();
    SetupDirector(director, hud, content);
    auto& spawn = manager.AddComponent<TurretSpawn>();
    SetupPlacement(spawn, hud, dust);
    director.turretSpawn = spawn;
    ConnectButtons(spawn, hud);
    // The tutorial gets an object of its own without a parent, so it does not share the manager's
    // inactive state.
    auto& tutorial = GameObject::Create("Tutorial").AddComponent<Tutorial>();
    tutorial.gameManager = director;
    tutorial.turrespa = spawn;
    director.tutorialManager = tutorial;
    spawn.tutorialManager = tutorial;
}

}  // namespace lk
