// Level selection: the cards and their locks, the level lists, and the choice handed to the
// battle.
#include "data/TextIds.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

// Drives level selection both ways: from a stored profile through a menu start to the cards, lists
// and locks, and from a chosen card and level to the statics a battle reads. The return trip is
// played by setting those statics as the results would, then starting the menu again, which moves
// them into the card assets. Cards and statics outlive a menu, so the order matters: card fields
// and level records are set before AtLevel, battle results after LeaveForBattle and before the
// next StartMenu. The two rules tests call static functions and need no menu.
class ModeDetailsTest : public MenuTest {
  protected:
    // A player of `level` with the Cannon equipped, on the menu.
    ModeDetails& AtLevel(int level) {
        // The profile carries no card arrays, so the start leaves the cards as they are in memory.
        // That is why a test can set mainLevel or endlessBestWave on scene_.cards before calling
        // this and still find them afterwards.
        PlayerData p = CashProfile(500, 0, level);
        p.ownedTurrets = {0};
        // Without an equipped turret LoadSelectionScreen refuses to open, so tests that go on to a
        // battle depend on this entry.
        p.equippedTurrets = {0};
        StoreProfile(p);
        StartMenu();
        Settle();
        return Selection();
    }
    // Texts in list order, so a position here is also the index to pass to SetValue.
    static std::vector<std::string> Entries(const Dropdown& list) {
        std::vector<std::string> texts;
        for (const auto& option : list.options)
            texts.push_back(option.text);
        return texts;
    }
};

TEST(ModeDetailsRules, LevelListsRunFromTheFurthestLevelDownToTheFirst) {
    EXPECT_EQ(ModeDetails::LevelEntries(1, 1), std::vector<std::string>{"1-1"});
    const std::vector<std::string> entries = ModeDetails::LevelEntries(2, 3);
    // Ten entries for main level 1 plus three for 2-1 to 2-3.
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ((std::vector<std::string>(entries.begin(), entries.begin() + 4)),
              (std::vector<std::string>{"2-3", "2-2", "2-1", "1-10"}));
    EXPECT_EQ(entries.back(), "1-1");
    // The last level lists everything: 5 main levels of 10.
    EXPECT_EQ(ModeDetails::LevelEntries(5, 10).size(), 50u);
}

