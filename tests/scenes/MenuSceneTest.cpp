// The menu scene as the program starts it: built from the shipped content, every field of its
// three controllers set, every documented control there and pressable, a fresh profile in the
// lobby, and a whole round from the lobby into a battle and back with the winnings applied.
#include "scenes/MenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "data/SaveSystem.h"
#include "defences/PlayerAttack.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/BattleResumeOffer.h"
#include "meta/CashAndExp.h"
#include "meta/MainMenu.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "publisher/HeaiUI.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneContent.h"
#include "scenes/BattleSceneResults.h"
#include "scenes/ContentFolder.h"
#include "scenes/RegisterScenes.h"
#include "scenes/ResetAllStatics.h"
#include "scenes/StartScene.h"
#include "services/Accessibility.h"
#include "services/LanguageChoice.h"
#include "services/SFX.h"
#include "services/TextPopup.h"
#include "services/Tutorial.h"
#include "support/TempDir.h"

namespace lk {
namespace {

constexpr int kLoadFrames = 120;

// Experience from level 1 to level L: 50 L (L - 1).
int TotalExperience(const CashAndExp& cash) {
    return 50 * cash.playerLVL * (cash.playerLVL - 1) + cash.playerEXP;
}

class MenuSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        ResetAllStatics();
        // These are not about the tutorial: a new profile starts with it declined, as after a
        // reset (the script tool's --no-tutorial).
        Tutorial::dontPlayTutorial = declineTutorial_;
        EngineTest::SetUp();
        PlayerPrefs::UseMemoryStore();
        SaveSystem::UseFolder(data_.path());
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        content_ = std::move(*content);
        Resources::SetContentDir(content_.folder);
        engine().GetSystem<EventSystem>();
        RegisterScenes(content_);
        const int loads = SceneManager::loadCount();
        SceneManager::LoadScene(StartScene::kBuildIndex);
        ASSERT_TRUE(MenuRunning(loads));
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetAllStatics();
        PlayerPrefs::UseMemoryStore();
    }

    // A load after the `loads`-th made the menu the active scene, and it has run its first
    // frames.
    bool MenuRunning(int loads) {
        const bool loaded = engine().RunUntil(
            [loads] {
                return SceneManager::loadCount() > loads &&
                       SceneManager::GetActiveScene().buildIndex() == MenuScene::kBuildIndex;
            },
            kLoadFrames);
        Frames(3);
        return loaded && menu() && cash();
    }
    void ReloadMenu() {
        const int loads = SceneManager::loadCount();
        SceneManager::LoadScene(MenuScene::kBuildIndex);
        ASSERT_TRUE(MenuRunning(loads));
    }
    static MainMenu* menu() { return FindObjectOfType<MainMenu>(); }
    static CashAndExp* cash() { return FindObjectOfType<CashAndExp>(); }
    static ModeDetails* mode() { return FindObjectOfType<ModeDetails>(); }
    // The object at a path, also when it is hidden (inactive).
    static GameObject* At(std::string_view path) {
        const auto slash = path.find('/');
        GameObject* root = GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        Transform* found = root->transform().Find(path.substr(slash + 1));
        return found ? &found->gameObject() : nullptr;
    }
    static float Alpha(std::string_view path) {
        const GameObject* object = At(path);
        return object ? CanvasGroup::Effective(*object).alpha : -1.0f;
    }
    // Presses the path and lets the menu's tweens and clips (at most half a second) run out.
    void Press(std::string_view path) {
        ASSERT_TRUE(EventSystem::Press(path)) << path;
        Seconds(0.6f);
    }
    // Buys the first turret (it costs less than a new profile's cash) and equips it.
    void BuyAndEquipFirstTurret() {
        Press(MenuScene::kShopButton);
        Press(MenuScene::ShopEntryPath(0));
        Press(MenuScene::ShopEntryPath(0) + "/DetailPanel/BuyButton");
        Press(MenuScene::kShopBack);
        Press(MenuScene::kEquipmentButton);
        Press(MenuScene::kEquipButton);
        Press(MenuScene::kEquipmentBack);
    }

