#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/Monster.h"
#include "data/Turret.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/time/DateTime.h"

namespace lk {

class Animator;
class Button;
class ButtonWithCaption;
class CanvasGroup;
class CashAndExp;
class GameObject;
class HorizontalSelector;
class Image;
class ModeDetails;
class RectTransform;
class Slider;
class Text;
class Transform;
class Tutorial;

// The menu scene's controller: the lobby (settings, currency panel, carousel), the turret shop,
// the equipment screen and the profile's loading and saving. The menu is rebuilt from the save
// file every time it starts, and it is the only place that saves.
//
// Its statics are the part of the profile that outlives the scene change: the battle reads the
// equipped turrets and the selected gun, and adds the monsters it meets and the gun parts found
// (booked by the results).
class MainMenu : public Behaviour<MainMenu> {
  public:
    static constexpr int kGunPartKinds = 14;
    static constexpr int kGuns = 3;
    // The hero's basic weapon: none of the three workshop guns is selected.
    static constexpr int kNoGun = 3;
    static constexpr int kEquipSlots = 5;
    static constexpr int kUpgradeableStats = 6;
    static constexpr float kCarouselPageWidth = 700.0f;

    // --- Hub (lobby, settings, currency panel, carousel)
    Ref<CashAndExp> cashAndExp;  // found in the scene at start
    Ref<ModeDetails> modeDetails;
    Ref<HorizontalSelector> infoBar;    // one item per carousel page; its index is the page shown
    Ref<RectTransform> selectorSlider;  // the strip of pages, each kCarouselPageWidth wide
    RoutineHandle selectorCoroutine;
    Ref<Button> nextButton;  // the carousel's forward arrow
    Ref<Image> upperButton;
    Ref<Image> lowerButton;
    Ref<CanvasGroup> lobby;

    // --- Profile lists. The orders of `monsters` and `purchasableTurrets` are the index bases
    // of the save file (the content files' order).
    std::vector<std::shared_ptr<Monster>> monsters;
    // In order of first sighting; the run's shared monster assets.
    static inline std::vector<std::shared_ptr<Monster>> seenMonsters;

    // --- Turret shop
    Ref<Transform> listObject;  // parent of the shop entries
    // The entries (children of listObject), built at start.
    std::vector<Ref<RectTransform>> turrets;
    std::vector<std::shared_ptr<Turret>> purchasableTurrets;
    Ref<RectTransform> currentSelected;  // the expanded entry, or null
    Ref<RectTransform> displayInfo;      // detail panel; children 0..3 are the four labels
    Ref<Text> nameText;
    Ref<Text> baseText;
    Ref<Text> rateText;
    Ref<Text> descText;
    Ref<GameObject> purchaseButton;

    std::vector<std::shared_ptr<Turret>> ownedTurrets;  // in order of purchase
    // At most five, in order of equipping: the shared turret assets, so the battle reads what
    // the shop made of them.
    static inline std::vector<std::shared_ptr<Turret>> equippedTurrets;
    static inline int SELECTED_GUN_INDEX = kNoGun;

    // --- Turret equipment
    Ref<HorizontalSelector> turretSelector;  // one entry per owned turret, same order
    Ref<Image> displayImage;
    Ref<Text> DisplayText;
    Ref<Transform> turretsContent;  // child 0 the equipment, child 1 the note "no turret owned"
    Ref<GameObject> gunsContent;    // the guns page of the equipment screen
    Ref<Image> turretExp;           // fill 0..1: the shown turret's experience
    Ref<RectTransform> power1, power2, power3;
    // The groups on power1..power3: their opacity and whether they take taps.
    Ref<CanvasGroup> power1CG, power2CG, power3CG;
    Ref<CanvasGroup> powerIcon1CG, powerIcon2CG, powerIcon3CG;
    Ref<Text> info1;              // current values
    Ref<Text> info2;              // current growth rates
    Ref<Image> turretSwapButton;  // the tabs: child 0 icon, child 1 caption
    Ref<Image> gunSwapButton;
    std::vector<Ref<Image>> selectedTurrets;  // the five battle slots' icons
    std::vector<Ref<Text>> upgradeAmounts;    // the next upgrade's price of each value: "250g"
    // Step of each upgrade: speed, range, damage, then their three growth rates.
    static constexpr std::array<float, kUpgradeableStats> kUpgradeSteps{0.25f,  0.5f,  0.25f,
                                                                        0.025f, 0.05f, 0.025f};
    std::array<float, kUpgradeableStats> upgradeValue = kUpgradeSteps;

    // --- Guns (the workshop builds on these)
    // Count per gun part kind. Empty until the profile creates it (14 counts) on the first load
    // of a save file or at the first menu start at player level 50 or more.
    static inline std::vector<int> gunPartsOwned;
    std::array<bool, kGuns> gunsUnlocked{false, false, false};

