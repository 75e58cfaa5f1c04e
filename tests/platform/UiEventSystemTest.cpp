#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiScaled.h"

namespace lk {
namespace {

using UiEventSystemTest = UiTest;

TEST_F(UiEventSystemTest, TopmostControlTakesTheTap) {
    int below = 0, above = 0, overlay = 0;
    ClickCounter(Control("Below", root(), {500, 500}, {200, 200}), below);
    GameObject& aboveObject = Control("Above", root(), {550, 500}, {200, 200});
    ClickCounter(aboveObject, above);
    // A caption over the button takes the hit and hands the click to its button.
    Control("Caption", aboveObject.transform(), {100, 100}, {200, 200}).AddComponent<Text>();

    Tap({520, 500});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);
    Tap({420, 500});  // only the lower one is there
    EXPECT_EQ(below, 1);
    // Pressed on one, lifted on the other: neither is clicked.
    script().Drag({420, 500}, {620, 500}, 3);
    Frames(3);
    EXPECT_EQ(below + above, 2);

    // A later canvas with a lower sort order draws underneath; with a higher one, on top.
    canvas().sortingOrder = 10;
    GameObject& overlayCanvas = GameObject::CreateUI("Overlay");
    Canvas& second = overlayCanvas.AddComponent<Canvas>();
    ClickCounter(Control("Cover", overlayCanvas.transform(), {520, 500}, {100, 100}), overlay);
    Tap({520, 500});
    EXPECT_EQ(above, 2);
    EXPECT_EQ(overlay, 0);
    second.sortingOrder = 20;
    Tap({520, 500});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(UiEventSystemTest, CanvasGroupsDecideBlockingAndClicking) {
    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        bool parentInteractable;
        bool over;
        bool clicked;
    };
    const Case cases[] = {
        {"plain", 1, true, true, true, true, true},
        {"alpha 0 still blocks", 0, true, true, true, true, true},
        {"not interactable: over a control, no click", 1, false, true, true, true, false},
        {"parent group not interactable", 1, true, true, false, true, false},
        {"not blocking lets the tap through", 1, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& outer = Panel("Outer", root());
        outer.AddComponent<CanvasGroup>().interactable = c.parentInteractable;
        GameObject& menu = Panel("Menu", outer.transform());
        CanvasGroup& group = menu.AddComponent<CanvasGroup>();
        group.alpha = c.alpha;
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        int clicks = 0;
        ClickCounter(Control("Resume", menu.transform(), {960, 540}, {300, 100}), clicks);

        script().Tap({960, 540});
        Frames(1);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(0), c.over);
        Frames(1);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        DestroyImmediate(outer);
    }
}

TEST_F(UiEventSystemTest, TapsFallThroughToWhatIsBeneath) {
    int back = 0, front = 0;
    ClickCounter(Control("Back", root(), {960, 540}, {400, 400}), back);
    GameObject& closed = Panel("ClosedPanel", root());
    CanvasGroup& group = closed.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;
    ClickCounter(Control("Front", closed.transform(), {960, 540}, {400, 400}), front);
    Tap({960, 540});
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 0);

    // Transparent pixels of a shaped picture let taps through too.
    group.blocksRaycasts = true;
    PictureTable::Register("leftHalf", {100, 100},
                           [](Vector2 uv) { return uv.x < 0.5f ? 1.0f : 0.0f; });
    Image& shape = *GameObject::Find("Canvas/ClosedPanel/Front")->GetComponent<Image>();
    shape.sprite = "leftHalf";
    shape.alphaHitTestMinimumThreshold = 0.1f;
    Tap({1100, 540});
    EXPECT_EQ(back, 2);
    Tap({820, 540});
    EXPECT_EQ(front, 1);

    // And a button that has gone is simply not there.
    DestroyImmediate(closed);
    Tap({960, 540});
    EXPECT_EQ(back, 3);
}

