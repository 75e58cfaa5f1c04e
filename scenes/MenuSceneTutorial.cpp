#include <string>

#include "meta/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiBuild.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

constexpr Color kDark{0.0f, 0.0f, 0.0f, 0.75f};
constexpr Color kPointer{1.0f, 1.0f, 1.0f, 1.0f};  // the picture has its own colours

GameObject* Under(Transform& canvas, const std::string& path) {
    Transform* found = canvas.Find(path);
    if (!found) Debug::LogError("MenuScene: the tutorial finds no " + path);
    return found ? &found->gameObject() : nullptr;
}

Ref<RectTransform> RectOf(Transform& canvas, const std::string& path) {
    GameObject* object = Under(canvas, path);
    return object && object->rectTransform() ? Ref<RectTransform>(*object->rectTransform())
                                             : Ref<RectTransform>();
}

CanvasGroup* GroupOf(Transform& canvas, const std::string& path) {
    GameObject* object = Under(canvas, path);
    if (!object) return nullptr;
    if (auto* group = object->GetComponent<CanvasGroup>()) return group;
    return &object->AddComponent<CanvasGroup>();
}

// Each press sends its report; the tutorial takes only the one its step waits for.
void Reports(Transform& canvas, const std::string& path, Tutorial& tutorial, int value) {
    GameObject* object = Under(canvas, path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) return;
    const Ref<Tutorial> to(tutorial);
    button->onClick.AddListener([to, value] {
        if (to) to->PlayTutorial(value);
    });
}

}  // namespace

// The dark panel goes over everything else on the menu's canvas, the popups above it and the
// pointer above those. The areas the steps dim, by index: the top bar, the lobby's equipment
// button, the carousel, the shop's and the equipment screen's way back (so the player buys and
// equips before leaving).
void MenuSceneParts::BuildTutorial(MenuBuild& build) {
    Tutorial& tutorial = *build.menu.tutorialManager;
    Transform& canvas = build.canvas;
    GameObject& panel = uibuild::Stretch("TutorialPanel", canvas);
    panel.AddComponent<Image>().color = kDark;
    panel.SetActive(false);
    tutorial.tutorialPanel = panel;
    // The pointer has a canvas of its own, above the popups that explain each step.
    GameObject& pointerCanvas = GameObject::CreateUI("TutorialCanvas");
    auto& top = pointerCanvas.AddComponent<Canvas>();
    top.referenceResolution = {1920.0f, 1080.0f};
    top.sortingOrder = Tutorial::kPointerCanvasOrder;
    GameObject& pointer = uibuild::Control("TutorialPointer", pointerCanvas.transform(),
                                           {0.0f, 0.0f}, {120.0f, 120.0f}, {0.0f, 0.0f});
    auto& picture = pointer.AddComponent<Image>();
    picture.sprite = "TutorialPointer";
    picture.color = kPointer;
    picture.raycastTarget = false;
    pointer.SetActive(false);
    tutorial.pointer = *pointer.rectTransform();

    // windowManager stays unset: our screens are the canvas's own children, drawn in the order
    // they were built, and the panel, the popups and the pointer already stack above them the
    // way steps 2 and 8 need; moving one screen by sibling index would reorder the others.
    tutorial.playButton = RectOf(canvas, "Lobby/PlayButton");
    tutorial.equipmentButton = RectOf(canvas, "Lobby/EquipmentButton");
    tutorial.shopButton = RectOf(canvas, "Lobby/ShopButton");
    tutorial.purchaseButton = RectOf(canvas, "Shop/List/Viewport/Content/Entry0");
    tutorial.addButton = RectOf(canvas, "Equipment/TurretsPage/Equipment/EquipButton");
    for (const char* path : {"TopBar", "Lobby/EquipmentButton", "Lobby/Carousel", "Shop/BackButton",
                             "Equipment/BackButton"}) {
        if (CanvasGroup* group = GroupOf(canvas, path)) tutorial.tutocanv.emplace_back(*group);
    }

    Reports(canvas, "Lobby/PlayButton", tutorial, 2);
    Reports(canvas, "Lobby/ShopButton", tutorial, 3);
    Reports(canvas, "Lobby/EquipmentButton", tutorial, 3);
    Reports(canvas, "Shop/BackButton", tutorial, 5);
    Reports(canvas, "Equipment/BackButton", tutorial, 7);
    // A refused purchase or equipping leaves the step waiting.
    const Ref<MainMenu> menu(build.menu);
    const Ref<Tutorial> to(tutorial);
    if (GameObject* buy = Under(canvas, "Shop/DetailHolder/DetailPanel/BuyButton")) {
        if (auto* button = buy->GetComponent<Button>()) {
            button->onClick.AddListener([menu, to] {
                if (menu && to && !menu->ownedTurrets.empty()) to->PlayTutorial(4);
            });
        }
    }
    if (GameObject* equip = Under(canvas, "Equipment/TurretsPage/Equipment/EquipButton")) {
        if (auto* button = equip->GetComponent<Button>()) {
            button->onClick.AddListener([to] {
                if (to && !MainMenu::equippedTurrets.empty()) to->PlayTutorial(6);
            });
        }
    }
}

}  // namespace lk