    test::TempDir data_;
    BattleSceneContent content_;
    bool declineTutorial_ = true;
};

// A new player's first start, the tutorial not declined.
class NewPlayerMenuTest : public MenuSceneTest {
  protected:
    void SetUp() override {
        declineTutorial_ = false;
        MenuSceneTest::SetUp();
    }
};

// The fields the menu's start sequence or the builder must have set; state that starts empty
// (no expanded shop entry, no owned turret on a new profile, the panels' flags) is not listed.
std::vector<std::string> UnsetFields(const MainMenu& m, const CashAndExp& c, const ModeDetails& d,
                                     const BattleSceneContent& content) {
    const std::size_t turrets = content.units.turrets.size();
    const std::size_t cards = content.units.cards.size();
    const auto all = [](const auto& refs, std::size_t count) {
        if (refs.size() != count) return false;
        for (const auto& ref : refs)
            if (!ref) return false;
        return true;
    };
    const std::pair<const char*, bool> fields[] = {
        {"MainMenu.cashAndExp", bool(m.cashAndExp)},
        {"MainMenu.modeDetails", bool(m.modeDetails)},
        {"MainMenu.infoBar", m.infoBar && !m.infoBar->itemList.empty()},
        {"MainMenu.selectorSlider", bool(m.selectorSlider)},
        {"MainMenu.selectorCoroutine", bool(m.selectorCoroutine)},
        {"MainMenu.nextButton", bool(m.nextButton)},
        {"MainMenu.upperButton", bool(m.upperButton)},
        {"MainMenu.lowerButton", bool(m.lowerButton)},
        {"MainMenu.lobby", bool(m.lobby)},
        {"MainMenu.monsters", m.monsters.size() == content.units.monsters.size()},
        {"MainMenu.listObject", bool(m.listObject)},
        {"MainMenu.turrets", all(m.turrets, turrets)},
        {"MainMenu.purchasableTurrets", m.purchasableTurrets.size() == turrets},
        {"MainMenu.displayInfo", bool(m.displayInfo)},
        {"MainMenu.nameText", bool(m.nameText)},
        {"MainMenu.baseText", bool(m.baseText)},
        {"MainMenu.rateText", bool(m.rateText)},
        {"MainMenu.descText", bool(m.descText)},
        {"MainMenu.purchaseButton", bool(m.purchaseButton)},
        {"MainMenu.turretSelector", bool(m.turretSelector)},
        {"MainMenu.displayImage", bool(m.displayImage)},
        {"MainMenu.DisplayText", bool(m.DisplayText)},
        {"MainMenu.turretsContent", m.turretsContent && m.turretsContent->children().size() >= 2},
        {"MainMenu.gunsContent", bool(m.gunsContent)},
        {"MainMenu.turretExp", bool(m.turretExp)},
        {"MainMenu.power1", bool(m.power1)},
        {"MainMenu.power2", bool(m.power2)},
        {"MainMenu.power3", bool(m.power3)},
        {"MainMenu.power1CG", bool(m.power1CG)},
        {"MainMenu.power2CG", bool(m.power2CG)},
        {"MainMenu.power3CG", bool(m.power3CG)},
        {"MainMenu.powerIcon1CG", bool(m.powerIcon1CG)},
        {"MainMenu.powerIcon2CG", bool(m.powerIcon2CG)},
        {"MainMenu.powerIcon3CG", bool(m.powerIcon3CG)},
        {"MainMenu.info1", bool(m.info1)},
        {"MainMenu.info2", bool(m.info2)},
        {"MainMenu.turretSwapButton", bool(m.turretSwapButton)},
        {"MainMenu.gunSwapButton", bool(m.gunSwapButton)},
        {"MainMenu.selectedTurrets", all(m.selectedTurrets, MainMenu::kEquipSlots)},
        {"MainMenu.upgradeAmounts", all(m.upgradeAmounts, MainMenu::kUpgradeableStats)},
        {"MainMenu.settingsMenu", bool(m.settingsMenu)},
        {"MainMenu.VideoSetting", bool(m.VideoSetting)},
        {"MainMenu.currencyShopMenu", bool(m.currencyShopMenu)},
        {"MainMenu.InApptx", bool(m.InApptx)},
        {"MainMenu.blur", bool(m.blur)},
        {"MainMenu.musicManager", bool(m.musicManager)},
        {"MainMenu.sfxManager", bool(m.sfxManager)},
        {"MainMenu.tutorialManager", bool(m.tutorialManager)},
        {"MainMenu.rewardIndicator", bool(m.rewardIndicator)},
        {"MainMenu.monsterContent", m.monsterContent && m.monsterContent->childCount() >= 3},
        {"MainMenu.bookAnimator", bool(m.bookAnimator)},
        {"MainMenu.monsterBookCG", bool(m.monsterBookCG)},
        {"MainMenu.monsterName", bool(m.monsterName)},
        {"MainMenu.stat1", m.stat1 && m.stat2 && m.stat3},
        {"MainMenu.desc", bool(m.desc)},
        {"MainMenu.monsterIcon", bool(m.monsterIcon)},
        {"MainMenu.monsterPower1", m.monsterPower1 && m.monsterPower2},
        {"MainMenu.gunItemBackground", all(m.gunItemBackground, MainMenu::kGuns)},
        {"MainMenu.gunItems", all(m.gunItems, MainMenu::kGuns)},
        {"MainMenu.unlockables", bool(m.unlockables)},
        {"MainMenu.button", bool(m.button)},
        {"MainMenu.noWorkshopContent", bool(m.noWorkshopContent)},
        {"MainMenu.workshopContent", bool(m.workshopContent)},
        {"MainMenu.gunsWorkshop", bool(m.gunsWorkshop)},
        {"MainMenu.towerWorkshop", bool(m.towerWorkshop)},
        {"MainMenu.gunSwapWorkshopButton", bool(m.gunSwapWorkshopButton)},
        {"MainMenu.towerSwapWorkshopButton", bool(m.towerSwapWorkshopButton)},
        {"MainMenu.gunPartsGO", all(m.gunPartsGO, MainMenu::kGunPartKinds)},
        {"MainMenu.guns", all(m.guns, MainMenu::kGuns)},
        {"MainMenu.gunUnlockButtons", all(m.gunUnlockButtons, MainMenu::kGuns)},
        {"CashAndExp.EXPBar", bool(c.EXPBar)},
        {"CashAndExp.cashAmount", bool(c.cashAmount)},
        {"CashAndExp.lvlText", bool(c.lvlText)},
        {"CashAndExp.mainMenu", bool(c.mainMenu)},
        {"CashAndExp.ShopVideoNun", bool(c.ShopVideoNun)},
        {"CashAndExp.EXPMultiplier", c.EXPMultiplier > 0},
        {"ModeDetails.selectionScreen", bool(d.selectionScreen)},
        {"ModeDetails.cards", d.cards.size() == cards},
        {"ModeDetails.cardAnimators", all(d.cardAnimators, cards)},
        {"ModeDetails.dropDowns", all(d.dropDowns, cards)},
        {"ModeDetails.card1", all(d.card1, MainMenu::kEquipSlots)},
        {"ModeDetails.card2", all(d.card2, MainMenu::kEquipSlots)},
        {"ModeDetails.card3", all(d.card3, MainMenu::kEquipSlots)},
        {"ModeDetails.locks", all(d.locks, cards)},
        {"ModeDetails.types", all(d.types, cards)},
        {"ModeDetails.progress", all(d.progress, cards)},
        {"ModeDetails.levelSelector", all(d.levelSelector, cards)},
        {"ModeDetails.cashAndExp", bool(d.cashAndExp)},
        {"ModeDetails.selectionIcon", !d.selectionIcon.empty()},
    };
    std::vector<std::string> unset;
    for (const auto& [name, set] : fields)
        if (!set) unset.emplace_back(name);
    return unset;
}

