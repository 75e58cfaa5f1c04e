// The services of the battle scene: sound, popups, localisation and battle gold.
#include "battle/GoldManager.h"
#include "platform/core/GameObject.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/PublisherBuild.h"
#include "scenes/SceneServices.h"
#include "services/LanguageManager.h"
#include "services/SoundIndexes.h"

namespace lk {

void BattleSceneParts::BuildServices(const BattleSceneContent& content) {
    // Toggle 0 is the turret panel's open and close.
    sceneservices::BuildSound(content.looks, {"BattleMusic", 60.0f}, TWEEN_OPEN_TURRET,
                              TWEEN_CLOSE_TURRET);
    sceneservices::BuildPopups();
    // The table is filled once, when the service is first made.
    LanguageManager::_instance();
    publisherbuild::BuildBridge(content.publisher);
    GameObject& gold = GameObject::Create("GoldManager");
    gold.AddComponent<GoldManager>().startGoldCount = content.battle.startGoldCount;
}

}  // namespace lk
