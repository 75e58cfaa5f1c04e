/*
 * Assembles the battle scene in a fixed order and joins the parts that separate builders make. The
 * scene manager's callback builds the generator, and BuildAround then adds services, layer matrix,
 * templates and HUD before the manager and the hero, which are wired from the HUD's handles. The
 * screens follow, since they need the director that BuildManager puts on the generator's manager
 * object. Last, the generator's hooks are connected, and these look up their targets when they are
 * called.
 */
#include "scenes/BattleSceneParts.h"

#include "battle/BattlePalette.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "defences/PlayerAttack.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/visual/ParticleSystem.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleScenePause.h"
#include "scenes/BattleSceneResults.h"
#include "scenes/LoadingScreen.h"
#include "services/Accessibility.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"

namespace lk {

void BattleSceneParts::Register(const BattleSceneContent& content) {
    SceneManager::Register(BattleScene::kBuildIndex, BattleScene::kName,
                           [content](Scene& scene) { Build(scene, content); });
}

void BattleSceneParts::Build(Scene& /*scene*/, const BattleSceneContent& content) {
    BuildAround(BattleScene::BuildGenerator(content.tiles), content);
}

// Any setting other than ColourBlind gives the standard colours.
BattlePalette BattleSceneParts::Palette() {
    return BattlePalette::Of(Accessibility::palette() == Accessibility::Palette::ColourBlind
                                 ? BattlePalette::Kind::ColourBlind
                                 : BattlePalette::Kind::Standard);
}

void BattleSceneParts::BuildAround(ProceduralGeneration& gen, const BattleSceneContent& content) {
    Accessibility::Apply();
    BuildServices(content);
    SetLayerMatrix();
    BuildTemplates(content);
    if (!LoadingScript::instance) LoadingScreen::Build();
    const BattleHud hud = BuildHud(content);
    // Needs both the gold service and the HUD to be built. The true argument includes inactive
    // objects, which matters because nothing in a scene still being built counts as active.
    if (GoldManager* gold = FindObjectOfType<GoldManager>(true)) gold->goldCountText = hud.goldText;
    // A generator without a manager or a player still gets the rest of the scene; the steps that
    // need the absent object are left out.
    if (gen.manager) BuildManager(*gen.manager, hud, content);
    if (gen.player) BuildHero(*gen.player, hud, content);
    // The director and the hero's weapon come from different builders, so they can be joined only
    // after both have run. The search again includes inactive objects, as the hero sleeps until
    // the intro.
    if (gen.manager && gen.player) {
        if (auto* director = gen.manager->GetComponent<GameManager>()) {
            director->playerAttack = gen.player->GetComponentInChildren<PlayerAttack>(true);
        }
    }
    if (gen.manager && hud.canvas) BuildScreens(*gen.manager, hud.canvas->transform(), content);
    ConnectHooks(gen);
}

// The pause controls and then the results screen draw above the HUD; the rope tool's buttons
// sit on the pause controls' options bar. The results come last of all: a battle may end while
// the rope's tip, the ring or the turret panel is open, and those must not show over it.
void BattleSceneParts::BuildScreens(GameObject& manager, Transform& canvas,
                                    const BattleSceneContent& content) {
    // Everything below works through the director, so a manager without one gets no screens at
    // all.
    auto* director = manager.GetComponent<GameManager>();
    if (director == nullptr) return;
    const BattleScenePause::Controls pause =
        BattleScenePause::Build(canvas, *director, content.battle);
    if (pause.optionsBar) BuildRopeTool(manager, canvas, *pause.optionsBar, content);
    BuildVideoOffers(canvas, *director);
    BattleSceneResults::Build(canvas, *director, content.battle);
    BuildTutorial(manager, canvas);
    // Follows the results screen because it adds to it.
    BuildResultsVideo(*director);
}

// Neither hook captures anything. The sound service is looked up at each call because its instance
// is not set until it wakes, after the scene is built; a call before that is silent.
void BattleSceneParts::ConnectHooks(ProceduralGeneration& gen) {
    gen.hooks.playSound = [](int index) {
        if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
    };
    gen.hooks.playTurretSetupDust = [](GameObject& manager) {
        const auto* spawn = manager.GetComponent<TurretSpawn>();
        if (spawn == nullptr || !spawn->turretSetupDust) return;
        // The dust rests inactive and does not play on waking, so it takes both steps: switch the
        // object on, then play.
        spawn->turretSetupDust->gameObject().SetActive(true);
        spawn->turretSetupDust->Play();
    };
}

}  // namespace lk
