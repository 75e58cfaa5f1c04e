// The first battle's tutorial: the controls its steps point at, the areas they dim and lock,
// the presses that report to it, and its pointer on a canvas of its own above the popups.
#include <string>

#include "battle/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/BattleScenePause.h"
#include "scenes/UiBuild.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

constexpr Color kPointer{1.0f, 1.0f, 1.0f, 1.0f};  // the picture has its own colours
// As long as the director's slide of the options bar: the bar is out when this ends.
constexpr float kBarSlideSeconds = 0.5f;

// A path as the HUD's constants give it ("HudCanvas/..."), under the HUD canvas.
GameObject* Under(Transform& canvas, std::string_view path) {
    std::string inside(path);
    const std::string prefix = std::string(BattleHud::kCanvas) + "/";
    if (inside.starts_with(prefix)) inside.erase(0, prefix.size());
    Transform* found = canvas.Find(inside);
    if (!found) Debug::LogError("BattleScene: the tutorial finds no " + std::string(path));
    return found ? &found->gameObject() : nullptr;
}

Ref<RectTransform> RectOf(Transform& canvas, std::string_view path) {
    GameObject* object = Under(canvas, path);
    return object && object->rectTransform() ? Ref<RectTransform>(*object->rectTransform())
                                             : Ref<RectTransform>();
}

// Each area gets a group of its own: the director fades the HUD's own groups in at the start,
// and that fade must not undo what a step dims.
void AddGroup(Transform& canvas, std::string_view path, std::vector<Ref<CanvasGroup>>& groups) {
    GameObject* object = Under(canvas, path);
    if (!object) return;
    groups.emplace_back(object->AddComponent<CanvasGroup>());
}

Button* ButtonOf(Transform& canvas, std::string_view path) {
    GameObject* object = Under(canvas, path);
    return object ? object->GetComponent<Button>() : nullptr;
}

void Reports(Transform& canvas, std::string_view path, Tutorial& tutorial, int value) {
    Button* button = ButtonOf(canvas, path);
    if (!button) return;
    const Ref<Tutorial> to(tutorial);
    button->onClick.AddListener([to, value] {
        if (to) to->PlayGameTutorial(value);
    });
}

// The handle opens the tool bar (value 4); once the bar is out the tutorial goes on to the
// build button (value 5), so the player who follows the pointer is never left without one.
void ReportsBarOpened(Transform& canvas, Tutorial& tutorial) {
    Button* handle = ButtonOf(canvas, BattleScenePause::kBarHandle);
    if (!handle) return;
    const Ref<Tutorial> to(tutorial);
    handle->onClick.AddListener([to] {
        if (!to) return;
        const bool opening = to->tutorialCount == 4;
        to->PlayGameTutorial(4);
        if (!opening) return;
        Tween::Value(*to, 0.0f, 1.0f, kBarSlideSeconds, [](float) {})
            .SetIgnoreTimeScale()
            .OnComplete([to] {
                if (to) to->PlayGameTutorial(5);
            });
    });
}

RectTransform& BuildPointer() {
    GameObject& canvasObject = GameObject::CreateUI("TutorialCanvas");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.followsUiScale = true;
    canvas.sortingOrder = Tutorial::kPointerCanvasOrder;
    // Smaller than the menu's: the tool bar's buttons stand close together.
    GameObject& pointer = uibuild::Control("TutorialPointer", canvasObject.transform(),
                                           {0.0f, 0.0f}, {90.0f, 90.0f}, {0.0f, 0.0f});
    auto& picture = pointer.AddComponent<Image>();
    picture.sprite = "TutorialPointer";
    picture.color = kPointer;
    picture.raycastTarget = false;
    pointer.SetActive(false);
    return *pointer.rectTransform();
}

}  // namespace

// The areas by index, as the steps use them: 0 rope and 1 hero (shown but locked while the
// tool bar is explained), 2 the bar's handle (the one control of step 3), 3 the build button
// (step 5), then the pause and speed buttons, hidden until the lesson ends. The turret panel's
// areas are its four options; the sale (3) is hidden from step 8 on.
void BattleSceneParts::BuildTutorial(GameObject& manager, Transform& canvas) {
    auto* director = manager.GetComponent<GameManager>();
    if (!director || !director->tutorialManager) return;
    Tutorial& tutorial = *director->tutorialManager;
    tutorial.pointer = BuildPointer();
    tutorial.stages = RectOf(canvas, "HudCanvas/Stages");
    tutorial.loadButton = RectOf(canvas, BattleScenePause::kBarHandle);
    tutorial.turretSetup = RectOf(canvas, BattleHud::kPlacementButton);
    for (const std::string_view path :
         {BattleHud::kRopeButton, BattleHud::kHeroButton, BattleScenePause::kBarHandle,
          BattleHud::kPlacementButton, BattleScenePause::kPauseButton,
          BattleScenePause::kSpeedButton}) {
        AddGroup(canvas, path, tutorial.tutocanvTwo);
    }
    for (int type = 0; type < BattleHud::kOptions; ++type)
        AddGroup(canvas, BattleHud::OptionPath(type), tutorial.tutocanvThreen);

    ReportsBarOpened(canvas, tutorial);
    Reports(canvas, BattleHud::kPlacementButton, tutorial, 6);
}

}  // namespace lk