TEST_F(MenuSceneTest, EveryControllerFieldIsSetOnceTheMenuRuns) {
    const auto unset = UnsetFields(*menu(), *cash(), *mode(), content_);
    std::string names;
    for (const auto& name : unset)
        names += " " + name;
    EXPECT_TRUE(unset.empty()) << "unset:" << names;
    // The lists are the run's own assets, in content order (the save file's index base).
    for (std::size_t i = 0; i < content_.units.turrets.size(); ++i)
        EXPECT_EQ(menu()->purchasableTurrets[i], content_.units.turrets[i].turret) << i;
    for (std::size_t i = 0; i < content_.units.monsters.size(); ++i)
        EXPECT_EQ(menu()->monsters[i], content_.units.monsters[i].monster) << i;
    for (std::size_t i = 0; i < content_.units.cards.size(); ++i)
        EXPECT_EQ(mode()->cards[i], content_.units.cards[i]) << i;
    // The settings sliders drive this scene's sound service (built before it woke).
    ASSERT_TRUE(SFX::instance);
    EXPECT_EQ(SFX::instance->musicManager.get(), menu()->musicManager.get());
    EXPECT_EQ(SFX::instance->sfxManager.get(), menu()->sfxManager.get());
}

TEST_F(MenuSceneTest, FreshProfileStartsInTheLobbyWithTheDesignersStartValues) {
    EXPECT_EQ(cash()->playerCash, content_.menu.start.playerCash);
    EXPECT_EQ(cash()->playerLVL, content_.menu.start.playerLVL);
    EXPECT_EQ(At(MenuScene::kCashLabel)->GetComponent<Text>()->text,
              std::to_string(content_.menu.start.playerCash));
    EXPECT_EQ(At(MenuScene::kLevelLabel)->GetComponent<Text>()->text, "1");
    EXPECT_EQ(Alpha(MenuScene::kLobby), 1.0f);
    for (const std::string_view hidden :
         {MenuScene::kShop, MenuScene::kEquipment, MenuScene::kSelection, MenuScene::kSettings,
          MenuScene::kCurrencyPanel, MenuScene::kBlur}) {
        EXPECT_EQ(Alpha(hidden), 0.0f) << hidden;
    }
    // The first cash change (the winnings, none) wrote the new profile.
    EXPECT_TRUE(std::filesystem::exists(SaveSystem::path));
    // Only the first card is open to a level-1 player.
    EXPECT_FALSE(mode()->locks[0]->activeSelf());
    EXPECT_TRUE(mode()->locks[1]->activeSelf());
}

