/*
 * Checks what happens after a battle ends: the rewards paid, the health gauge with its marks and
 * sounds, the unlocking of levels and the gun parts kept. A case sets the chosen level with
 * Choose, builds a fresh director and lets Settle play the results for a given tower health, where
 * zero means defeat. The outcome is read from the director's widgets, the recorded audio events
 * and static state. That static state outlives a director, so successive battles in one case build
 * on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/battle/HudFixture.h"

namespace lk {
namespace {

using namespace battletest;

class Results : public HudTest {
  protected:
    // Sets the selection and the card's furthest level together, since winning compares the two.
    // changeLevel is cleared because an earlier win may have left it set.
    void Choose(int card, int difficulty, int mainLevel, int subLevel, int maxMain, int maxSub) {
        ModeDetails::currentCardOpen = card;
        ModeDetails::difficultySelected = difficulty;
        ModeDetails::mainLevel = mainLevel;
        ModeDetails::subLevel = subLevel;
        ModeDetails::maxMainLevel = maxMain;
        ModeDetails::maxSubLevel = maxSub;
        ModeDetails::changeLevel = false;
    }
    // A mark counts only when it is active and exactly at full scale, so one that is still growing
    // is not counted.
    static int MarksShown(const GameManager& d) {
        int shown = 0;
        for (const Ref<GameObject>& m : {d.skull1, d.skull2, d.skull3}) {
            if (m->activeSelf() && m->transform().localScale() == Vector3::one()) ++shown;
        }
        return shown;
    }
    // Counts the events of one source since the recorder was last cleared, which is why callers
    // clear it after building a director.
    int Plays(const AudioSource& source, AudioEvent::Kind kind) const {
        return static_cast<int>(std::count_if(
            recorder_->events().begin(), recorder_->events().end(), [&](const AudioEvent& e) {
                return e.kind == kind && e.source == source.GetInstanceID();
            }));
    }
};

TEST_F(Results, RewardsFollowDifficultyAndHalveOnARepeatOrADefeat) {
    struct Case {
        const char* what;
        int card, difficulty, exp, cash;
        float towerHp;
        int expectExp, expectCash;
    };
    // The order matters: the second row halves only because the first recorded its win. A new
    // difficulty is a new record and pays in full, 1040 x 1.5 = 1560. The defeat pays half of 2.5
    // times: 100 gives 125, and 30 gives 75, whose half 37.5 comes out as 37, so halving drops the
    // fraction.
    const Case cases[] = {
        {"first win", 0, 0, 1040, 260, 100.0f, 1040, 260},
        {"same level again", 0, 0, 1040, 260, 100.0f, 520, 130},
        {"another difficulty", 0, 1, 1040, 260, 100.0f, 1560, 390},
        {"defeat on card 2, hard", 2, 2, 100, 30, 0.0f, 125, 37},
    };
    int pendingExp = 0;
    int pendingCash = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chosen anew for each row, because winning 1-1 as the furthest level moves the selection
        // on.
        Choose(c.card, c.difficulty, 1, 1, 1, 1);
        GameManager& d = Director();
        d.EXPGained = c.exp;
        d.CashGained = c.cash;
        Settle(d, c.towerHp);
        EXPECT_EQ(d.EXPGained, c.expectExp);
        EXPECT_EQ(d.CashGained, c.expectCash);
        EXPECT_EQ(d.expText->text, std::to_string(c.expectExp));
        EXPECT_EQ(d.cashText->text, std::to_string(c.expectCash));
        // The pending totals add up over battles instead of being replaced: experience runs 1040,
        // 1560, 3120, 3245.
        pendingExp += c.expectExp;
        pendingCash += c.expectCash;
        EXPECT_EQ(GameUtlits::EXPGained, pendingExp);
        EXPECT_EQ(GameUtlits::CashGained, pendingCash);
        const bool won = c.towerHp > 0.0f;
        EXPECT_EQ(d.VICTORY, won);
        EXPECT_EQ(d.titleText->text, TextOf(won ? "147" : "147a"));
        EXPECT_EQ(d.VirGrid->constraintCount, won ? 2 : 3);
        EXPECT_EQ(d.continueButton->activeSelf(), won);
        EXPECT_TRUE(d.canvButton->interactable);
        EXPECT_EQ(d.canvButton->alpha, 1.0f);
    }
    // A defeat records nothing.
    EXPECT_EQ(GameUtlits::_instance().LevelData, (std::vector<std::string>{"0/0/1/1", "0/1/1/1"}));
    // Halves to even: 1.25 x 2 = 2.5 -> 2, 1.25 x 6 = 7.5 -> 8.
    const GameManager::Winnings w = GameManager::FinalRewards(2, 6, 0, 1, false);
    EXPECT_EQ(w.exp, 2);
    EXPECT_EQ(w.cash, 8);
}

TEST_F(Results, GaugeAndMarksFollowTheTowersHealth) {
    // The time falls in a straight line from 2 s at no health to 0.5 s at full health: 2 - 1.5 x
    // 0.5 = 1.25.
    EXPECT_FLOAT_EQ(GameManager::GaugeSeconds(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(GameManager::GaugeSeconds(0.5f), 1.25f);
    EXPECT_FLOAT_EQ(GameManager::GaugeSeconds(0.0f), 2.0f);
    struct Case {
        float towerHp;
        int marks;
        const char* percent;
    };
    // Even a fallen tower earns one mark. The boundary value 50 gives two.
    const Case cases[] = {{70.0f, 3, "70%"}, {50.0f, 2, "50%"}, {20.0f, 1, "20%"}, {0.0f, 1, "0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Choose(0, 0, 1, 2, 1, 6);
        GameManager& d = Director();
        recorder_->Clear();
        Settle(d, c.towerHp);
        EXPECT_EQ(MarksShown(d), c.marks);
        const auto marks = OneShots();
        // One placing sound goes with each mark shown.
        EXPECT_EQ(std::count(marks.begin(), marks.end(), Single(PLACE_TURRET)), c.marks);
        EXPECT_EQ(d.healthText->text, c.percent);
        // A full gauge is a fill of 0.42, not 1, so 70 health fills 0.294.
        EXPECT_NEAR(d.currentHealth->fillAmount, c.towerHp / 100.0f * 0.42f, 1e-5f);
        const AudioSource& gauge = *d.endScreenAudioSource;
        EXPECT_EQ(Plays(gauge, AudioEvent::Kind::Play), 1);
        EXPECT_EQ(Plays(gauge, AudioEvent::Kind::Stop), 1);
    }
}

TEST_F(Results, GaugeRunsItsTimeAndIsSilentAtFullHealth) {
    Choose(0, 0, 1, 2, 1, 6);
    GameManager& d = Director();
    // Starts the results routine directly instead of through Settle, so that the clock can be
    // stopped in the middle of the gauge.
    d.towerReading.currentHP = 50.0f;
    d.jiesuan = true;
    d.StartRoutine(d.LevelCompleted());
    // At half health the gauge takes 1.25 s after 3.3 s of lead-in and ends near 4.55 s. This
    // stops at 4.4 s, before the final text and the first mark; the next step passes 4.65 s.
    Seconds(3.0f + 0.3f + 1.1f);
    EXPECT_NE(d.healthText->text, "50%");
    EXPECT_FALSE(d.skull1->activeSelf());
    Seconds(0.25f);
    EXPECT_EQ(d.healthText->text, "50%");
    EXPECT_TRUE(d.skull1->activeSelf());

    GameManager& full = Director();
    recorder_->Clear();
    Settle(full, 100.0f);
    EXPECT_EQ(full.healthText->text, "100%");
    // With nothing missing from the gauge, its sound must not start at all.
    EXPECT_EQ(Plays(*full.endScreenAudioSource, AudioEvent::Kind::Play), 0);
}

TEST_F(Results, WinningTheFurthestLevelAdvancesTheCardOnce) {
    // 1-4: on to 1-5; after a restart a second win advances again.
    Choose(0, 0, 1, 4, 1, 4);
    Settle(Director(), 100.0f);
    EXPECT_EQ(Level(), "1-5");
    EXPECT_TRUE(ModeDetails::changeLevel);
    // The stored maximum stays at 4, so 1-4 still counts as the furthest level and can advance
    // again after a restart.
    EXPECT_EQ(ModeDetails::maxSubLevel, 4);
    // The win has already moved the selection to 1-5. With changeLevel set the button loads it as
    // it stands; stepping again would skip to 1-6.
    GameManager::instance->LoadNextLevel();
    EXPECT_EQ(RunLoad(), "battle 1-5");
    Choose(0, 0, 1, 4, 1, 4);
    Settle(Director(), 100.0f);
    GameManager::instance->RestartLevel();
    EXPECT_EQ(RunLoad(), "battle 1-4");
    EXPECT_FALSE(ModeDetails::changeLevel);
    Settle(Director(), 100.0f);
    EXPECT_EQ(Level(), "1-5");
    EXPECT_TRUE(ModeDetails::changeLevel);

    // 1-10: on to 2-1, which the next-level button loads as it stands.
    Choose(0, 0, 1, 10, 1, 10);
    Settle(Director(), 100.0f);
    EXPECT_EQ(Level(), "2-1");
    // Crossing into a new main level raises the stored maximum at once, unlike the step from 1-4
    // to 1-5.
    EXPECT_EQ(ModeDetails::maxMainLevel, 2);
    EXPECT_EQ(ModeDetails::maxSubLevel, 1);
    GameManager::instance->RestartLevel();
    EXPECT_EQ(RunLoad(), "battle 1-10");
    // The furthest level is 2-1 now: a second win of 1-10 stays on 1-10.
    Settle(Director(), 100.0f);
    EXPECT_EQ(Level(), "1-10");
    EXPECT_FALSE(ModeDetails::changeLevel);

    // Below the furthest level nothing moves; the next-level button steps on by itself.
    Choose(0, 0, 1, 2, 1, 6);
    Settle(Director(), 100.0f);
    EXPECT_EQ(Level(), "1-2");
    EXPECT_FALSE(ModeDetails::changeLevel);
    GameManager::instance->LoadNextLevel();
    EXPECT_EQ(RunLoad(), "battle 1-3");
}

// 5-10 has no successor, so the win keeps the selection, hides the button and shows a popup
// instead.
TEST_F(Results, TheLastLevelOfTheCardOffersNoNextLevel) {
    Choose(0, 0, 5, 10, 5, 10);
    GameManager& d = Director();
    Settle(d, 100.0f);
    EXPECT_TRUE(d.VICTORY);
    EXPECT_FALSE(d.continueButton->activeSelf());
    EXPECT_EQ(Level(), "5-10");
    EXPECT_FALSE(ModeDetails::changeLevel);
    const auto shown = Popups();
    EXPECT_NE(std::find(shown.begin(), shown.end(), TextOf("67")), shown.end());
}

// At level 49 the two parts found are dropped: no icon, no total, nothing owned. At level 50 they
// are added to the stock, although this battle is lost.
TEST_F(Results, GunPartsCountFromPlayerLevel50EvenOnADefeat) {
    Choose(0, 0, 1, 2, 1, 6);
    ModeDetails::THEPLAYERLEVEL = 49;
    GameManager& low = Director();
    low.gunPartsDiscovered[0] = 2;
    Settle(low, 100.0f);
    EXPECT_FALSE(low.gunPartIcon->activeSelf());
    EXPECT_TRUE(MainMenu::gunPartsOwned.empty());
    EXPECT_EQ(low.totalGunPartsDiscovered, 0);

    ModeDetails::THEPLAYERLEVEL = 50;
    MainMenu::gunPartsOwned.assign(GameManager::kGunPartKinds, 0);
    MainMenu::gunPartsOwned[0] = 1;
    GameManager& high = Director();
    high.gunPartsDiscovered[0] = 2;
    high.gunPartsDiscovered[13] = 1;
    Settle(high, 0.0f);
    EXPECT_TRUE(high.gunPartIcon->activeSelf());
    EXPECT_EQ(MainMenu::gunPartsOwned[0], 3);
    EXPECT_EQ(MainMenu::gunPartsOwned[13], 1);
    // The text gives the parts found in this battle, 2 + 1, and not the 4 now owned.
    EXPECT_EQ(high.gunPartsText->text, "3");
}

}  // namespace
}  // namespace lk