TEST_F(UiEventSystemTest, PressByPathFailsClearly) {
    int clicks = 0;
    GameObject& menu = Panel("PauseMenu", root());
    Button& resume =
        ClickCounter(Control("Resume", menu.transform(), {960, 540}, {300, 100}), clicks);
    Control("Label", menu.transform(), {100, 100}, {10, 10});  // a picture, no control

    EXPECT_TRUE(EventSystem::CanPress("Canvas/PauseMenu/Resume"));
    EXPECT_TRUE(EventSystem::Press("Canvas/PauseMenu/Resume"));
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* path;
        const char* message;
    };
    const Case failures[] = {
        {"Canvas/PauseMenu/Missing", "no control at 'Canvas/PauseMenu/Missing'"},
        {"Canvas/PauseMenu/Label", "nothing at 'Canvas/PauseMenu/Label' takes a press"}};
    for (const Case& c : failures) {
        Debug::ClearRecent();
        EXPECT_FALSE(EventSystem::CanPress(c.path));  // asking logs nothing
        EXPECT_FALSE(Debug::RecentContains(c.message)) << c.message;
        EXPECT_FALSE(EventSystem::Press(c.path));
        EXPECT_TRUE(Debug::RecentContains(c.message)) << c.message;
    }
    resume.interactable = false;
    EXPECT_FALSE(EventSystem::CanPress("Canvas/PauseMenu/Resume"));
    EXPECT_FALSE(EventSystem::Press("Canvas/PauseMenu/Resume"));
    EXPECT_TRUE(Debug::RecentContains("'Canvas/PauseMenu/Resume' is not interactable"));
    resume.interactable = true;
    menu.AddComponent<CanvasGroup>().interactable = false;
    Debug::ClearRecent();
    EXPECT_FALSE(EventSystem::Press("Canvas/PauseMenu/Resume"));
    EXPECT_TRUE(Debug::RecentContains("is not interactable"));
    menu.SetActive(false);
    EXPECT_FALSE(EventSystem::CanPress("Canvas/PauseMenu/Resume"));
    EXPECT_FALSE(EventSystem::Press("Canvas/PauseMenu/Resume"));
    EXPECT_TRUE(Debug::RecentContains("'Canvas/PauseMenu/Resume' is inactive"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventSystemTest, DraggingAListScrollsItInsteadOfClickingItsButton) {
    GameObject& list = Control("List", root(), {960, 540}, {400, 400});
    list.AddComponent<ScrollRect>().horizontal = false;
    GameObject& viewport = Panel("Viewport", list.transform());
    viewport.AddComponent<RectMask2D>();
    GameObject& content = GameObject::CreateUI("Content", &viewport.transform());
    RectTransform& contentRect = *content.rectTransform();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 1000};
    int clicks = 0, hidden = 0;
    // Content runs from y 740 (top of the view) down to -260 on the screen.
    ClickCounter(Control("Item", content.transform(), {200, 900}, {300, 80}), clicks);
    ClickCounter(Control("Far", content.transform(), {200, 100}, {300, 80}), hidden);

    Tap({960, 640});
    EXPECT_EQ(clicks, 1);
    Tap({960, 100 - 260});  // below the view: masked away
    EXPECT_EQ(hidden, 0);

    // Lifted over the same button, still in view: the drag took the press, so no click.
    script().Drag({960, 610}, {960, 710}, 10);
    Frames(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 100.0f, 1e-3f);

    script().Drag({960, 400}, {960, 1400}, 10);  // further than the content reaches
    Frames(10);
    EXPECT_NEAR(contentRect.anchoredPosition.y, 600.0f, 1e-3f);
    const ScrollRect& scroll = *list.GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-5f);
    Tap(UiGeometry::ScreenRect(*GameObject::Find("Canvas/List/Viewport/Content/Far")).center());
    EXPECT_EQ(hidden, 1);
}

TEST_F(UiEventSystemTest, CanvasScalesToTheScreen) {
    Screen::width = 960;
    Screen::height = 540;
    int clicks = 0;
    GameObject& button = Control("Button", root(), {960, 540}, {200, 100});
    ClickCounter(button, clicks);
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 0.5f);
    Tap({480 + 45, 270});  // 90 canvas units right of the centre: still on the button
    EXPECT_EQ(clicks, 1);

    // Twice as wide and half as high, matched half and half: the scale stays 1.
    Screen::width = 3840;
    Screen::height = 540;
    canvas().matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 1.0f);

    // Putting a control on a screen point honours the scales above it.
    Screen::Reset();
    canvas().matchWidthOrHeight = 1.0f;
    GameObject& ring = Panel("Ring", root());
    ring.rectTransform()->SetLocalScale({2, 2, 1});
    GameObject& marker = Control("Marker", ring.transform(), {10, 10}, {20, 20});
    UiGeometry::SetScreenPosition(marker, {300, 700});
    EXPECT_NEAR(UiGeometry::ScreenPosition(marker).x, 300.0f, 1e-3f);
    EXPECT_NEAR(UiGeometry::ScreenPosition(marker).y, 700.0f, 1e-3f);
    EXPECT_NEAR(UiGeometry::ScreenRect(marker).width, 40.0f, 1e-3f);
}