// A new player answers the advisory and the consent before the tutorial shows anything: its
// pointer is off while those screens are up, and the gift button lies under its dark panel.
TEST_F(NewPlayerMenuTest, TutorialWaitsUnderTheConsent) {
    std::vector<std::string> popups;
    TextPopup::onShown.Add([&](std::string_view id, std::string_view) { popups.emplace_back(id); });
    // The stand-in host's answers come between frames, as the window loop delivers them.
    for (int frame = 0; frame < 180; ++frame) {
        HostBridge::DeliverPending();
        Frames(1);
    }
    ASSERT_TRUE(Tutorial::tutorialOn);
    ASSERT_TRUE(HeaiUI::instance);
    ASSERT_TRUE(At("MenuCanvas/Consent")->activeInHierarchy());
    const Canvas* pointerCanvas = At("TutorialCanvas")->GetComponent<Canvas>();
    ASSERT_NE(pointerCanvas, nullptr);
    EXPECT_FALSE(pointerCanvas->enabled());
    EXPECT_TRUE(popups.empty());  // the first step's popup came with the menu's start

    HeaiUI::instance->PrivacyBtnInfo(0);
    HeaiUI::instance->PrivacyBtnInfo(4);
    Frames(2);
    EXPECT_FALSE(At("MenuCanvas/Consent")->activeInHierarchy());
    EXPECT_TRUE(pointerCanvas->enabled());
    EXPECT_TRUE(At("TutorialCanvas/TutorialPointer")->activeInHierarchy());
    // The first step's text, faded under the screens, is said again when they go.
    EXPECT_EQ(popups, std::vector<std::string>{Tutorial::kFirstMenuPopup});
    TextPopup::onShown.Clear();
    EXPECT_LT(At("MenuCanvas/GiftButton")->transform().GetSiblingIndex(),
              At("MenuCanvas/TutorialPanel")->transform().GetSiblingIndex());
}