TEST(ModeDetailsRules, ProgressIsTheShareOfTheFiftyLevelsReached) {
    // The share counts the levels before the current one, each worth 2%. For 2-3 that is 10 + 2 =
    // 12 levels, so 24%; for 5-10 it is 49, so reaching the last level shows 98%, not 100%.
    const struct {
        int main, sub;
        float percent;
    } cases[] = {{1, 1, 0.0f}, {2, 1, 20.0f}, {2, 3, 24.0f}, {5, 10, 98.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(ModeDetails::CardProgress(c.main, c.sub), c.percent) << c.main << "-" << c.sub;
}

TEST_F(ModeDetailsTest, ACardOpensAtItsRequiredLevelWithItsLevelsListed) {
    // Set before AtLevel because the menu start builds the level list and the labels from the
    // card.
    scene_.cards[1]->mainLevel = 2;
    scene_.cards[1]->subLevel = 3;
    scene_.cards[1]->progress = 24.0f;
    ModeDetails& selection = AtLevel(5);  // the Desert card needs 5, the Snow card 10

    EXPECT_FALSE(selection.locks[1]->activeSelf());
    EXPECT_TRUE(selection.locks[2]->activeSelf());
    EXPECT_EQ(selection.types[1]->sprite, "IconDesert");
    EXPECT_TRUE(selection.types[1]->GetComponent<Outline>()->enabled());
    EXPECT_EQ(selection.types[1]->gameObject().rectTransform()->sizeDelta,
              (Vector2{400.0f, 350.0f}));
    EXPECT_FALSE(selection.types[2]->GetComponent<Outline>()->enabled());
    EXPECT_EQ(selection.progress[1]->text, TextOf(TextIds::kCardProgress) + "24%");
    EXPECT_EQ(Entries(*selection.levelSelector[1]), ModeDetails::LevelEntries(2, 3));
    EXPECT_EQ(selection.levelSelector[1]->options[0].image, "LevelIcon");
    // A locked card gets no entries at all, not even 1-1.
    EXPECT_TRUE(selection.levelSelector[2]->options.empty());

    ClearSounds();
    // Sounds of the start were cleared just above, so the one sound expected next can only come
    // from this pick.
    selection.levelSelector[1]->SetValue(4);
    EXPECT_EQ(Sounds(), std::vector<int>{TWEEN_OPEN_TURRET});
    // Card 2 is still locked at level 5: the tap brings a popup and leaves currentCardOpen at -1.
    selection.CardOpen(2);
    EXPECT_EQ(Popups().back(), TextOf(TextIds::kCardLocked));
    EXPECT_EQ(ModeDetails::currentCardOpen, -1);
}

TEST_F(ModeDetailsTest, StartingAnEarlierLevelKeepsTheFurthestOneForTheResults) {
    scene_.cards[0]->mainLevel = 2;
    scene_.cards[0]->subLevel = 3;
    ModeDetails& selection = AtLevel(7);
    selection.LoadSelectionScreen();
    selection.CardOpen(0);
    selection.dropDowns[0]->SetValue(2);
    // Counting down from the top: 2-3, 2-2, 2-1, 1-10, 1-9, 1-8 is index 5.
    selection.levelSelector[0]->SetValue(5);  // "1-8"
    selection.LoadLevel();

    EXPECT_EQ(ModeDetails::mainLevel, 1);
    EXPECT_EQ(ModeDetails::subLevel, 8);
    // The maximum comes from the card, not from the pick, so a replay of 1-8 does not lose the 2-3
    // already reached.
    EXPECT_EQ(ModeDetails::maxMainLevel, 2);
    EXPECT_EQ(ModeDetails::maxSubLevel, 3);
    EXPECT_EQ(ModeDetails::difficultySelected, 2);
    EXPECT_EQ(ModeDetails::THEPLAYERLEVEL, 7);
    // The battle scene loads some frames after LoadLevel returns, so the count is taken first and
    // the engine runs until it rises.
    const int loads = SceneManager::loadCount();
    ASSERT_TRUE(engine().RunUntil([&] { return SceneManager::loadCount() > loads; }, 30));
    EXPECT_EQ(scene_.battlesLoaded, 1);
}

TEST_F(ModeDetailsTest, TheScreenRefusesToOpenOrStartWithoutWhatABattleNeeds) {
    // No profile is stored here, so the menu starts as a new player with no turrets.
    StartMenu();
    ModeDetails& selection = Selection();
    selection.LoadSelectionScreen();  // nothing equipped
    EXPECT_EQ(Popups().back(), TextOf(TextIds::kNoTurretEquipped));
    EXPECT_EQ(selection.selectionScreen->GetCurrentStateName(), "Idle");
    selection.LoadLevel();  // no card open
    EXPECT_EQ(Popups().back(), TextOf(TextIds::kNoCardOpen));
    // Gives a load that was wrongly requested time to happen before the count is checked.
    Frames(5);
    EXPECT_EQ(scene_.battlesLoaded, 0);
}

TEST_F(ModeDetailsTest, TheEquippedTurretsShowOnEveryCardAndTheChosenCardOutlivesTheScreen) {
    // Level 10 opens all three cards; the Snow card used below needs it.
    ModeDetails& selection = AtLevel(10);
    selection.LoadSelectionScreen();
    EXPECT_EQ(selection.selectionScreen->GetCurrentStateName(), "ScreenIn");
    for (const auto* icons : {&selection.card1, &selection.card2, &selection.card3}) {
        EXPECT_EQ((*icons)[0]->sprite, "IconCannon");
        EXPECT_TRUE((*icons)[0]->gameObject().activeSelf());
        EXPECT_FALSE((*icons)[1]->gameObject().activeSelf());
    }
    selection.CardOpen(1);
    // Opening a second card folds the first, so one card is open at a time.
    selection.CardOpen(2);
    EXPECT_EQ(selection.cardAnimators[1]->GetCurrentStateName(), "SelectClose");
    EXPECT_EQ(selection.cardAnimators[2]->GetCurrentStateName(), "SelectOpen");
    selection.UnloadSelectionScreen();
    EXPECT_EQ(selection.cardAnimators[2]->GetCurrentStateName(), "SelectClose");
    EXPECT_EQ(selection.selectionScreen->GetCurrentStateName(), "ScreenOut");

    selection.LoadSelectionScreen();
    // No CardOpen since the screen came back: folding the card on leaving is only visual, and
    // currentCardOpen still holds 2.
    selection.LoadLevel();  // the card chosen before
    EXPECT_EQ(ModeDetails::currentCardOpen, 2);
    const int loads = SceneManager::loadCount();
    ASSERT_TRUE(engine().RunUntil([&] { return SceneManager::loadCount() > loads; }, 30));
    EXPECT_EQ(scene_.battlesLoaded, 1);
}

TEST_F(ModeDetailsTest, AWonFurthestLevelMovesItsCardOnAtTheNextStart) {
    AtLevel(1);
    LeaveForBattle();
    // What the results of a won 1-1 on card 0 leave behind.
    ModeDetails::currentCardOpen = 0;
    // These name the level to move on to, not the one won: after 1-1 that is 1-2.
    ModeDetails::mainLevel = 1;
    ModeDetails::subLevel = 2;
    ModeDetails::changeLevel = true;
    ModeDetails::difficultySelected = 1;
    StartMenu();

    EXPECT_EQ(scene_.cards[0]->subLevel, 2);
    EXPECT_EQ(scene_.cards[0]->progress, 2.0f);
    EXPECT_EQ(Entries(*Selection().levelSelector[0]), (std::vector<std::string>{"1-2", "1-1"}));
    // The start uses up the result, so a later start does not apply it to the card again.
    EXPECT_FALSE(ModeDetails::changeLevel);
    EXPECT_EQ(ModeDetails::currentCardOpen, -1);
    EXPECT_EQ(ModeDetails::difficultySelected, 0);
    LeaveForBattle();  // the start saved before the card moved on; leaving writes it
    EXPECT_EQ(StoredProfile().subLevel[0], 2);
}

TEST_F(ModeDetailsTest, AWonLastLevelOffersTheEndlessBattleAboveIt) {
    // Every card stands at 5-10, so only the records of won levels can tell card 0 from card 1.
    for (const auto& card : scene_.cards) {
        card->mainLevel = 5;
        card->subLevel = 10;
    }
    scene_.cards[0]->endlessBestWave = 7;
    // Card 0's 5-10 was won; card 1 only reached it.
    GameUtlits::_instance().LevelData = {"0/1/5/10", "1/0/5/9"};
    ModeDetails& selection = AtLevel(5);

    std::vector<std::string> offered = ModeDetails::LevelEntries(5, 10);
    // The endless entry goes in at index 0 and pushes the others down by one, which puts 5-10 at
    // index 1.
    offered.insert(offered.begin(), TextOf(ModeDetails::kEndlessKey));
    EXPECT_EQ(Entries(*selection.levelSelector[0]), offered);
    EXPECT_EQ(selection.levelSelector[0]->value(), 1);  // a start without a pick plays 5-10
    ASSERT_TRUE(selection.endlessBest[0]->gameObject().activeSelf());
    EXPECT_NE(selection.endlessBest[0]->text.find('7'), std::string::npos);
    EXPECT_EQ(Entries(*selection.levelSelector[1]), ModeDetails::LevelEntries(5, 10));
    EXPECT_FALSE(selection.endlessBest[1]->gameObject().activeSelf());

    selection.LoadSelectionScreen();
    selection.CardOpen(0);
    selection.levelSelector[0]->SetValue(0);
    selection.LoadLevel();
    EXPECT_TRUE(ModeDetails::endless);
    // An endless battle still carries the card's furthest level, so the endless flag alone sets it
    // apart from a normal 5-10.
    EXPECT_EQ(ModeDetails::mainLevel, 5);
    EXPECT_EQ(ModeDetails::subLevel, 10);
    EXPECT_EQ(ModeDetails::endlessBestWave, 7);
    const int loads = SceneManager::loadCount();
    ASSERT_TRUE(engine().RunUntil([&] { return SceneManager::loadCount() > loads; }, 30));
    EXPECT_EQ(scene_.battlesLoaded, 1);
}

TEST_F(ModeDetailsTest, TheEndlessBestWaveReachesTheCardAndTheSaveFile) {
    scene_.cards[2]->mainLevel = 5;
    scene_.cards[2]->subLevel = 10;
    scene_.cards[2]->endlessBestWave = 4;
    GameUtlits::_instance().LevelData = {"2/2/5/10"};
    AtLevel(10);
    LeaveForBattle();
    // What the results of an endless battle of 9 waves leave behind.
    ModeDetails::currentCardOpen = 2;
    ModeDetails::endless = true;
    ModeDetails::endlessBestWave = 9;
    StartMenu();
    EXPECT_EQ(scene_.cards[2]->endlessBestWave, 9);
    EXPECT_FALSE(ModeDetails::endless);
    LeaveForBattle();
    // One value per card, in card order; cards without an endless run store 0.
    EXPECT_EQ(StoredProfile().endlessBestWave, (std::vector<std::int32_t>{0, 0, 9}));

    // The file gives it back; a worse run does not lower it.
    scene_.cards[2]->endlessBestWave = 0;
    // The previous start cleared the endless flag, so the second result has to be set up from
    // scratch.
    ModeDetails::currentCardOpen = 2;
    ModeDetails::endless = true;
    ModeDetails::endlessBestWave = 3;
    StartMenu();
    // With the card zeroed, 9 can only come from the file, and the new 3 is below it. A plain
    // overwrite would show 3 here.
    EXPECT_EQ(scene_.cards[2]->endlessBestWave, 9);
}

TEST_F(ModeDetailsTest, TheResetPutsTheStaticsAndEveryCardBack) {
    ModeDetails& selection = AtLevel(10);
    // Each value differs from its default, so a field the reset missed would show up below.
    ModeDetails::THEPLAYERLEVEL = 10;
    ModeDetails::maxMainLevel = 4;
    ModeDetails::mainLevel = 3;
    ModeDetails::currentCardOpen = 1;
    scene_.cards[2]->mainLevel = 5;
    scene_.cards[2]->progress = 80.0f;
    scene_.cards[2]->difficultySelected = 2;
    scene_.cards[2]->endlessBestWave = 12;
    selection.ResetModeDetails();
    EXPECT_EQ(ModeDetails::currentCardOpen, -1);
    EXPECT_EQ(ModeDetails::mainLevel, 1);
    EXPECT_EQ(ModeDetails::maxMainLevel, 1);
    EXPECT_EQ(ModeDetails::THEPLAYERLEVEL, 10);  // not part of the reset
    EXPECT_EQ(scene_.cards[2]->mainLevel, 1);
    EXPECT_EQ(scene_.cards[2]->progress, 0.0f);
    EXPECT_EQ(scene_.cards[2]->difficultySelected, 0);
    EXPECT_EQ(scene_.cards[2]->endlessBestWave, 0);
}

}  // namespace
}  // namespace lk::menutest
