// The profile between the menu and the save file: what a start loads, what every save writes,
// and what survives a battle, a damaged file and a full reset.
#include <fstream>
#include <functional>

#include "data/TextIds.h"
#include "meta/PlayerDataFromMenu.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

using MenuProfileTest = MenuTest;

std::vector<std::string> Names(const std::vector<std::shared_ptr<Turret>>& list) {
    std::vector<std::string> names;
    for (const auto& t : list)
        names.push_back(t->name);
    return names;
}
std::vector<std::string> Names(const std::vector<std::shared_ptr<Monster>>& list) {
    std::vector<std::string> names;
    for (const auto& m : list)
        names.push_back(m->name);
    return names;
}

// Every member a save of a new profile writes, with the test content's authored values.
PlayerData NewProfile() {
    PlayerData p;
    p.playerCash = 500;
    p.playerEXP = 0;
    p.playerLVL = 1;
    p.gunsUnlocked = {false, false, false};
    p.selectedGunIndex = 3;
    p.attackSpeeds = {1.0f, 1.0f, 1.0f};
    p.attackRanges = {30.0f, 30.0f, 30.0f};
    p.attackDamages = {10.0f, 10.0f, 10.0f};
    p.attackSpeedRates = {0.1f, 0.1f, 0.1f};
    p.attackRangeRates = {0.5f, 0.5f, 0.5f};
    p.attackDamageRates = {1.5f, 1.5f, 1.5f};
    p.exps = {0.0f, 0.0f, 0.0f};
    p.specialPower = {-1, -1, -1};
    p.difficultySelected = {0, 0, 0};
    p.mainLevel = {1, 1, 1};
    p.subLevel = {1, 1, 1};
    p.progress = {0.0f, 0.0f, 0.0f};
    p.year = 1;
    p.month = 1;
    p.day = 1;
    p.hour = 0;
    p.minute = 0;
    p.second = 0;
    return p;
}

TEST_F(MenuProfileTest, AFreshInstallWritesACompleteFileRightAfterTheFirstStart) {
    StartMenu();

    EXPECT_EQ(LogCount("Save Path not found in " + SaveSystem::path.string()), 1);
    // No file at all: a new player, whom the tutorial leads from here.
    EXPECT_TRUE(Tutorial::tutorialOn);
    // Written by applying the (empty) winnings: the gun-part counts do not exist yet.
    EXPECT_EQ(StoredProfile(), NewProfile());
}

TEST_F(MenuProfileTest, AProgramRestartGetsBackEverythingTheMenuSaved) {
    StoreProfile(CashProfile(5000, 0, 6));
    MainMenu& menu = StartMenu();
    Settle();
    Buy(menu, 0);
    Buy(menu, 2);
    Show(menu, 1);
    menu.EquipTurret();
    menu.UpgradeTurretStats(0);
    menu.UpgradeTurretStats(4);
    Show(menu, 0);
    menu.EquipTurret();
    menu.gunsUnlocked = {false, true, false};
    menu.rewardCollectedDateTime = {2026, 12, 25, 10, 45, 1};
    MainMenu::SELECTED_GUN_INDEX = 1;
    MainMenu::gunPartsOwned.assign(MainMenu::kGunPartKinds, 0);
    MainMenu::gunPartsOwned[3] = 2;
    MainMenu::seenMonsters = {scene_.monsters[2], scene_.monsters[0]};
    scene_.cards[0]->mainLevel = 2;
    scene_.cards[0]->subLevel = 3;
    scene_.cards[0]->progress = 24.0f;
    scene_.cards[0]->difficultySelected = 2;
    LeaveForBattle();  // leaving the menu saves what no cash change wrote yet
    const PlayerData saved = StoredProfile();

    // The program starts again: statics and assets as shipped, the file as it was left.
    MainMenu::ResetStatics();
    ModeDetails::ResetStatics();
    for (const auto& t : scene_.turrets) {
        t->attackSpeed = t->baseAttackSpeed;
        t->atkRangeRate = t->baseAtkRangeRate;
        t->exp = 0.0f;
    }
    for (const auto& c : scene_.cards)
        *c = *CardKind(c->name, c->levelRequirement);
    MainMenu& again = StartMenu();

    EXPECT_EQ(Names(again.ownedTurrets), (std::vector<std::string>{"Cannon", "Mortar"}));
    EXPECT_EQ(Names(MainMenu::equippedTurrets), (std::vector<std::string>{"Mortar", "Cannon"}));
    EXPECT_EQ(Names(MainMenu::seenMonsters), (std::vector<std::string>{"Ogre", "Goblin"}));
    EXPECT_EQ(Wallet().playerCash, 5000 - 300 - 800 - 250 - 100);
    EXPECT_EQ(scene_.turrets[2]->attackSpeed, 1.25f);
    EXPECT_EQ(scene_.turrets[2]->atkRangeRate, 0.55f);
    EXPECT_EQ(scene_.cards[0]->mainLevel, 2);
    // Everything else too: what the menu would write now is what it read.
    EXPECT_EQ(PlayerDataFromMenu(again), saved);
}

