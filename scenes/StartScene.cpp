/*
 * Registers the first scene, whose builder makes the loading screen before adding LoadingGame, so
 * the loader exists when the hand-over begins.
 */
#include "scenes/StartScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "scenes/LoadingScreen.h"
#include "services/LoadingGame.h"

namespace lk {

void StartScene::Register() {
    SceneManager::Register(kBuildIndex, kName, [](Scene& scene) { Build(scene); });
}

void StartScene::Build(Scene& /*scene*/) {
    LoadingScreen::Build();
    GameObject::Create("LoadingGame").AddComponent<LoadingGame>();
}

}  // namespace lk
