#include "scenes/RegisterScenes.h"

#include "battle/GameUtlits.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/MenuScene.h"
#include "scenes/PublisherBuild.h"
#include "scenes/StartScene.h"

namespace lk {

void RegisterScenes(const BattleSceneContent& content) {
    GameUtlits::ConnectToLanguageService();
    publisherbuild::RegisterStandIns(content.publisher);
    StartScene::Register();
    MenuScene::Register(content);
    BattleSceneParts::Register(content);
}

}  // namespace lk