TEST_F(MenuProfileTest, ShorterStoredArraysKeepTheAuthoredValuesWithOneLogPerMissingValue) {
    // A file from before the third turret and the third card were added.
    PlayerData p = NewProfile();
    for (auto* member : {&p.attackSpeeds, &p.attackRanges, &p.attackDamages, &p.attackSpeedRates,
                         &p.attackRangeRates, &p.attackDamageRates})
        *member = {2.5f, 2.5f};
    p.exps = {0.4f, 0.4f};
    p.specialPower = {1, 0};
    p.mainLevel = {3, 2};
    p.subLevel = {7, 1};
    p.difficultySelected = {1, 1};
    p.progress = {36.0f, 20.0f};
    StoreProfile(p);
    StartMenu();

    const Turret& added = *scene_.turrets[2];
    EXPECT_EQ(scene_.turrets[1]->attackRange, 2.5f);
    EXPECT_EQ(scene_.turrets[1]->specialPower, 0);
    EXPECT_EQ(added.attackSpeed, 1.0f);
    EXPECT_EQ(added.atkDamageRate, 1.5f);
    EXPECT_EQ(added.exp, 0.0f);
    EXPECT_EQ(added.specialPower, -1);
    EXPECT_EQ(scene_.cards[1]->mainLevel, 2);
    EXPECT_EQ(scene_.cards[2]->mainLevel, 1);
    EXPECT_EQ(scene_.cards[2]->progress, 0.0f);
    EXPECT_EQ(LogCount("Error occured while loading TurretInfo"), 7);
    EXPECT_EQ(LogCount("Error occured while loading ModeDetails"), 4);
}

