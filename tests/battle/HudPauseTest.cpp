/*
 * Works the director's pause and speed controls, volume sliders, restart and tip line on the bare
 * HUD of HudTest, by calling the methods the buttons would call. Results are read from
 * Time::timeScale, the labels, the canvas groups and the recorded sounds. An open menu holds game
 * time at 0 while Seconds goes on passing real time, so whatever is expected to move during a
 * pause has to run on unscaled time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/battle/HudFixture.h"

namespace lk {
namespace {

using namespace battletest;

class HudPause : public HudTest {};

TEST_F(HudPause, SpeedButtonCyclesFromX1AndLeavesAForeignSpeedAlone) {
    GameManager& d = Director();
    // Four presses, so that the step from x3 back to x1 and the start of a second round are both
    // seen.
    const std::vector<std::pair<float, std::string>> expected = {
        {2.0f, "x2"}, {3.0f, "x3"}, {1.0f, "x1"}, {2.0f, "x2"}};
    for (const auto& [scale, label] : expected) {
        d.PlayOrSpeedUpGame();
        EXPECT_EQ(Time::timeScale, scale);
        EXPECT_EQ(d.timeScaleMultiplier->text, label);
    }
    // 0.5 is none of the button's own speeds, so the press changes neither the speed nor the
    // label, which keeps the x2 of the fourth press.
    Time::timeScale = 0.5f;
    d.PlayOrSpeedUpGame();
    EXPECT_EQ(Time::timeScale, 0.5f);
    EXPECT_EQ(d.timeScaleMultiplier->text, "x2");
}

TEST_F(HudPause, PauseAtX3FreezesTheGameAndClosingResumesAtX1) {
    GameManager& d = Director();
    d.PlayOrSpeedUpGame();
    d.PlayOrSpeedUpGame();
    ASSERT_EQ(Time::timeScale, 3.0f);

    d.PauseMenuToggle();
    EXPECT_TRUE(d.menuOpen);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(d.timeScaleMultiplier->text, "x0");
    EXPECT_TRUE(d.pauseMenu->interactable && d.pauseMenu->blocksRaycasts);
    EXPECT_EQ(d.blur->alpha, 1.0f);
    EXPECT_TRUE(d.blur->blocksRaycasts);
    // The menu fades and the options bar slides on real time while the game stands still.
    d.MoveInOut();
    const double frozenAt = Time::time;
    Seconds(0.6f);
    // Exact equality is right here: at timeScale 0 the frames add nothing to game time.
    EXPECT_EQ(Time::time, frozenAt);
    EXPECT_FLOAT_EQ(d.pauseMenu->alpha, 1.0f);
    // The bar slides from y 125 to 820 and keeps its x.
    EXPECT_FLOAT_EQ(d.optionsBar->anchoredPosition.y, 820.0f);
    EXPECT_FLOAT_EQ(d.optionsBar->anchoredPosition.x, -160.0f);
    EXPECT_EQ(OneShots(), std::vector<std::string>{Single(TWEEN_OPEN_TURRET)});

    d.PauseMenuToggle();
    EXPECT_FALSE(d.menuOpen);
    // The speed before the pause is not restored: x3 comes back as x1.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(d.timeScaleMultiplier->text, "x1");
    EXPECT_FALSE(d.pauseMenu->interactable || d.pauseMenu->blocksRaycasts);
    EXPECT_EQ(d.blur->alpha, 0.0f);
    EXPECT_FALSE(d.blur->blocksRaycasts);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(d.pauseMenu->alpha, 0.0f);
}

TEST_F(HudPause, OptionsSectionOpensAndClosesWithItsSoundsAndClosesWithTheMenu) {
    GameManager& d = Director();
    Animator& menu = *d.pauseMenuAnimator;
    d.PauseMenuOptions(1);
    d.PauseMenuOptions(2);
    EXPECT_TRUE(menu.IsInState("On"));
    d.PauseMenuOptions(2);
    EXPECT_TRUE(menu.IsInState("Off"));
    // Two sounds for three calls: opening the menu itself plays no one-shot, only the section
    // does.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{Single(WINDOW_BTN), Single(REVERSE_WINDOW)}));

    // Left open, the section folds away when the menu closes.
    d.PauseMenuOptions(2);
    ASSERT_TRUE(d.optionExt);
    d.PauseMenuOptions(1);
    EXPECT_FALSE(d.optionExt);
    EXPECT_TRUE(menu.IsInState("Off"));
    EXPECT_FALSE(d.menuOpen);
    // One click for opening the menu and one for closing it; the calls for the section do not
    // count.
    EXPECT_EQ(d.iconHandler->clickCount, 2);
    // A number without a menu entry is ignored.
    d.PauseMenuOptions(7);
    EXPECT_FALSE(d.menuOpen);
}

TEST_F(HudPause, VolumeSlidersShowTheSettingsAndKeepThemWhenTheBattleEnds) {
    // Set before Director, whose start-up puts the settings on the sliders.
    PlayerSettings::music = 30.0f;
    PlayerSettings::sfx = 80.0f;
    GameManager& d = Director();
    EXPECT_EQ(d.musicManager->value(), 30.0f);
    EXPECT_EQ(d.sfxManager->value(), 80.0f);
    d.musicManager->SetValue(65.0f);
    d.sfxManager->SetValue(10.0f);
    // Deactivating the director stands for the end of the battle; the settings must then hold what
    // the sliders showed.
    d.gameObject().SetActive(false);
    EXPECT_EQ(PlayerSettings::music, 65.0f);
    EXPECT_EQ(PlayerSettings::sfx, 10.0f);
}

TEST_F(HudPause, MenuButtonGoesToTheMenuAtNormalSpeed) {
    GameManager& d = Director();
    d.PauseMenuOptions(1);
    d.PauseMenuOptions(4);
    // Already true when the call returns, before the load is run, although the open menu had
    // stopped the game.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(RunLoad(), "menu");
}

// Restart after the results: the level just played comes back, whatever the results did to
// the level choice.
TEST_F(HudPause, RestartReplaysTheLevelJustPlayed) {
    struct Case {
        const char* what;
        int mainLevel, subLevel, maxMain, maxSub;
        float towerHp;
        // Whether the results should raise ModeDetails::changeLevel: a win at 1-4 with 1-4 the
        // furthest does, a win at 1-2 with 1-6 the furthest does not.
        bool advances;
    };
    const Case cases[] = {
        {"win of the furthest level 1-4", 1, 4, 1, 4, 100.0f, true},
        {"win of the furthest level 1-10", 1, 10, 1, 10, 100.0f, true},
        {"loss of the furthest level", 1, 4, 1, 4, 0.0f, false},
        {"win below the furthest level", 1, 2, 1, 6, 100.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run in one test and share these statics, so a level choice or flag from the
        // case before must not carry over.
        ModeDetails::ResetStatics();
        ModeDetails::currentCardOpen = 0;
        ModeDetails::mainLevel = c.mainLevel;
        ModeDetails::subLevel = c.subLevel;
        ModeDetails::maxMainLevel = c.maxMain;
        ModeDetails::maxSubLevel = c.maxSub;
        // Noted before the battle is settled, because the results of a win may move the level
        // choice on.
        const std::string played = Level();
        GameManager& d = Director();
        Settle(d, c.towerHp);
        EXPECT_EQ(ModeDetails::changeLevel, c.advances);
        d.RestartLevel();
        EXPECT_EQ(RunLoad(), "battle " + played);
        // The restart also takes back the flag, so the replayed battle does not start with an
        // advance pending.
        EXPECT_FALSE(ModeDetails::changeLevel);
    }
}

TEST_F(HudPause, ASecondTipRestartsTheWait) {
    GameManager& d = Director();
    d.OptionsUITips("first");
    Seconds(1.5f);
    d.OptionsUITips("second");
    // At 3.4 s the first tip's wait would have ended long ago, so a line still showing proves that
    // the second call replaced that wait.
    Seconds(1.9f);
    EXPECT_TRUE(d.OptoinsText->gameObject().activeSelf());
    EXPECT_EQ(d.OptoinsText->text, "second");
    Seconds(0.2f);
    EXPECT_FALSE(d.OptoinsText->gameObject().activeSelf());
}

}  // namespace
}  // namespace lk
