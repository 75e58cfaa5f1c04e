#include "scenes/RegisterScenes.h"

#include "battle/GameUtlits.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"

namespace lk {

void RegisterScenes(const BattleSceneContent& content) {
    GameUtlits::ConnectToLanguageService();
    StartScene::Register();
    MenuScene::Register(content);
    BattleSceneParts::Register(content);
}

}  // namespace lk
