#include "meta/MainMenu.h"

#include <algorithm>

#include "meta/CashAndExp.h"
#include "meta/ModeDetails.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/visual/Animator.h"
#include "publisher/TimeManager.h"

namespace lk {

namespace {
constexpr float kSettingsDelaySeconds = 0.5f;
// The two lobby buttons are irregular pictures: a tap on their see-through corners misses.
constexpr float kLobbyButtonHitAlpha = 0.1f;
}  // namespace

void MainMenu::Awake() {
    if (VideoSetting) VideoSetting->alpha = 0.0f;
}

void MainMenu::Start() {
    SAVE_FILE = true;
    rewardCollectedDateTime = DateTime::MinValue();
    if (CashAndExp* found = FindObjectOfType<CashAndExp>()) cashAndExp = found;
    StartSelectorCoroutine();
    if (upperButton) upperButton->alphaHitTestMinimumThreshold = kLobbyButtonHitAlpha;
    if (lowerButton) lowerButton->alphaHitTestMinimumThreshold = kLobbyButtonHitAlpha;
    if (monsterContent) {
        bookAnimator = monsterContent->GetComponent<Animator>();
        monsterBookCG = monsterContent->GetComponent<CanvasGroup>();
    }
    FindShopLabels();
    turrets.clear();
    if (listObject) {
        // Entry i is purchasableTurrets[i]: a child without a rectangle keeps its place.
        for (Transform* child : listObject->children())
            turrets.emplace_back(child->gameObject().rectTransform());
    }

    // The battle may have changed these statics; the file says what the player owns.
    ownedTurrets.clear();
    equippedTurrets.clear();
    SELECTED_GUN_INDEX = kNoGun;
    gunsUnlocked.fill(false);
    LoadInfo();
    Invoke([this] { LoadSettings(); }, kSettingsDelaySeconds);

    if (cashAndExp) cashAndExp->SetupExpAndLvl();
    InitializeMonsterBook();
    InitializeShop();
    InitializeTurretEquipment();
    InitializeSelectedTurrets();
    InitializeWorkShopContent();
    if (modeDetails) {
        // A won furthest level moves its card on only here, after the winnings' save; the
        // battle never saves, so without a second save a kill in the menu would lose the win.
        const bool cardAdvances = ModeDetails::changeLevel && ModeDetails::currentCardOpen != -1;
        modeDetails->SetupModeDetails();
        if (cardAdvances) SaveInfo();
    }
    CheckIfDailyRewardIsReady();
    TimeManager::_instance().Onin();
}

void MainMenu::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
}

void MainMenu::OnDisable() {
    if (!SAVE_FILE) return;
    SaveSettings();
    SaveInfo();
}

void MainMenu::FindShopLabels() {
    if (!displayInfo) return;
    Ref<Text>* labels[] = {&nameText, &baseText, &rateText, &descText};
    const int count = std::min(displayInfo->childCount(), 4);
    for (int i = 0; i < count; ++i)
        *labels[i] = displayInfo->GetChild(i).gameObject().GetComponentInChildren<Text>(true);
}

CashAndExp* MainMenu::Wallet() {
    if (!cashAndExp) cashAndExp = FindObjectOfType<CashAndExp>();
    return cashAndExp.get();
}

int MainMenu::PlayerLevel() {
    const CashAndExp* wallet = Wallet();
    return wallet ? wallet->playerLVL : 1;  // without a wallet the player is new
}

bool MainMenu::HasSeen(const Monster& monster) {
    return std::any_of(
        seenMonsters.begin(), seenMonsters.end(),
        [&](const std::shared_ptr<Monster>& seen) { return seen->name == monster.name; });
}

void MainMenu::ResetStatics() {
    seenMonsters.clear();
    gunPartsOwned.clear();
    equippedTurrets.clear();
    SELECTED_GUN_INDEX = kNoGun;
    SAVE_FILE = true;
}

}  // namespace lk
