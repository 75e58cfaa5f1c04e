/*
 * Maps operation names to calls on the objects of the running game. MakeTable wraps each member
 * function in a ScriptCommandCall whose run looks up the live instance, checks the argument if
 * there is one, and then makes the call. The lookup happens at every run, because scenes come and
 * go while the table is built once and kept. Find hands out entries of that table, and the caller
 * supplies the numbers.
 */
#include "app/ScriptCommandCalls.h"

#include <algorithm>
#include <utility>

#include "battle/BattleHudReadout.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/core/GameObject.h"
#include "publisher/AdManager.h"
#include "publisher/HeaiUI.h"
#include "publisher/OrvelCallAndroid.h"
#include "scenes/BattleScenePause.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "services/Tutorial.h"

namespace lk {

namespace {

// The instance a control of the open screen would reach, or null.
template <class T>
T* Live();

// The static can be set while its object is switched off, and then no control of it is on screen.
// Such an instance is treated as missing, so the step fails instead of acting on a hidden battle.
template <>
GameManager* Live<GameManager>() {
    GameManager* director = GameManager::instance.get();
    return director && director->gameObject().activeInHierarchy() ? director : nullptr;
}
// The menu's controllers live in the menu scene, not as statics.
template <>
MainMenu* Live<MainMenu>() {
    return FindObjectOfType<MainMenu>();
}
template <>
ModeDetails* Live<ModeDetails>() {
    return FindObjectOfType<ModeDetails>();
}
// Taken from its static without asking whether its object is active, unlike GameManager and
// GoldManager: being inactive does not make it unreachable for a script.
template <>
LoadingScript* Live<LoadingScript>() {
    return LoadingScript::instance.get();
}
template <>
SFX* Live<SFX>() {
    return SFX::instance.get();
}
// Each scene has its own.
template <>
Tutorial* Live<Tutorial>() {
    return FindObjectOfType<Tutorial>();
}
template <>
CashAndExp* Live<CashAndExp>() {
    return FindObjectOfType<CashAndExp>();
}
// The pointer is tested before its object is asked for, so a battle that has not been set up gives
// null here and an error message in Reach.
template <>
GoldManager* Live<GoldManager>() {
    GoldManager* gold = GoldManager::instance.get();
    return gold && gold->gameObject().activeInHierarchy() ? gold : nullptr;
}
template <>
BattleHudReadout* Live<BattleHudReadout>() {
    return FindObjectOfType<BattleHudReadout>();
}
template <>
HeaiUI* Live<HeaiUI>() {
    return HeaiUI::instance.get();
}
template <>
OrvelCallAndroid* Live<OrvelCallAndroid>() {
    return OrvelCallAndroid::Instance.get();
}
template <>
AdManager* Live<AdManager>() {
    return FindObjectOfType<AdManager>();
}

// "MainMenu.PurchaseTurret" gives "MainMenu". A name without a dot comes back whole, because
// substr cuts npos down to the length. The result is a view into the name passed in.
std::string_view ClassOf(std::string_view name) {
    return name.substr(0, name.find('.'));
}

// Shared by the three kinds of Call: null means that error is filled in and the operation must not
// run. With no menu open, MainMenu.EquipTurret fails with "there is no live MainMenu". The pointer
// is good for the call at hand and is not to be kept, as the operation may load another scene.
template <class T>
T* Reach(std::string_view name, std::string& error) {
    T* live = Live<T>();
    if (!live) error = "there is no live " + std::string(ClassOf(name));
    return live;
}

// For operations that take nothing and cannot refuse; reaching the instance is all that can fail.
// The lambda keeps the name as a view, so names must outlive the table, which the string literals
// in MakeTable do.
template <class T>
ScriptCommandCall Call(std::string_view name, void (T::*operation)()) {
    return {name, 0, [name, operation](std::span<const int>, std::string& error) {
                T* live = Reach<T>(name, error);
                if (!live) return false;
                (live->*operation)();
                return true;
            }};
}

// An operation that may refuse: the step fails and says so, as a control that cannot act now.
template <class T>
ScriptCommandCall Call(std::string_view name, bool (T::*operation)()) {
    // The compiler picks this overload by the operation's bool result, so the table line looks the
    // same for both kinds. An operation whose result changes from void to bool starts to report
    // refusals without a change to its line.
    return {name, 0, [name, operation](std::span<const int>, std::string& error) {
                T* live = Reach<T>(name, error);
                if (!live) return false;
                if ((live->*operation)()) return true;
                error = std::string(name) + " cannot be done now";
                return false;
            }};
}

// count(live) is the number of entries the argument picks from; the controls pass 0 to count-1
// (or first to first+count-1).
template <class T, class Count>
ScriptCommandCall Call(std::string_view name, void (T::*operation)(int), int first, Count count) {
    // For operations with one number. The range is checked here, so the operation is called only
    // with a value inside it. PlayTutorial has first 1 and count 7, which gives last 7: 1 to 7
    // pass, while 0 and 8 are refused with a message naming the range.
    return {name, 1,
            [name, operation, first, count](std::span<const int> arguments, std::string& error) {
                // The instance comes first because count may read the range from it.
                T* live = Reach<T>(name, error);
                if (!live) return false;
                // Worked out at each run, so a list that has grown or shrunk is measured as it is
                // now. An empty list with first 0 gives last -1, and every number is refused.
                const int last = first + static_cast<int>(count(*live)) - 1;
                // Read without looking at the span's size, so callers must pass as many numbers as
                // the entry's arguments field says.
                const int argument = arguments[0];
                if (argument < first || argument > last) {
                    error = std::string(name) + " takes " + std::to_string(first) + " to " +
                            std::to_string(last) + ", not " + std::to_string(argument);
                    return false;
                }
                (live->*operation)(argument);
                return true;
            }};
}

// A count that does not depend on the instance, in the same callable form as the lambdas that
// measure a list.
template <int N>
auto Fixed() {
    return [](const auto&) { return N; };
}

// Each line pairs the script's name with a member function, and the overloads of Call work out the
// class and the kind of operation from it. The name is plain text that the compiler does not
// check: its part before the dot appears in the messages, and the whole must match what scripts
// write.
std::vector<ScriptCommandCall> MakeTable() {
    using M = MainMenu;
    using S = ModeDetails;
    // A number after the operation is the first value allowed, and the item after it gives how
    // many there are. Indexes start at 0, whereas PauseMenuOptions and the two tutorial reports
    // start at 1. Fixed counts suit screens with a set number of buttons; turrets and cards are
    // measured on the live object.
    return {
        // The lobby, its panels and carousel.
        Call("MainMenu.SettingsMenuToggle", &M::SettingsMenuToggle),
        Call("MainMenu.CurrencyShopToggle", &M::CurrencyShopToggle),
        Call("MainMenu.CurrencyShopToggleExit", &M::CurrencyShopToggleExit),
        Call("MainMenu.SelectorMoveLeft", &M::SelectorMoveLeft),
        Call("MainMenu.SelectorMoveRight", &M::SelectorMoveRight),
        Call("MainMenu.YinshiBtn", &M::YinshiBtn, 0, Fixed<5>()),  // as HeaiUI.PrivacyBtnInfo
        Call("MainMenu.ResetEntireProgress", &M::ResetEntireProgress),
        // The turret shop and the equipment screen.
        Call("MainMenu.ExpandTurretShop", &M::ExpandTurretShop, 0,
             [](const M& menu) { return menu.turrets.size(); }),
        Call("MainMenu.PurchaseTurret", &M::PurchaseTurret),
        Call("MainMenu.UpgradeTurretStats", &M::UpgradeTurretStats, 0,
             Fixed<M::kUpgradeableStats>()),
        Call("MainMenu.SelectTurretSpecialPower", &M::SelectTurretSpecialPower, 0, Fixed<3>()),
        Call("MainMenu.ButtonColorChangeOnClick", &M::ButtonColorChangeOnClick, 0,
             Fixed<2>()),  // turrets, guns
        Call("MainMenu.EquipTurret", &M::EquipTurret),
        Call("MainMenu.UnequipTurret", &M::UnequipTurret),
        // The monster book.
        Call("MainMenu.OpenMonsterBook", &M::OpenMonsterBook),
        Call("MainMenu.CloseMonsterBook", &M::CloseMonsterBook),
        Call("MainMenu.LeftBtnMonsterBook", &M::LeftBtnMonsterBook),
        Call("MainMenu.RightBtnMonsterBook", &M::RightBtnMonsterBook),
        // The workshop and the guns page.
        Call("MainMenu.InitializeWorkShopContent", &M::InitializeWorkShopContent),
        Call("MainMenu.UnlockGun", &M::UnlockGun, 0, Fixed<M::kGuns>()),
        Call("MainMenu.EquipGun", &M::EquipGun, 0, Fixed<M::kGuns>()),
        Call("MainMenu.UpdateGunDisplay", &M::UpdateGunDisplay),
        Call("MainMenu.SwapBetweenGunAndTower", &M::SwapBetweenGunAndTower, 0,
             Fixed<2>()),  // guns, towers
        // Level selection.
        Call("ModeDetails.LoadSelectionScreen", &S::LoadSelectionScreen),
        Call("ModeDetails.UnloadSelectionScreen", &S::UnloadSelectionScreen),
        Call("ModeDetails.CardOpen", &S::CardOpen, 0,
             [](const S& selection) { return selection.locks.size(); }),
        Call("ModeDetails.LoadLevel", &S::LoadLevel),
        Call("ModeDetails.PlayLevelSelectorSound", &S::PlayLevelSelectorSound),
        // The battle's HUD, pause menu and results screen.
        Call("GameManager.PlayOrSpeedUpGame", &GameManager::PlayOrSpeedUpGame),
        Call("GameManager.PauseMenuToggle", &GameManager::PauseMenuToggle),
        Call("GameManager.PauseMenuOptions", &GameManager::PauseMenuOptions, 1,
             Fixed<BattleScenePause::kMenuButtons>()),
        Call("GameManager.MoveInOut", &GameManager::MoveInOut),
        Call("GameManager.RestartLevel", &GameManager::RestartLevel),
        Call("GameManager.LoadNextLevel", &GameManager::LoadNextLevel),
        Call("GameManager.LoadMenu", &GameManager::LoadMenu),
        // Sound sliders and the loader.
        Call("SFX.ChangeMusicVolume", &SFX::ChangeMusicVolume),
        Call("SFX.ChangeSFXVolume", &SFX::ChangeSFXVolume),
        Call("LoadingScript.ResetTimeScale", &LoadingScript::ResetTimeScale),
        // Rewarded-video offers.
        Call("CashAndExp.VideoShop", &CashAndExp::VideoShop),
        Call("MainMenu.NoGoldVideo", &M::NoGoldVideo),
        Call("MainMenu.OpenVIdeoUI", &M::OpenVIdeoUI),
        Call("MainMenu.ExitVideoUI", &M::ExitVideoUI),
        Call("MainMenu.CollectDailyReward", &M::CollectDailyReward),
        Call("BattleHudReadout.CallNextWave", &BattleHudReadout::CallNextWave),  // the early call
        Call("GameManager.OpenUIVideo", &GameManager::OpenUIVideo),
        Call("GameManager.ExitUIVideo", &GameManager::ExitUIVideo),
        Call("GameManager.VideoLianDown", &GameManager::VideoLianDown),
        Call("GoldManager.VideoAddGold", &GoldManager::VideoAddGold),
        Call("AdManager.ShowRewardedVideo", &AdManager::ShowRewardedVideo),
        // The compliance screens: consent buttons 0 tick, 1 terms, 2 privacy, 3 decline,
        // 4 agree; the exit panel's 0 quit and 1 stay.
        Call("HeaiUI.PrivacyBtnInfo", &HeaiUI::PrivacyBtnInfo, 0, Fixed<5>()),
        Call("HeaiUI.ExitBtnListInfo", &HeaiUI::ExitBtnListInfo, 0, Fixed<2>()),
        Call("HeaiUI.ExitTiaoBtnInfo", &HeaiUI::ExitTiaoBtnInfo),
        Call("HeaiUI.BtnShiyong", &HeaiUI::BtnShiyong),
        Call("HeaiUI.BtnYinShi", &HeaiUI::BtnYinShi),
        Call("OrvelCallAndroid.SDKExitGame", &OrvelCallAndroid::SDKExitGame),
        Call("OrvelCallAndroid.showInterstitialAd", &OrvelCallAndroid::showInterstitialAd),
        // The reports the tutorial's controls send: menu values 1-7, battle values 1-10.
        Call("Tutorial.PlayTutorial", &Tutorial::PlayTutorial, 1, Fixed<7>()),
        Call("Tutorial.PlayGameTutorial", &Tutorial::PlayGameTutorial, 1, Fixed<10>()),
    };
}

}  // namespace

// Built on the first call and never changed afterwards, so references and pointers into it stay
// good for the rest of the program.
const std::vector<ScriptCommandCall>& ScriptCommandCalls::All() {
    static const std::vector<ScriptCommandCall> table = MakeTable();
    return table;
}

// Compares whole names, letter case included, so "mainmenu.equipturret" is not found. The pointer
// leads into the static table and must not be deleted. Finding an entry says nothing about whether
// its instance is live; that comes out when it is run.
const ScriptCommandCall* ScriptCommandCalls::Find(std::string_view name) {
    const auto& table = All();
    const auto found = std::find_if(table.begin(), table.end(), [&](const ScriptCommandCall& call) {
        return call.name == name;
    });
    return found == table.end() ? nullptr : &*found;
}

}  // namespace lk
