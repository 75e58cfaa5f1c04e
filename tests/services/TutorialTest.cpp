/*
 * Tests a guided tutorial made of two sequences, one driven by menu reports through PlayTutorial
 * and one by battle reports through PlayGameTutorial. Both use the same tutorialCount and the
 * static tutorialOn flag: a report that fits the current step runs it and moves the count on, and
 * the end of either sequence puts the count back to 1. The fixture builds the controls and canvas
 * groups the steps act on, and records each step from the static onStep event as scene, number and
 * name. The tests compare that record with the alphas, parents and pointer left on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../platform/UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiGeometry.h"
#include "services/Tutorial.h"

namespace lk {

// A tutorial wired to a few code-built controls and groups, with every step it runs recorded.
class TutorialTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Tutorial::ResetStatics();
        Tutorial::onStep.Clear();
        // The handler captures this fixture but is held in a static, so TearDown must clear it; a
        // step run by a later test would otherwise write into a destroyed ran_.
        Tutorial::onStep.Add([this](std::string_view scene, int step, std::string_view name) {
            ran_.push_back(std::string(scene) + " " + std::to_string(step) + " " +
                           std::string(name));
        });
        tutorial_ = &GameObject::Create("Tutorial").AddComponent<Tutorial>();
        // Both buttons start under Lobby, so a change of parent shows when a step has lifted one
        // and when it was put back.
        GameObject& lobby = Panel("Lobby", root());
        tutorial_->playButton =
            *Control("Play", lobby.transform(), {900, 500}, {100, 50}).rectTransform();
        tutorial_->equipmentButton =
            *Control("Equip", lobby.transform(), {100, 500}, {100, 50}).rectTransform();
        tutorial_->pointer = *Control("Pointer", root(), {0, 0}, {50, 50}).rectTransform();
        tutorial_->tutorialPanel = Panel("Dark", root());
        // Groups are added in index order, so element i of an alpha list in the tests belongs to
        // Area i or Bar i.
        for (int i = 0; i < 5; ++i) {
            auto& group = Panel("Area" + std::to_string(i), root()).AddComponent<CanvasGroup>();
            tutorial_->tutocanv.emplace_back(group);
            auto& battle = Panel("Bar" + std::to_string(i), root()).AddComponent<CanvasGroup>();
            tutorial_->tutocanvTwo.emplace_back(battle);
        }
        Frames(1);
    }
    void TearDown() override {
        Tutorial::onStep.Clear();
        Tutorial::ResetStatics();
        UiTest::TearDown();
    }
    // Sends the reports one after another with no time passing between them.
    void Menu(std::initializer_list<int> values) {
        for (const int v : values)
            tutorial_->PlayTutorial(v);
    }
    bool PointerShown() const { return tutorial_->pointer->gameObject().activeSelf(); }
    std::vector<float> Alphas(const std::vector<Ref<CanvasGroup>>& groups) const {
        std::vector<float> alphas;
        for (const auto& g : groups)
            alphas.push_back(g->alpha);
        return alphas;
    }

    Tutorial* tutorial_ = nullptr;
    std::vector<std::string> ran_;
};

TEST_F(TutorialTest, TheMenuRunsOnlyTheStepThatMatchesTheReport) {
    struct Case {
        std::vector<int> before;  // reports that bring the sequence to its step
        int stray;                // a report that must change nothing there
    };
    // The strays include a report just used, one that is due later and one that skips ahead. In
    // the last case 1, 2, 3, 4, 5, 3 leads to step 7, which waits for 6, so 7 must do nothing.
    const Case cases[] = {{{1}, 4},       {{1}, 1},          {{1, 2}, 2},
                          {{1, 2, 3}, 3}, {{1, 2, 3, 4}, 6}, {{1, 2, 3, 4, 5, 3}, 7}};
    for (const Case& c : cases) {
        // All cases share one tutorial, so the count and the flag are set back by hand for each.
        tutorial_->tutorialCount = 1;
        Tutorial::tutorialOn = true;
        for (const int v : c.before)
            tutorial_->PlayTutorial(v);
        const int step = tutorial_->tutorialCount;
        // Each accepted report moves the count by one from 1, so three reports must give step 4. A
        // mismatch means a report of the setup was ignored and the stray would be tried at the
        // wrong step.
        ASSERT_EQ(step, static_cast<int>(c.before.size()) + 1);
        ran_.clear();
        // Earlier cases may have left the pointer on or off, so it is compared with its state just
        // before the stray.
        const bool shown = PointerShown();
        tutorial_->PlayTutorial(c.stray);
        EXPECT_EQ(tutorial_->tutorialCount, step) << "stray " << c.stray << " at step " << step;
        EXPECT_TRUE(ran_.empty());
        EXPECT_EQ(PointerShown(), shown);
    }
}

TEST_F(TutorialTest, ValueThreeAdvancesTheMenuAtStepsThreeAndSixAndAnyValueEndsStepNine) {
    Tutorial::tutorialOn = true;
    // Because 3 is used at both step 3 and step 6, the later reports run one behind their steps: 6
    // at step 7 and 7 at step 8. The closing 2 shows that step 9 takes a value that belongs to
    // another step.
    Menu({1, 2, 3, 4, 5, 3, 6, 7, 2});
    EXPECT_EQ(ran_, (std::vector<std::string>{
                        "menu 1 Tutorial1", "menu 2 Tutorial2", "menu 3 Tutorial3",
                        "menu 4 Tutorial4", "menu 5 Tutorial5", "menu 6 Tutorial6",
                        "menu 7 Tutorial7", "menu 8 Tutorial8", "menu 9 TutorialEnd"}));
    // The battle sequence counts on the same field and starts at step 1, so the menu has to hand
    // it back as 1.
    EXPECT_EQ(tutorial_->tutorialCount, 1);
    // The battle takes over from here.
    EXPECT_TRUE(Tutorial::tutorialOn);
    EXPECT_FALSE(PointerShown());
    EXPECT_FALSE(tutorial_->tutorialPanel->activeSelf());
    EXPECT_EQ(tutorial_->playButton->transform().parent()->gameObject().name, "Lobby");
}

TEST_F(TutorialTest, ThePlayButtonIsLiftedAboveTheDarkPanelAndTheAreasFollowTheSteps) {
    Tutorial::tutorialOn = true;
    Menu({1});
    EXPECT_TRUE(tutorial_->tutorialPanel->activeSelf());
    // Being a child of the dark panel is what draws the button over it; the next step returns it
    // to its old parent.
    EXPECT_EQ(tutorial_->playButton->transform().parent(), &tutorial_->tutorialPanel->transform());
    // This step brings the pointer in from the left, so it is mirrored by a negative x scale.
    EXPECT_EQ(tutorial_->pointer->transform().localScale(), (Vector3{-1, 1, 1}));
    EXPECT_TRUE(PointerShown());

    Menu({2});
    EXPECT_EQ(tutorial_->playButton->transform().parent()->gameObject().name, "Lobby");
    EXPECT_FALSE(tutorial_->tutorialPanel->activeSelf());
    EXPECT_FALSE(tutorial_->playButton->gameObject().activeSelf());
    // Only the group of the current step stays visible, and interactable follows alpha so that a
    // hidden group cannot be used.
    EXPECT_EQ(Alphas(tutorial_->tutocanv), (std::vector<float>{0, 1, 0, 0, 0}));
    EXPECT_FALSE(tutorial_->tutocanv[0]->interactable);
    EXPECT_TRUE(tutorial_->tutocanv[1]->interactable);

    Menu({3, 4});
    EXPECT_TRUE(tutorial_->playButton->gameObject().activeSelf());
    EXPECT_EQ(Alphas(tutorial_->tutocanv), (std::vector<float>{0, 0, 0, 1, 0}));
    EXPECT_FALSE(PointerShown());
    // These run steps 5 to 7, after which all five areas are visible again.
    Menu({5, 3, 6});
    EXPECT_EQ(Alphas(tutorial_->tutocanv), (std::vector<float>{1, 1, 1, 1, 1}));
}

// Wherever the controls sit, the pointer comes from the side its step names and stops with its
// tip at the control's edge, level with the control's centre.
TEST_F(TutorialTest, ThePointerStopsAtTheEdgeOfTheControlOnTheSideItsStepNames) {
    Tutorial::tutorialOn = true;
    const struct {
        int report;
        Ref<RectTransform> control;
        bool fromLeft;
    } cases[] = {
        {1, tutorial_->playButton, true},        // playButton - (750, 0)
        {2, tutorial_->equipmentButton, false},  // equipmentButton + (400, 0)
    };
    // The order matters, as report 2 is accepted only once report 1 has moved the count to step 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        tutorial_->PlayTutorial(c.report);
        const auto pointer = UiGeometry::ScreenRect(tutorial_->pointer->gameObject());
        const auto control = UiGeometry::ScreenRect(c.control->gameObject());
        // The gap runs from the pointer's leading edge to the near edge of the control: 0 is
        // touching and a negative value an overlap. For a control edge at x 900 and a pointer 50
        // wide coming from the left, pointer.x must be 850.
        const float gap = c.fromLeft ? control.x - (pointer.x + pointer.width)
                                     : pointer.x - (control.x + control.width);
        EXPECT_NEAR(gap, 0.0f, 0.01f);
        EXPECT_NEAR(pointer.center().y, control.center().y, 0.01f);
    }
}

TEST_F(TutorialTest, WithTheTutorialOffNoReportDoesAnything) {
    // The range reaches past both ends of the values the steps respond to, and each value goes to
    // both sequences.
    for (int v = 0; v <= 10; ++v) {
        tutorial_->PlayTutorial(v);
        tutorial_->PlayGameTutorial(v);
    }
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(tutorial_->tutorialCount, 1);
    EXPECT_EQ(Alphas(tutorial_->tutocanvTwo), (std::vector<float>{1, 1, 1, 1, 1}));
}

TEST_F(TutorialTest, TheTwoSecondsAfterTheFirstBattleStepIgnoreEveryReport) {
    Tutorial::tutorialOn = true;
    tutorial_->PlayGameTutorial(1);
    EXPECT_EQ(Alphas(tutorial_->tutocanvTwo), (std::vector<float>{0, 0, 0, 0, 0}));
    ran_.clear();
    // Just inside the two-second wait: the count already stands at 2, yet no report, not even 2,
    // may run that step.
    Seconds(1.9f);
    for (int v = 0; v <= 10; ++v)
        tutorial_->PlayGameTutorial(v);
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(tutorial_->tutorialCount, 2);

    // At 2.1 s the waiting step has run by itself. The count goes from 2 straight to 4, so the
    // next report that fits is 4, not 3.
    Seconds(0.2f);
    EXPECT_EQ(ran_, std::vector<std::string>{"battle 2 TutorialV3"});
    EXPECT_EQ(tutorial_->tutorialCount, 4);
    EXPECT_EQ(Alphas(tutorial_->tutocanvTwo), (std::vector<float>{1, 1, 1, 0, 0}));
    EXPECT_FALSE(tutorial_->tutocanvTwo[1]->interactable);
    EXPECT_TRUE(tutorial_->tutocanvTwo[2]->interactable);
    EXPECT_FLOAT_EQ(tutorial_->pointer->transform().localEulerAngles().z, 90.0f);
}

TEST_F(TutorialTest, TheBattleSequenceRunsToItsEndAndThenTheNextReportOfAnyKindEndsIt) {
    // The fixture leaves tutocanvThreen empty, so this test supplies the four groups whose alphas
    // it checks.
    for (int i = 0; i < 4; ++i) {
        auto& option = Panel("Option" + std::to_string(i), root()).AddComponent<CanvasGroup>();
        tutorial_->tutocanvThreen.emplace_back(option);
    }
    Tutorial::tutorialOn = true;
    tutorial_->PlayGameTutorial(1);
    // The wait has to run out first, or the reports from 4 on would be ignored.
    Seconds(2.1f);
    for (const int v : {4, 5, 6, 7, 8, 9})
        tutorial_->PlayGameTutorial(v);
    EXPECT_TRUE(Tutorial::tutorialOn);
    EXPECT_EQ(tutorial_->tutorialCount, 10);
    // The sale is out of reach from step 8 on, until the end gives it back.
    EXPECT_EQ(Alphas(tutorial_->tutocanvThreen), (std::vector<float>{1, 1, 1, 0}));
    // Report 9 was already used for step 9, so its ending the sequence here shows that step 10
    // does not look at the value.
    tutorial_->PlayGameTutorial(9);
    EXPECT_FALSE(Tutorial::tutorialOn);
    EXPECT_EQ(tutorial_->tutorialCount, 1);
    EXPECT_EQ(ran_.back(), "battle 10 TutorialVEnd");
    // Nine records: the first step, the timed one, six for reports 4 to 9, and the end.
    EXPECT_EQ(ran_.size(), 9u);
    EXPECT_EQ(Alphas(tutorial_->tutocanvTwo), (std::vector<float>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Alphas(tutorial_->tutocanvThreen), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_TRUE(tutorial_->tutocanvThreen[3]->interactable);
}

}  // namespace lk
