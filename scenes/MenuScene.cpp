#include "scenes/MenuScene.h"

#include <algorithm>
#include <cmath>

#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureTable.h"
#include "publisher/HeaiUI.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/HiddenUnderScreens.h"
#include "scenes/LoadingScreen.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/PublisherBuild.h"
#include "scenes/SceneServices.h"
#include "scenes/UiBuild.h"
#include "services/Accessibility.h"
#include "services/LanguageManager.h"
#include "services/LoadingScript.h"
#include "services/SoundIndexes.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

// The advisory and the consent come before anything else a new player is shown: the tutorial's
// pointer, drawn above the menu, waits until they are gone.
void KeepTutorialUnderScreens(MainMenu& menu) {
    // Built, not yet awake: the screens are found, not asked for by their static.
    HeaiUI* found = FindObjectOfType<HeaiUI>(true);
    if (!menu.tutorialManager || !menu.tutorialManager->pointer || found == nullptr) return;
    Transform* pointerCanvas = menu.tutorialManager->pointer->transform().parent();
    if (pointerCanvas == nullptr) return;
    auto& hidden = pointerCanvas->gameObject().AddComponent<HiddenUnderScreens>();
    hidden.canvas = pointerCanvas->gameObject().GetComponent<Canvas>();
    const HeaiUI& screens = *found;
    hidden.screens = {screens.JianKangGa, screens.Privacy, screens.TiaoKuangGa};
    // The first step's popup faded while the screens were up: it is said again once they go.
    const Ref<Tutorial> tutorial = menu.tutorialManager;
    hidden.onUncovered = [tutorial] {
        if (tutorial && Tutorial::tutorialOn && tutorial->tutorialCount == 2 && TextPopup::instance)
            TextPopup::instance->GeneratePopup(Tutorial::kFirstMenuPopup, false);
    };
}

}  // namespace

namespace {

// Turret pictures are shown at their native size on the equipment screen.
constexpr Vector2 kTurretPicture{240.0f, 240.0f};
// The lobby's rounded buttons: taps in the cut-off corners go through.
constexpr Vector2 kLobbyButton{560.0f, 170.0f};
constexpr float kLobbyButtonCorner = 0.2f;  // of the height

float RoundedAlpha(Vector2 uv) {
    const float radius = kLobbyButtonCorner * kLobbyButton.y;
    const float x = uv.x * kLobbyButton.x, y = uv.y * kLobbyButton.y;
    const float cx = std::clamp(x, radius, kLobbyButton.x - radius);
    const float cy = std::clamp(y, radius, kLobbyButton.y - radius);
    return std::hypot(x - cx, y - cy) <= radius ? 1.0f : 0.0f;
}

void RegisterPictures(const BattleSceneContent& content) {
    for (const TurretKind& kind : content.units.turrets)
        PictureTable::Register(kind.turret->icon, kTurretPicture);
    PictureTable::Register("LobbyButton", kLobbyButton, RoundedAlpha);
}

SFX& BuildServices(const BattleSceneContent& content) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>().backgroundColor = Color(content.menu.colours.background);
    // Toggle 0 is a panel's opening and closing.
    SFX& sound =
        sceneservices::BuildSound(content.looks, content.menu.music, WINDOW_BTN, REVERSE_WINDOW);
    sceneservices::BuildPopups();
    // The table is filled once, when the service is first made.
    LanguageManager::_instance();
    if (!LoadingScript::instance) LoadingScreen::Build();
    publisherbuild::BuildBridge(content.publisher);
    return sound;
}

// The start values of a new profile and the fields that tie the three controllers together;
// the screen builders set the rest.
void ConnectControllers(MainMenu& menu, CashAndExp& cash, ModeDetails& mode,
                        const BattleSceneContent& content) {
    const MenuContent::Start& start = content.menu.start;
    cash.playerCash = start.playerCash;
    cash.playerEXP = start.playerEXP;
    cash.playerLVL = start.playerLVL;
    cash.EXPMultiplier = start.EXPMultiplier;
    cash.mainMenu = menu;
    menu.cashAndExp = cash;
    menu.modeDetails = mode;
    mode.cashAndExp = cash;
    for (const MonsterKind& kind : content.units.monsters)
        menu.monsters.push_back(kind.monster);
    GameObject& tutorial = GameObject::Create("Tutorial");
    menu.tutorialManager = tutorial.AddComponent<Tutorial>();
}

}  // namespace

void MenuScene::Register(const BattleSceneContent& content) {
    SceneManager::Register(kBuildIndex, kName, [content](Scene& scene) { Build(scene, content); });
}

void MenuScene::Build(Scene& /*scene*/, const BattleSceneContent& content) {
    SFX& sound = BuildServices(content);
    RegisterPictures(content);
    auto& menu = GameObject::Create("MainMenu").AddComponent<MainMenu>();
    auto& cash = GameObject::Create("CashAndExp").AddComponent<CashAndExp>();
    auto& mode = GameObject::Create("ModeDetails").AddComponent<ModeDetails>();
    ConnectControllers(menu, cash, mode, content);

    GameObject& canvasObject = GameObject::CreateUI(std::string(kCanvas));
    canvasObject.AddComponent<Canvas>().referenceResolution = {1920.0f, 1080.0f};
    // The menu's screens fill the canvas and keep their size; its dialog panels grow.
    Accessibility::Apply();
    GameObject& background = uibuild::Stretch("Background", canvasObject.transform());
    background.AddComponent<Image>().color = Color(content.menu.colours.background);
    MenuBuild build{content, content.menu, menu, cash, mode, sound, canvasObject.transform(), {},
                    {}};
    MenuSceneParts::BuildLobby(build);
    MenuSceneParts::BuildShop(build);
    MenuSceneParts::BuildEquipment(build);
    MenuSceneParts::BuildBook(build);
    MenuSceneParts::BuildWorkshop(build);
    MenuSceneParts::BuildTopBar(build);
    MenuSceneParts::BuildSelection(build);
    MenuSceneParts::BuildPanels(build);
    MenuSceneParts::BuildTutorial(build);
    MenuSceneParts::BuildResume(build);  // over the lobby's gift; the publisher's screens over it
    MenuSceneParts::BuildPublisher(build);
    KeepTutorialUnderScreens(menu);
    // The gift button belongs to the lobby: the tutorial's dark panel lies over it, and so do
    // the dimming and the panels (a settings panel grown with the control size reaches it).
    if (Transform* gift = build.canvas.Find("GiftButton")) {
        if (Transform* panel = build.canvas.Find("TutorialPanel"))
            gift->SetSiblingIndex(panel->GetSiblingIndex());
        if (Transform* dim = build.canvas.Find("Blur"))
            gift->SetSiblingIndex(std::min(gift->GetSiblingIndex(), dim->GetSiblingIndex()));
    }
}

}  // namespace lk