    // --- Monster book (one page per kind in seenMonsters)
    Ref<Transform> monsterContent;   // the book: child 1 the pages, child 2 the note "none seen"
    Ref<Animator> bookAnimator;      // on monsterContent: states "Book Open" and "Book Close"
    Ref<CanvasGroup> monsterBookCG;  // on monsterContent: 1 fully open, 0 closed
    int currentBookIndex = 0;        // the page shown, into seenMonsters
    Ref<Text> monsterName;
    Ref<Text> stat1, stat2, stat3;  // attack values; kinds; hit points, speed and gold
    Ref<Text> desc;
    Ref<Image> monsterIcon;
    Ref<Image> monsterPower1, monsterPower2;
    // --- Workshop (its two pages, the part counts, the unlock buttons, the sneak peek) and the
    // equipment screen's guns page. gunsContent: child 0 the gun list, child 1 the note shown
    // while no gun is unlocked.
    static constexpr int kWorkshopLevel = 50;
    std::vector<Ref<Image>> gunItemBackground;  // one per gun, on the guns page
    std::vector<Ref<GameObject>> gunItems;      // the guns page's entries
    Ref<Animator> unlockables;                  // the sneak-peek panel: "OpenAnim", "CloseAnim"
    Ref<ButtonWithCaption> button;              // the sneak-peek button
    Ref<GameObject> noWorkshopContent;          // the note shown below kWorkshopLevel
    Ref<GameObject> workshopContent;
    Ref<GameObject> gunsWorkshop, towerWorkshop;  // the workshop's two pages
    // The workshop's tabs: child 0 icon, child 1 caption.
    Ref<Image> gunSwapWorkshopButton, towerSwapWorkshopButton;
    std::vector<Ref<GameObject>> gunPartsGO;  // one per part kind, each with a count label
    std::vector<Ref<GameObject>> guns;        // the workshop's guns, shown once unlocked
    std::vector<Ref<ButtonWithCaption>> gunUnlockButtons;

    void InitializeWorkShopContent();
    void UnlockGun(int index);
    void EquipGun(int index);
    void UpdateGunDisplay();
    void SwapBetweenGunAndTower(int i);
    // OG true toggles the panel; false only closes it.
    void OnSneakPeekButtonClick(bool OG);
    // The part kinds gun `index` takes one of each.
    static std::span<const int> PartsOfGun(int index);

    // --- Panels
    Ref<CanvasGroup> settingsMenu;
    Ref<CanvasGroup> VideoSetting;  // the gift panel
    Ref<CanvasGroup> currencyShopMenu;
    Ref<Text> InApptx;              // the currency panel's text
    Ref<CanvasGroup> blur;          // the dimming layer behind an open panel
    Ref<Slider> musicManager;       // 0..100
    Ref<Slider> sfxManager;         // 0..100
    bool menuOpen = false;          // the settings panel is open
    bool currencyShopOpen = false;  // the currency panel is open by its toggle
    Ref<Tutorial> tutorialManager;
    DateTime rewardCollectedDateTime;
    Ref<GameObject> rewardIndicator;
    // Set when the menu starts; cleared only by the full reset, so that leaving the menu after
    // it does not write the erased profile back.
    static inline bool SAVE_FILE = true;

    // Lifecycle
    void Awake() override;
    void Start() override;
    // The phone's back key (Escape on the desktop) leaves the program.
    void Update() override;
    void OnDisable() override;

    // Hub
    void SettingsMenuToggle();
    void CurrencyShopToggle();
    void CurrencyShopToggleExit();
    void StartSelectorCoroutine();
    void StopSelectorCoroutine(bool temp);
    void SelectorMoveRight();
    void SelectorMoveLeft();
    // The compliance screens' buttons from the menu: 1 the terms of use, 2 the privacy policy.
    void YinshiBtn(int num);

    // Rewarded-video offers (MainMenuVideo.cpp).
    void NoGoldVideo();
    void OpenVIdeoUI();
    void ExitVideoUI();
    void CollectDailyReward();
    bool CheckIfDailyRewardIsReady();

    // Profile
    void SaveInfo();
    void LoadInfo();
    void SaveSettings();
    void LoadSettings();
    // The operation behind the reset button's confirmation.
    void ResetEntireProgress();

    // Monster book
    void InitializeMonsterBook();
    void UpdateMonsterBook();
    void LeftBtnMonsterBook();
    void RightBtnMonsterBook();
    void OpenMonsterBook();
    void CloseMonsterBook();

    // Turret shop
    void InitializeShop();
    void ExpandTurretShop(int turret);
    void PurchaseTurret();
    void TweenPositionsWhenOpened();
    void TweenPositionsWhenClosed();
    void TurnOnDisplayInfo();
    void RefreshTurretEquipment(const std::string& name);

    // Turret equipment
    void InitializeTurretEquipment();
    void InitializeSelectedTurrets();
    void UpdateEquipmentDisplay();
    void UpgradeTurretStats(int stat);
    void SelectTurretSpecialPower(int index);
    void ButtonColorChangeOnClick(int i);
    void EquipTurret();
    void UnequipTurret();

    // The price of value `stat`'s next upgrade when `bought` upgrades of it were bought.
    static int UpgradePrice(int stat, int bought);
    // How many upgrades of value `stat` the turret's current value shows (nearest whole number
    // of steps of kUpgradeSteps, or of `step`).
    static int UpgradesBought(const Turret& turret, int stat);
    static int UpgradesBought(const Turret& turret, int stat, float step);

    static bool HasSeen(const Monster& monster);

    // Every static back to what a fresh start of the program gives.
    static void ResetStatics();

  private:
    // The scene's CashAndExp; looked up when a caller comes before the start sequence did.
    CashAndExp* Wallet();
    int PlayerLevel();
    // The owned turret the equipment screen shows, or null.
    Turret* ShownTurret() const;
    // The opacity group of power slot k (0..2).
    CanvasGroup* SlotGroup(int k) const;
    void FindShopLabels();
    void SlideStrip(float from, float to);
    // Adds an equipment entry for one owned turret, showing it when picked.
    void AddSelectorEntry(const std::string& label);
    void ShowPowerSlots(const Turret& turret);
};

}  // namespace lk