TEST_F(MenuProfileTest, ABadStoredIndexEndsItsListAndKeepsTheEntriesBeforeIt) {
    struct Case {
        const char* list;
        std::function<void(PlayerData&)> store;
        std::function<std::vector<std::string>()> loaded;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"SeenMonsters",
         [](PlayerData& p) {
             p.seenMonsters = {2, 7, 0};
         },
         [] { return Names(MainMenu::seenMonsters); },
         {"Ogre"}},
        {"OwnedTurrets",
         [](PlayerData& p) {
             p.ownedTurrets = {0, -1, 1};
         },
         [] { return Names(Menu().ownedTurrets); },
         {"Cannon"}},
        {"EquippedTurrets",
         [](PlayerData& p) {
             p.equippedTurrets = {1, -1, 0};
         },
         [] { return Names(MainMenu::equippedTurrets); },
         {"Archer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        LeaveForBattle();  // the last case's menu saves as it is left
        MainMenu::ResetStatics();
        Debug::ClearRecent();
        PlayerData p = NewProfile();
        c.store(p);
        StoreProfile(p);
        StartMenu();
        EXPECT_EQ(c.loaded(), c.expected);
        EXPECT_EQ(LogCount(std::string("Error occured while loading ") + c.list), 1);
    }
}

TEST_F(MenuProfileTest, AMissingScalarKeepsTheMenusValueAndABadDateTheEarliest) {
    PlayerData p = NewProfile();
    p.playerCash = 900;
    p.playerLVL.reset();
    p.selectedGunIndex.reset();
    p.year = 2026;
    p.month = 2;
    p.day = 30;
    StoreProfile(p);
    MainMenu::SELECTED_GUN_INDEX = 1;  // a battle's choice; the start sets it to none of the guns
    MainMenu& menu = StartMenu();

    EXPECT_EQ(Wallet().playerCash, 900);
    EXPECT_EQ(Wallet().playerLVL, 1);
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, MainMenu::kNoGun);
    EXPECT_EQ(menu.rewardCollectedDateTime, DateTime::MinValue());
    EXPECT_EQ(LogCount("Error occured while loading PlayerLVL"), 1);
    EXPECT_EQ(LogCount("Error occured while loading SelectedGunIndex"), 1);
    EXPECT_EQ(LogCount("Error occured while loading RewardCollectedDateTime"), 1);
}

