#include "scenes/MenuScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Color.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/BattleSceneContent.h"

namespace lk {

void MenuScene::Register(const BattleSceneContent& content) {
    SceneManager::Register(kBuildIndex, kName, [content](Scene& scene) { Build(scene, content); });
}

// Until the menu's controllers can run, the scene is its camera and title (the screens are
// built in the MenuScene*.cpp files).
void MenuScene::Build(Scene& /*scene*/, const BattleSceneContent& /*content*/) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();

    GameObject& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& title = GameObject::CreateUI("Title", &canvas.transform());
    title.rectTransform()->StretchToParent();
    Text& label = title.AddComponent<Text>();
    label.text = kName;
    label.fontSize = 72;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::white();
    label.raycastTarget = false;
}

}  // namespace lk