// One stray tap on the reset button must not erase the profile: it asks first, and "no" keeps
// everything.
TEST_F(MenuSceneTest, ResetAsksFirstAndNoKeepsTheProfile) {
    BuyAndEquipFirstTurret();
    ASSERT_EQ(menu()->ownedTurrets.size(), 1u);
    Press(MenuScene::kSettingsButton);
    Press(MenuScene::kResetButton);
    EXPECT_EQ(Alpha(MenuScene::kResetConfirm), 1.0f);
    EXPECT_EQ(menu()->ownedTurrets.size(), 1u);
    Press(MenuScene::kResetNo);
    EXPECT_EQ(Alpha(MenuScene::kResetConfirm), 0.0f);
    ReloadMenu();
    EXPECT_EQ(menu()->ownedTurrets.size(), 1u);

    Press(MenuScene::kSettingsButton);
    Press(MenuScene::kResetButton);
    const int loads = SceneManager::loadCount();
    Press(MenuScene::kResetYes);
    ASSERT_TRUE(MenuRunning(loads));
    EXPECT_TRUE(menu()->ownedTurrets.empty());
    EXPECT_EQ(cash()->playerCash, content_.menu.start.playerCash);
}

// The opened entry grows to 1050 units, more than the list shows, so the list scrolls.
TEST_F(MenuSceneTest, OpenedShopEntryMakesTheListScrollAsFarAsItReaches) {
    Press(MenuScene::kShopButton);
    const RectTransform& list = *At(MenuScene::kShopEntries)->rectTransform();
    const float folded = list.sizeDelta.y;
    Press(MenuScene::ShopEntryPath(0));
    EXPECT_FLOAT_EQ(list.sizeDelta.y - folded, 1050.0f - 150.0f);
    EXPECT_GT(list.sizeDelta.y, At(MenuScene::kShopList)->rectTransform()->sizeDelta.y);
    EXPECT_NE(At(MenuScene::ShopEntryPath(0) + "/DetailPanel"), nullptr);
    Press(MenuScene::ShopEntryPath(0));
    EXPECT_FLOAT_EQ(list.sizeDelta.y, folded);
}

// A language picked in the settings is kept and the menu comes back written in it.
TEST_F(MenuSceneTest, PickedLanguageRelabelsTheMenu) {
    const auto caption = [] {
        return At(std::string(MenuScene::kPlayButton) + "/Label")->GetComponent<Text>()->text;
    };
    EXPECT_EQ(caption(), "开始游戏");
    Press(MenuScene::kSettingsButton);
    Press(MenuScene::kLanguageDropdown);
    const int loads = SceneManager::loadCount();
    Press(std::string(MenuScene::kLanguageDropdown) + "/Dropdown List/Item 1");
    ASSERT_TRUE(MenuRunning(loads));
    EXPECT_EQ(caption(), "Play");
    EXPECT_EQ(At(MenuScene::kLanguageDropdown)->GetComponent<Dropdown>()->value(), 1);
    EXPECT_EQ(LanguageChoice::Stored(), Language::En);
}