TEST_F(MenuProfileTest, ReturningFromABattleKeepsTheMonstersSeenAndThePartsFoundThere) {
    PlayerData p = NewProfile();
    p.seenMonsters = {0};
    p.gunPartsOwned.assign(MainMenu::kGunPartKinds, 0);
    StoreProfile(p);
    StartMenu();
    LeaveForBattle();
    // What the battle and its results book into the statics.
    MainMenu::seenMonsters.push_back(scene_.monsters[1]);
    MainMenu::gunPartsOwned[4] += 2;
    StartMenu();

    EXPECT_EQ(Names(MainMenu::seenMonsters), (std::vector<std::string>{"Goblin", "Bat"}));
    EXPECT_EQ(MainMenu::gunPartsOwned[4], 2);
    const PlayerData stored = StoredProfile();
    EXPECT_EQ(stored.seenMonsters, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(stored.gunPartsOwned[4], 2);
}

TEST_F(MenuProfileTest, ACardAdvancedByTheResultsIsOnTheDiskWithoutLeavingTheMenu) {
    StoreProfile(NewProfile());
    StartMenu();
    LeaveForBattle();
    // What the results of a won furthest level leave for the menu.
    ModeDetails::currentCardOpen = 0;
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 2;
    ModeDetails::changeLevel = true;
    StartMenu();

    // Read while the menu is still open: a kill now must not lose the advance.
    const PlayerData stored = StoredProfile();
    ASSERT_FALSE(stored.subLevel.empty());
    EXPECT_EQ(stored.mainLevel[0], 1);
    EXPECT_EQ(stored.subLevel[0], 2);
    EXPECT_FLOAT_EQ(stored.progress[0], 2.0f);
}

TEST_F(MenuProfileTest, AResetStartsAFreshProfileButKeepsSeenMonstersPartsAndTurretStats) {
    StoreProfile(CashProfile(5000, 0, 6));
    MainMenu& menu = StartMenu();
    Settle();
    Buy(menu, 0);
    Show(menu, 0);
    menu.EquipTurret();
    menu.UpgradeTurretStats(0);
    menu.gunsUnlocked[0] = true;
    MainMenu::SELECTED_GUN_INDEX = 0;
    MainMenu::seenMonsters = {scene_.monsters[1]};
    MainMenu::gunPartsOwned.assign(MainMenu::kGunPartKinds, 3);
    scene_.cards[0]->mainLevel = 3;
    scene_.cards[0]->progress = 40.0f;
    const float upgraded = scene_.turrets[0]->attackSpeed;
    ASSERT_EQ(upgraded, 1.25f);

    menu.ResetEntireProgress();
    const int loads = SceneManager::loadCount();
    ASSERT_TRUE(engine().RunUntil([&] { return SceneManager::loadCount() > loads; }, 30));
    // The old menu was left without writing the erased profile back.
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::path));
    MainMenu& fresh = Menu();
    Frames(1);

    EXPECT_TRUE(Tutorial::dontPlayTutorial);
    EXPECT_FALSE(Tutorial::tutorialOn);
    EXPECT_EQ(Wallet().playerCash, 500);
    EXPECT_EQ(Wallet().playerLVL, 1);
    EXPECT_TRUE(fresh.ownedTurrets.empty());
    EXPECT_TRUE(MainMenu::equippedTurrets.empty());
    EXPECT_EQ(fresh.gunsUnlocked, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(MainMenu::SELECTED_GUN_INDEX, MainMenu::kNoGun);
    for (const auto& card : scene_.cards) {
        EXPECT_EQ(card->mainLevel, 1);
        EXPECT_EQ(card->progress, 0.0f);
    }
    EXPECT_EQ(Names(MainMenu::seenMonsters), (std::vector<std::string>{"Bat"}));
    EXPECT_EQ(MainMenu::gunPartsOwned, std::vector<int>(MainMenu::kGunPartKinds, 3));
    EXPECT_EQ(scene_.turrets[0]->attackSpeed, upgraded);
    // And the next save writes them into the new file.
    const PlayerData stored = StoredProfile();
    EXPECT_EQ(stored.playerCash, 500);
    EXPECT_TRUE(stored.ownedTurrets.empty());
    EXPECT_EQ(stored.seenMonsters, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(stored.attackSpeeds[0], upgraded);
}

TEST_F(MenuProfileTest, ADamagedFileIsKeptAsideAndThePlayerToldWhatWasLoaded) {
    const struct {
        bool backup;
        std::string_view popup;
        int cash;
    } cases[] = {
        {true, TextIds::kSaveDamagedBackupLoaded, 700},
        {false, TextIds::kSaveDamagedNewProfile, 500},
    };
    test::TempDir folders[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.backup ? "with a backup" : "without a backup");
        LeaveForBattle();  // the last case's menu saves into its own folder as it is left
        SaveSystem::ResetStatics();
        SaveSystem::UseFolder(folders[i].path());
        if (c.backup) StoreProfile(CashProfile(700, 0, 1));
        StoreProfile(CashProfile(900, 0, 1));
        std::ofstream(SaveSystem::path, std::ios::binary | std::ios::trunc) << "not a profile";
        const std::size_t before = Popups().size();
        StartMenu();
        EXPECT_EQ(Wallet().playerCash, c.cash);
        // Whoever had a file has played before, even when nothing of it could be read.
        EXPECT_FALSE(Tutorial::tutorialOn);
        ASSERT_EQ(Popups().size(), before + 1);
        EXPECT_EQ(Popups().back(), TextOf(c.popup));
    }
    LeaveForBattle();  // while the folders are still there
}

TEST_F(MenuProfileTest, TheSlidersTakeTheRunsVolumesHalfASecondInAndGiveThemBackOnLeaving) {
    PlayerSettings::music = 30.0f;
    PlayerSettings::sfx = 70.0f;
    MainMenu& menu = StartMenu();
    Seconds(0.4f);
    EXPECT_EQ(menu.musicManager->value(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(menu.musicManager->value(), 30.0f);
    EXPECT_EQ(menu.sfxManager->value(), 70.0f);

    menu.musicManager->SetValue(80.0f);
    LeaveForBattle();
    EXPECT_EQ(PlayerSettings::music, 80.0f);
    EXPECT_EQ(PlayerSettings::sfx, 70.0f);
}

}  // namespace
}  // namespace lk::menutest
