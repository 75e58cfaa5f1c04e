/*
 * Makes the pause controls and the results screen with the scene builders, not with the fixture's
 * bare objects, and works them by button presses or PauseMenuOptions. Both tests keep the manager
 * inactive while the builders fill in the director's fields and the tower is added, and activate
 * it last, so that its start-up finds everything in place. One test runs from the speed button
 * through pause and results to a restart; the other follows the options section as it folds and
 * unfolds.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/BattleScenePause.h"
#include "scenes/BattleSceneResults.h"
#include "tests/battle/HudFixture.h"

namespace lk {
namespace {

using namespace battletest;

// The scene's pause controls and results screen, as the builders make them, reach the director
// through the paths a player's press goes.
class HudBuilders : public HudTest {
  protected:
    // The path must lead to an object with a Button. EXPECT_NE names a path that was not found;
    // ASSERT_NE cannot be used in a function that returns a value.
    static Button& Press(std::string_view path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<Button>();
    }
};

TEST_F(HudBuilders, PauseControlsAndResultsButtonsDriveTheDirector) {
    GameObject& canvas = GameObject::CreateUI("HudCanvas");
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    auto& d = manager.AddComponent<GameManager>();
    // Puts the next wave a million seconds away, so no monster disturbs the test.
    d.timeUntilNextWave = 1.0e6f;
    BattleContent content;
    content.gaugeSound = "gauge";
    BattleScenePause::Build(canvas.transform(), d, content);
    BattleSceneResults::Build(canvas.transform(), d, content);
    // Set before the manager is activated, because the director's start-up copies the setting to
    // the slider.
    PlayerSettings::music = 40.0f;
    tower_ = GameObject::Create("Tower").AddComponent<Tower>();
    manager.SetActive(true);
    Frames(1);
    EXPECT_EQ(d.musicManager->value(), 40.0f);
    EXPECT_EQ(SFX::instance->musicManager.get(), d.musicManager.get());

    EXPECT_TRUE(Press(BattleScenePause::kSpeedButton).Click());
    EXPECT_EQ(GameObject::Find(BattleScenePause::kSpeedLabel)->GetComponent<Text>()->text, "x2");
    EXPECT_TRUE(Press(BattleScenePause::kPauseButton).Click());
    EXPECT_EQ(Time::timeScale, 0.0f);
    // The number is the one PauseMenuOptions takes: 2 switches the options section, 1 the menu
    // itself.
    EXPECT_TRUE(Press(BattleScenePause::MenuButtonPath(2)).Click());
    EXPECT_TRUE(d.pauseMenuAnimator->IsInState("On"));
    EXPECT_TRUE(Press(BattleScenePause::MenuButtonPath(1)).Click());
    // Closing the menu resumes at normal speed, not at the x2 chosen before the pause.
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(d.optionExt);

    // Hidden until the battle is settled: the next-level button does nothing yet.
    EXPECT_FALSE(Press(BattleSceneResults::kContinueButton).Click());
    ModeDetails::currentCardOpen = 0;
    d.jiesuan = true;
    d.StartRoutine(d.LevelCompleted());
    // The results read the tower later in their run, so a hit dealt right after the routine starts
    // still counts and leaves 50%.
    tower_->DamageCheck(50.0f);
    Seconds(3.0f + 0.3f + 1.25f + 1.1f);
    EXPECT_EQ(GameObject::Find(BattleSceneResults::kHealthText)->GetComponent<Text>()->text, "50%");
    EXPECT_TRUE(Press(BattleSceneResults::kRestartButton).Click());
    EXPECT_EQ(RunLoad(), "battle 1-1");
}

// The volume sliders sit in the options section, which the menu's second button unfolds and
// folds with the "On" and "Off" clips; closing the menu folds it too.
TEST_F(HudBuilders, OptionsSectionShowsOnlyWhileExpanded) {
    GameObject& canvas = GameObject::CreateUI("HudCanvas");
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    auto& d = manager.AddComponent<GameManager>();
    d.timeUntilNextWave = 1.0e6f;
    BattleContent content;
    // With 0.3 s for the animation, a look after 0.1 s falls in the middle of the fade and one
    // after 0.5 s past its end.
    content.pauseMenuAnimationSeconds = 0.3f;
    BattleScenePause::Build(canvas.transform(), d, content);
    tower_ = GameObject::Create("Tower").AddComponent<Tower>();
    manager.SetActive(true);
    const GameObject& slider = *GameObject::Find(BattleScenePause::kMusicSlider);
    const auto* group = slider.transform().parent()->gameObject().GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    const CanvasGroup& section = *group;
    // Alpha is read on the section itself, but input through Effective on the slider, so that the
    // groups above it count as they do for a real press.
    const auto expectShown = [&](bool shown, const char* when) {
        EXPECT_EQ(section.alpha, shown ? 1.0f : 0.0f) << when;
        EXPECT_EQ(CanvasGroup::Effective(slider).interactable, shown) << when;
        EXPECT_EQ(CanvasGroup::Effective(slider).blocksRaycasts, shown) << when;
    };
    d.PauseMenuOptions(1);
    Seconds(0.5f);
    expectShown(false, "menu open, section collapsed");
    d.PauseMenuOptions(2);
    // The open menu holds game time at 0, so this fade only moves because it runs on unscaled
    // time.
    Seconds(0.1f);
    EXPECT_GT(section.alpha, 0.0f);
    EXPECT_LT(section.alpha, 1.0f);
    Seconds(0.4f);
    expectShown(true, "expanded");
    d.PauseMenuOptions(2);
    Seconds(0.5f);
    expectShown(false, "collapsed again");
    d.PauseMenuOptions(2);
    Seconds(0.5f);
    expectShown(true, "expanded again");
    d.PauseMenuOptions(1);  // resume folds it
    Seconds(0.5f);
    expectShown(false, "menu closed");
}

}  // namespace
}  // namespace lk