// The player's control size grows the canvases that follow it, and taps follow the growth;
// other canvases keep their size, and a dialog panel grows only as far as its canvas holds it.
TEST_F(UiEventSystemTest, ControlSizeGrowsFollowingCanvasesAndPanelsAsFarAsTheyFit) {
    struct Restore {
        ~Restore() { Canvas::uiScale = 1.0f; }
    } restore;
    int clicks = 0;
    // At the centre of the canvas the setting's 1.5 makes of a 1920 x 1080 screen.
    GameObject& button = Control("Button", root(), {640, 360}, {200, 100});
    ClickCounter(button, clicks);
    Canvas::SetUiScale(1.5f);
    EXPECT_FLOAT_EQ(UiGeometry::ScreenRect(button).width, 200.0f)
        << "a canvas that does not follow the setting keeps its size";
    Tap({960 + 140, 540});
    EXPECT_EQ(clicks, 0);
    canvas().followsUiScale = true;
    EXPECT_FLOAT_EQ(UiGeometry::ScreenRect(button).width, 300.0f);
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(canvas().size().x, 1280.0f);
    EXPECT_FLOAT_EQ(canvas().size().y, 720.0f);
    Tap({960 + 140, 540});
    EXPECT_EQ(clicks, 1) << "the grown button takes the tap";

    const struct {
        float set, kept;
    } settings[] = {
        {1.25f, 1.25f}, {3.0f, Canvas::kMaxUiScale}, {0.5f, 1.0f}, {std::nanf(""), 1.0f}};
    for (const auto& c : settings) {
        Canvas::SetUiScale(c.set);
        EXPECT_FLOAT_EQ(Canvas::uiScale, c.kept) << c.set;
    }

    const struct {
        float uiScale;
        bool follows;
        Vector2 content, canvas;
        float scale;
    } panels[] = {
        {1.5f, false, {920, 700}, {1920, 1080}, 1.5f},             // fits at the full size
        {1.5f, false, {1160, 720}, {1440, 1080}, 1420.0f / 1160},  // as wide as 4:3 holds
        {1.5f, false, {900, 1100}, {1920, 1080}, 1.0f},            // too big already
        {1.0f, false, {920, 700}, {1920, 1080}, 1.0f},
        // On a canvas that grew: as it is where it fits, shrunk towards 100 % where not.
        {1.5f, true, {920, 700}, {1280, 720}, 1.0f},
        {1.5f, true, {1440, 880}, {1280, 720}, 700.0f / 880},
        {1.5f, true, {1440, 1080}, {960, 720}, 1.0f / 1.5f},
    };
    for (const auto& c : panels) {
        EXPECT_FLOAT_EQ(UiScaled::ScaleFor(c.uiScale, c.follows, c.content, c.canvas, 10.0f),
                        c.scale)
            << c.content.x << " x " << c.content.y << " on " << c.canvas.x;
    }
    canvas().followsUiScale = false;
    Canvas::SetUiScale(1.5f);
    GameObject& dialog = Control("Dialog", root(), {960, 540}, {1160, 720});
    dialog.AddComponent<UiScaled>();
    // A screen stretched over a canvas that grew: its contents shrink to fit, it still covers.
    canvas().followsUiScale = true;
    GameObject& screen = Panel("Screen", root());
    screen.AddComponent<UiScaled>().extent = {1440, 880};
    Frames(1);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 700.0f / 720);
    const float s = screen.transform().localScale().x;
    EXPECT_FLOAT_EQ(s, 700.0f / 880);
    const UiGeometry::Rect covered = UiGeometry::ScreenRect(screen);
    EXPECT_NEAR(covered.width, 1920.0f, 0.5f);
    EXPECT_NEAR(covered.height, 1080.0f, 0.5f);
    canvas().followsUiScale = false;
    Frames(1);
    EXPECT_FLOAT_EQ(dialog.transform().localScale().x, 1060.0f / 720.0f);
}

}  // namespace
}  // namespace lk