// The paths docs/menu-controls.md lists, with each placeholder over its range.
std::vector<std::string> DocumentedPaths(const BattleSceneContent& content) {
    std::ifstream in(ContentFolder() / ".." / "docs" / "menu-controls.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::regex row(R"(\| `(MenuCanvas/[^`]*)`)");
    const int entries = static_cast<int>(content.units.turrets.size());
    const std::pair<const char*, std::pair<int, int>> ranges[] = {
        {"Card{i}", {0, 2}},    {"Entry{i}", {0, entries - 1}},
        {"Upgrade{s}", {0, 5}}, {"Power{k}", {1, 3}},
        {"Icon{k}", {0, 4}},    {"Slot{i}", {0, 4}},
    };
    std::vector<std::string> paths;
    std::function<void(const std::string&)> expand = [&](const std::string& path) {
        for (const auto& [token, range] : ranges) {
            const auto at = path.find(token);
            if (at == std::string::npos) continue;
            const std::string stem(token, std::string_view(token).find('{'));
            for (int n = range.first; n <= range.second; ++n)
                expand(path.substr(0, at) + stem + std::to_string(n) +
                       path.substr(at + std::string_view(token).size()));
            return;
        }
        paths.push_back(path);
    };
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
         ++it) {
        expand((*it)[1].str());
    }
    return paths;
}

TEST_F(MenuSceneTest, EveryDocumentedControlIsThereAndTakesItsPress) {
    const auto paths = DocumentedPaths(content_);
    ASSERT_GT(paths.size(), 60u);
    // A player far enough on for every card and the workshop, with cash for every upgrade.
    GameUtlits::EXPGained = 50 * 50 * 49;
    GameUtlits::CashGained = 100000;
    // Two kinds met, so the book has pages to turn.
    MainMenu::seenMonsters = {content_.units.monsters[0].monster,
                              content_.units.monsters[1].monster};
    ReloadMenu();
    BuyAndEquipFirstTurret();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ReloadMenu();
        // Open what the control sits on.
        const auto under = [&](std::string_view prefix) { return path.starts_with(prefix); };
        if (under(MenuScene::kShop)) Press(MenuScene::kShopButton);
        if (under(MenuScene::kShopEntries) && path.find("/DetailPanel") != std::string::npos)
            Press(path.substr(0, path.find("/DetailPanel")));
        if (under(MenuScene::kEquipment)) Press(MenuScene::kEquipmentButton);
        if (under(MenuScene::kWorkshop)) Press(MenuScene::kWorkshopButton);
        // A power slot takes taps once the turret's mastery opened it: ten upgrades of each
        // value open all three.
        if (path.find("/Power") != std::string::npos) {
            for (int stat = 0; stat < 3; ++stat)
                for (int n = 0; n < 10; ++n)
                    Press(MenuScene::UpgradePath(stat));
        }
        if (under(MenuScene::kSelection)) Press(MenuScene::kPlayButton);
        if (under(MenuScene::kSelection) && path.find("/Options/") != std::string::npos)
            Press(path.substr(0, path.find("/Options/")));
        if (under(MenuScene::kSettings)) Press(MenuScene::kSettingsButton);
        if (under(MenuScene::kResetConfirm)) Press(MenuScene::kResetButton);
        if (under(MenuScene::kCurrencyPanel)) Press(MenuScene::kCashButton);
        if (under(MenuScene::kBook)) Press(MenuScene::kBookButton);
        // The compliance screens and the gift panel open from code (the start sequence, the
        // consent dialog, the gift button).
        if (under("MenuCanvas/Consent") && HeaiUI::instance) {
            HeaiUI::instance->InitPrivacyVoid();
            if (path.ends_with("AgreeButton")) HeaiUI::instance->PrivacyBtnInfo(0);
        }
        if (under("MenuCanvas/Documents") && HeaiUI::instance) HeaiUI::instance->BtnShiyong();
        if (under("MenuCanvas/GiftPanel")) menu()->OpenVIdeoUI();
        // The offer of a battle cut short shows when the menu starts with one waiting.
        if (under("MenuCanvas/ResumeOffer")) {
            BattleResumeOffer::pending = BattleResumeOffer::Battle{};
            ReloadMenu();
        }
        const GameObject* control = At(path);
        ASSERT_NE(control, nullptr);
        if (control->GetComponent<Selectable>()) {
            EXPECT_TRUE(EventSystem::Press(path));
        }
        Frames(2);
    }
}

bool BattleRunning() {
    const auto* gen = ProceduralGeneration::instance.get();
    return gen && gen->manager && gen->manager->activeSelf() && GameManager::instance;
}

// The round a player plays: buy and equip a turret, choose the first card's first level, fight
// until the hero has some kills, take the results screen's way back to the menu, and find the
// winnings in the profile.
TEST_F(MenuSceneTest, LobbyToBattleAndBackAppliesTheWinnings) {
    BuyAndEquipFirstTurret();
    ASSERT_EQ(MainMenu::equippedTurrets.size(), 1u);
    const int cashBefore = cash()->playerCash;
    const int experienceBefore = TotalExperience(*cash());

    Press(MenuScene::kPlayButton);
    EXPECT_EQ(Alpha(MenuScene::kSelection), 1.0f);
    Press(MenuScene::CardPath(0));
    Press(MenuScene::kSelectionStart);
    ASSERT_TRUE(engine().RunUntil(
        [] { return SceneManager::GetActiveScene().buildIndex() == BattleScene::kBuildIndex; },
        kLoadFrames));
    ASSERT_TRUE(EventSystem::Press(BattleScene::kSkipButtonPath));
    ASSERT_TRUE(engine().RunUntil(BattleRunning, 100000));
    ASSERT_TRUE(
        engine().RunUntil([] { return GameManager::instance->EXPGained > 0; }, 60 * 60 * 3));
    GameManager::instance->GameOver();
    ASSERT_TRUE(engine().RunUntil(
        [] {
            const GameManager* d = GameManager::instance.get();
            return d && d->canvButton && d->canvButton->interactable;
        },
        60 * 60));
    const int cashWon = GameUtlits::CashGained;
    const int experienceWon = GameUtlits::EXPGained;
    EXPECT_GT(experienceWon, 0);

    const int loads = SceneManager::loadCount();
    ASSERT_TRUE(EventSystem::Press(BattleSceneResults::kMenuButton));
    ASSERT_TRUE(MenuRunning(loads));
    Seconds(1.0f);
    EXPECT_EQ(cash()->playerCash, cashBefore + cashWon);
    EXPECT_EQ(TotalExperience(*cash()), experienceBefore + experienceWon);
    EXPECT_EQ(GameUtlits::CashGained, 0);
    EXPECT_EQ(MainMenu::equippedTurrets.size(), 1u);
}

// From level 50 the parts a battle booked make a gun in the workshop; chosen on the guns page,
// it is the gun the hero carries into the next battle.
TEST_F(MenuSceneTest, AGunMadeInTheWorkshopIsTheOneTheHeroCarries) {
    GameUtlits::EXPGained = 50 * 50 * 49;
    ReloadMenu();
    ASSERT_EQ(cash()->playerLVL, MainMenu::kWorkshopLevel);
    BuyAndEquipFirstTurret();
    Press(MenuScene::kWorkshopButton);
    EXPECT_FALSE(At("MenuCanvas/Workshop/LockedNote")->activeSelf());
    for (const int part : MainMenu::PartsOfGun(1))
        MainMenu::gunPartsOwned[static_cast<std::size_t>(part)] = 1;
    Press(MenuScene::WorkshopUnlockPath(1));
    EXPECT_TRUE(menu()->gunsUnlocked[1]);
    EXPECT_FALSE(menu()->gunUnlockButtons[1]->interactable);
    Press(MenuScene::kWorkshopBack);

    Press(MenuScene::kEquipmentButton);
    Press(MenuScene::kGunTab);
    EXPECT_FALSE(At(MenuScene::GunItemPath(0))->activeSelf());
    Press(MenuScene::GunItemPath(1));
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, 1);
    Press(MenuScene::kEquipmentBack);

    Press(MenuScene::kPlayButton);
    Press(MenuScene::CardPath(0));
    Press(MenuScene::kSelectionStart);
    ASSERT_TRUE(engine().RunUntil(
        [] { return SceneManager::GetActiveScene().buildIndex() == BattleScene::kBuildIndex; },
        kLoadFrames));
    ASSERT_TRUE(EventSystem::Press(BattleScene::kSkipButtonPath));
    ASSERT_TRUE(engine().RunUntil(BattleRunning, 100000));
    // The hero takes up its weapon when it first runs.
    const auto armed = [] {
        const PlayerAttack* hero = FindObjectOfType<PlayerAttack>();
        return hero && hero->gameObject().activeInHierarchy();
    };
    ASSERT_TRUE(engine().RunUntil(armed, 60 * 60));
    Frames(2);
    const PlayerAttack* hero = FindObjectOfType<PlayerAttack>();
    EXPECT_EQ(hero->selectedGunIndex, 1);
}

// On a 4:3 tablet the settings panel grows with the control size and still fits the screen,
// and its own buttons take taps where they are drawn; the lobby's full screen keeps its size.
TEST_F(MenuSceneTest, SettingsPanelGrowsWithTheControlSizeAndStillFitsATablet) {
    // Consent given before, so no dialog lies over the menu's taps once the advisory is gone.
    ASSERT_TRUE(PlayerPrefs::SetString("Tolvendrik_Priva", "1"));
    ReloadMenu();
    for (int i = 0; i < 8; ++i) {  // the advisory waits for the host's text, then 2 s
        HostBridge::DeliverPending();
        Seconds(0.5f);
    }
    Screen::width = 1024;
    Screen::height = 768;
    Frames(2);
    Press(MenuScene::kSettingsButton);
    const GameObject* panel = At(MenuScene::kSettings);
    const GameObject* play = At(MenuScene::kPlayButton);
    ASSERT_TRUE(panel && play);
    const UiGeometry::Rect small = UiGeometry::ScreenRect(*panel);
    const float playWidth = UiGeometry::ScreenRect(*play).width;
    for (int i = 0; i < 5; ++i)
        Press("MenuCanvas/Settings/ScaleUp");
    EXPECT_EQ(Accessibility::uiScalePercent(), 150);
    Frames(2);
    const UiGeometry::Rect large = UiGeometry::ScreenRect(*panel);
    EXPECT_GT(large.width, 1.3f * small.width);
    EXPECT_GE(large.x, 0.0f);
    EXPECT_GE(large.y, 0.0f);
    EXPECT_LE(large.x + large.width, 1024.0f);
    EXPECT_LE(large.y + large.height, 768.0f);
    EXPECT_FLOAT_EQ(UiGeometry::ScreenRect(*play).width, playWidth);
    // A real tap on the grown minus button, where the 100 % one did not reach.
    const GameObject* down = At("MenuCanvas/Settings/ScaleDown");
    ASSERT_NE(down, nullptr);
    auto& input = Input::UseSource<ScriptedInputSource>();
    input.Tap(UiGeometry::ScreenPosition(*down));
    Seconds(0.6f);
    EXPECT_EQ(Accessibility::uiScalePercent(), 140);
    Screen::Reset();
}

}  // namespace
}  // namespace lk
