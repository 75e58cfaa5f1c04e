#include "scenes/BattleSceneParts.h"

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "defences/PlayerAttack.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/visual/ParticleSystem.h"
#include "scenes/BattleScene.h"
#include "services/SFX.h"

namespace lk {

void BattleSceneParts::Register(const BattleSceneContent& content) {
    SceneManager::Register(BattleScene::kBuildIndex, BattleScene::kName,
                           [content](Scene& scene) { Build(scene, content); });
}

void BattleSceneParts::Build(Scene& /*scene*/, const BattleSceneContent& content) {
    BuildAround(BattleScene::BuildGenerator(content.tiles), content);
}

void BattleSceneParts::BuildAround(ProceduralGeneration& gen, const BattleSceneContent& content) {
    BuildServices(content);
    BuildTemplates(content);
    const BattleHud hud = BuildHud(content);
    if (GoldManager* gold = FindObjectOfType<GoldManager>()) gold->goldCountText = hud.goldText;
    if (gen.manager) BuildManager(*gen.manager, hud, content);
    if (gen.player) BuildHero(*gen.player, hud, content);
    if (gen.manager && gen.player) {
        if (auto* director = gen.manager->GetComponent<GameManager>()) {
            director->playerAttack = gen.player->GetComponentInChildren<PlayerAttack>(true);
        }
    }
    ConnectHooks(gen);
}

void BattleSceneParts::ConnectHooks(ProceduralGeneration& gen) {
    gen.hooks.playSound = [](int index) {
        if (SFX::instance) SFX::instance->PlaySingleSoundClip(index);
    };
    gen.hooks.playTurretSetupDust = [](GameObject& manager) {
        const auto* spawn = manager.GetComponent<TurretSpawn>();
        if (spawn == nullptr || !spawn->turretSetupDust) return;
        spawn->turretSetupDust->gameObject().SetActive(true);
        spawn->turretSetupDust->Play();
    };
}

}  // namespace lk
