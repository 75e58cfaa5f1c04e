/*
 * Exercises the UI controls on a simulated canvas, partly by calling them directly and partly
 * through scripted taps and drags. Controls are placed under root() by centre and size in screen
 * coordinates with y pointing up, so the expected positions can be worked out by hand. Scripted
 * input and per-frame work take effect as frames are stepped, which is why a drag is followed by
 * Frames before its result is read. Listeners record the changes, so their order and values can be
 * compared as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/time/Time.h"
#include "platform/ui/AnimatedIcon.h"
#include "platform/ui/ButtonWithCaption.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalSelector.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RadialSlider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"

namespace lk {
namespace {

using UiControlsTest = UiTest;

TEST_F(UiControlsTest, ProgressBarGrowsOnGameTimeAndStopsAtItsMaximum) {
    ProgressBar& bar = GameObject::CreateUI("Timeline", &root()).AddComponent<ProgressBar>();
    // Percent per game second: one second gives about 20.
    bar.speed = 20.0f;
    Seconds(1.0f);
    EXPECT_NEAR(bar.currentPercent, 20.0f, 0.5f);
    Time::timeScale = 0.0f;
    const float paused = bar.currentPercent;
    Seconds(2.0f);
    EXPECT_EQ(bar.currentPercent, paused);
    Time::timeScale = 1.0f;
    // Six more seconds would bring the bar to about 120, so it has to stop at 100.
    Seconds(6.0f);
    EXPECT_EQ(bar.currentPercent, 100.0f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    // Switched off, the bar neither grows nor resets a value set from outside.
    bar.isOn = false;
    bar.currentPercent = 50.0f;
    Seconds(1.0f);
    EXPECT_EQ(bar.currentPercent, 50.0f);
}

TEST_F(UiControlsTest, SelectorWrapsAtBothEndsAndRunsTheEntryAction) {
    HorizontalSelector& selector =
        GameObject::CreateUI("InfoBar", &root()).AddComponent<HorizontalSelector>();
    std::vector<int> selected;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, because the listener runs after the loop variable is
        // gone; the list is shared by reference.
        selector.CreateNewItem("Page " + std::to_string(i))
            .onItemSelect.AddListener([&selected, i] { selected.push_back(i); });
    }
    // From entry 0 one step back wraps to 2, and two steps forward pass through 0 to 1. The
    // recorded order 2, 0, 1 also shows that creating entries does not run their actions.
    selector.PreviousClick();
    EXPECT_EQ(selector.index, 2);
    selector.ForwardClick();
    selector.ForwardClick();
    EXPECT_EQ(selector.index, 1);
    EXPECT_EQ(selected, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(selector.current()->itemTitle, "Page 1");
    // Valid entries are 0 to 2. An index outside that range keeps the selection and logs a
    // message.
    selector.Select(7);
    EXPECT_EQ(selector.index, 1);
    EXPECT_TRUE(Debug::RecentContains("no entry 7"));
}

TEST_F(UiControlsTest, SliderFollowsAPressAndDrag) {
    GameObject& object = Control("Music", root(), {960, 540}, {1000, 40});  // x 460..1460
    Slider& slider = object.AddComponent<Slider>();
    slider.maxValue = 100.0f;
    slider.wholeNumbers = true;
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&changes](float v) { changes.push_back(v); });

    // The width of 1000 maps to 0..100, so x 560 gives (560 - 460) / 10 = 10 and x 1213 gives
    // 75.3. The change in y has no effect on the value.
    script().Drag({560, 540}, {1213, 545}, 5);
    Frames(5);
    EXPECT_EQ(slider.value(), 75.0f);  // 75.3 rounded
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), 10.0f);  // the press itself sets the value
    EXPECT_EQ(changes.back(), 75.0f);

    // Values set in code are limited to the range as well, so 250 becomes 100.
    slider.SetValue(250.0f);
    EXPECT_EQ(slider.value(), 100.0f);
    slider.interactable = false;
    // On an interactable slider this drag would bring the value down to 24.
    script().Drag({560, 540}, {700, 540}, 3);
    Frames(3);
    EXPECT_EQ(slider.value(), 100.0f);
}

TEST_F(UiControlsTest, GridFollowsItsConstraintCountAndSkipsHiddenChildren) {
    GameObject& grid =
        Control("VirGrid", root(), {960, 540}, {400, 200});  // top left at (760, 640)
    GridLayoutGroup& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 10};
    layout.constraintCount = 3;
    std::vector<GameObject*> buttons;
    for (const char* name : {"Continue", "Restart", "Menu"}) {
        buttons.push_back(&Control(name, grid.transform(), {}, {1, 1}));
    }
    auto corner = [](const GameObject& o) {
        const RectTransform::Rect r = UiGeometry::ScreenRect(o);
        // The rectangle starts at its bottom edge, so the height is added to get the top left
        // corner.
        return Vector2{r.x, r.y + r.height};
    };
    layout.Layout();
    EXPECT_EQ(corner(*buttons[0]), (Vector2{760, 640}));
    // Each column is 100 + 10 wide, so the third starts at 760 + 2 * 110 = 980.
    EXPECT_EQ(corner(*buttons[2]), (Vector2{980, 640}));

    buttons[0]->SetActive(false);
    layout.constraintCount = 2;
    Frames(1);  // laid out after the frame's updates
    EXPECT_EQ(corner(*buttons[1]), (Vector2{760, 640}));
    // With Continue hidden, Restart takes the first cell and Menu the second, at 760 + 110 = 870.
    EXPECT_EQ(corner(*buttons[2]), (Vector2{870, 640}));
    layout.constraintCount = 1;
    layout.Layout();
    // In a single column Menu moves to the second row, 50 + 10 lower: 640 - 60 = 580.
    EXPECT_EQ(corner(*buttons[2]), (Vector2{760, 580}));
}

TEST_F(UiControlsTest, DropdownOpensAListAndChoosesFromIt) {
    GameObject& object = Control("Difficulty", root(), {960, 800}, {300, 60});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.AddOptions(std::vector<std::string>{"Easy", "Normal", "Hard"});
    int changedTo = -1;
    dropdown.onValueChanged.AddListener([&changedTo](int v) { changedTo = v; });
    EXPECT_EQ(dropdown.captionText, "Easy");

    // Opens the list. The control's lower edge is at 800 - 30 = 770 and rows are 60 high, so their
    // centres lie at 740, 680 and 620; the second tap lands on the last.
    Tap({960, 800});
    ASSERT_TRUE(dropdown.expanded());
    // Item 2 lies two rows below the control.
    Tap({960, 800 - 30 - 60 * 2 - 30});
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(changedTo, 2);
    EXPECT_EQ(dropdown.captionText, "Hard");

    // The list has to be opened first, because its items can be pressed by path just while it
    // exists.
    EXPECT_TRUE(EventSystem::Press("Canvas/Difficulty"));
    EXPECT_TRUE(EventSystem::Press("Canvas/Difficulty/Dropdown List/Item 0"));
    EXPECT_EQ(dropdown.value(), 0);
    // Gives the closed list a frame to be removed before the children are counted.
    Frames(1);
    EXPECT_EQ(object.transform().childCount(), 0);
}

TEST_F(UiControlsTest, AnimatedIconPulsesWhileTheGameIsPaused) {
    GameObject& object = Control("PauseIcon", root(), {100, 100}, {50, 50});
    AnimatedIcon& icon = object.AddComponent<AnimatedIcon>();
    // Stops game time before the click, so the pulse can advance on unscaled time alone.
    Time::timeScale = 0.0f;
    icon.ClickAnimation();
    Frames(9);  // the top of the pulse
    EXPECT_NEAR(object.transform().localScale().x, icon.pulseScale, 0.02f);
    EXPECT_TRUE(icon.playing);
    Frames(12);
    EXPECT_FALSE(icon.playing);
    // Exactly one, not merely close: a leftover fraction would add up over repeated pulses.
    EXPECT_EQ(object.transform().localScale(), Vector3::one());
}

TEST_F(UiControlsTest, SmallControlsKeepTheirState) {
    RadialSlider& dial = GameObject::CreateUI("s1", &root()).AddComponent<RadialSlider>();
    dial.currentValue = 130.0f;
    dial.arcDegrees = 180.0f;
    // Limits 130 to the maximum of 100. A full value on a 180 degree arc then fills half the
    // circle, 0.5.
    dial.UpdateUI();
    EXPECT_EQ(dial.currentValue, 100.0f);
    EXPECT_FLOAT_EQ(dial.fillAmount, 0.5f);

    GameObject& unlock = Control("Unlock", root(), {300, 300}, {200, 80});
    Text& caption =
        Control("Caption", unlock.transform(), {100, 40}, {200, 80}).AddComponent<Text>();
    ButtonWithCaption& button = unlock.AddComponent<ButtonWithCaption>();
    // The button was given no reference to the caption; it reaches the Text on its child object by
    // itself.
    button.SetText("UNLOCKED");
    EXPECT_EQ(caption.text, "UNLOCKED");
}

}  // namespace
}  // namespace lk
