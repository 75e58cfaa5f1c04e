// The lobby: the settings and currency panels, the tips carousel and the back key.
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/time/Time.h"
#include "platform/tweens/Tween.h"
#include "tests/meta/MenuFixture.h"

namespace lk::menutest {
namespace {

class MainMenuHubTest : public MenuTest {
  protected:
    MainMenu& Lobby() {
        MainMenu& menu = StartMenu();
        Settle();
        ClearSounds();
        return menu;
    }
    static float StripX(const MainMenu& menu) { return menu.selectorSlider->anchoredPosition.x; }
};

TEST_F(MainMenuHubTest, TheSettingsAndCurrencyToggleTogetherOnlyOneWay) {
    MainMenu& menu = Lobby();
    EXPECT_EQ(menu.VideoSetting->alpha, 0.0f);  // the gift panel starts hidden

    menu.SettingsMenuToggle();
    Seconds(0.35f);
    EXPECT_TRUE(menu.menuOpen);
    EXPECT_EQ(menu.settingsMenu->alpha, 1.0f);
    EXPECT_TRUE(menu.settingsMenu->blocksRaycasts);
    EXPECT_EQ(menu.blur->alpha, 1.0f);

    // Over the open settings the cash button still opens the currency panel...
    menu.CurrencyShopToggle();
    Seconds(0.35f);
    EXPECT_TRUE(menu.currencyShopOpen);
    EXPECT_EQ(menu.currencyShopMenu->alpha, 1.0f);
    EXPECT_EQ(menu.InApptx->text, "是否观看广告获取1500钞票");
    // ...but while it is open the settings button does nothing.
    menu.SettingsMenuToggle();
    Seconds(0.35f);
    EXPECT_TRUE(menu.menuOpen);
    EXPECT_EQ(menu.settingsMenu->alpha, 1.0f);

    menu.CurrencyShopToggle();
    Seconds(0.35f);
    EXPECT_FALSE(menu.currencyShopOpen);
    EXPECT_EQ(menu.currencyShopMenu->alpha, 0.0f);
    EXPECT_FALSE(menu.currencyShopMenu->blocksRaycasts);
    EXPECT_FALSE(menu.blur->blocksRaycasts);
    menu.SettingsMenuToggle();
    Seconds(0.35f);
    EXPECT_FALSE(menu.menuOpen);
    EXPECT_EQ(menu.settingsMenu->alpha, 0.0f);
    EXPECT_FALSE(menu.settingsMenu->interactable);
    // One toggle sound each, open and close in turn; the refused tap plays none.
    EXPECT_EQ(PanelSounds(),
              (std::vector<std::string>{"panel-open", "panel-close", "panel-open", "panel-close"}));
}

TEST_F(MainMenuHubTest, TheCurrencyPanelsCloseButtonAlwaysCloses) {
    MainMenu& menu = Lobby();
    menu.CurrencyShopToggleExit();  // closed already: it stays closed
    EXPECT_FALSE(menu.currencyShopOpen);
    menu.CurrencyShopToggle();
    menu.CurrencyShopToggleExit();
    Seconds(0.35f);
    EXPECT_FALSE(menu.currencyShopOpen);
    EXPECT_EQ(menu.currencyShopMenu->alpha, 0.0f);
    EXPECT_EQ(menu.blur->alpha, 0.0f);
    // Panel fades run on the real clock.
    Time::timeScale = 0.0f;
    menu.CurrencyShopToggle();
    Seconds(0.35f);
    Time::timeScale = 1.0f;
    EXPECT_EQ(menu.currencyShopMenu->alpha, 1.0f);
}

TEST_F(MainMenuHubTest, ArrowsSlideOnePageAndWrapAtBothEnds) {
    MainMenu& menu = Lobby();
    const float x0 = StripX(menu);
    const struct {
        bool right;
        int index;
        float from, to;  // relative to x0
    } moves[] = {
        {true, 1, 0.0f, -700.0f},
        {true, 2, -700.0f, -1400.0f},
        {true, 0, -1400.0f + 2100.0f, -1400.0f + 1400.0f},  // the first page comes from the right
        {false, 2, -2100.0f, -1400.0f},                     // and the last from the left
        {false, 1, -1400.0f, -700.0f},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.index);
        m.right ? menu.SelectorMoveRight() : menu.SelectorMoveLeft();
        EXPECT_EQ(menu.infoBar->index, m.index);
        Frames(1);
        const float start = StripX(menu) - x0;
        EXPECT_NEAR(start, m.from, 60.0f);  // one frame into the slide
        Seconds(0.5f);
        EXPECT_EQ(StripX(menu) - x0, m.to);
    }
}

TEST_F(MainMenuHubTest, ArrowsAreIgnoredWhileAnyTweenRuns) {
    MainMenu& menu = Lobby();
    menu.SelectorMoveRight();
    menu.SelectorMoveRight();  // the slide is running
    menu.SelectorMoveLeft();
    EXPECT_EQ(menu.infoBar->index, 1);
    Seconds(0.6f);
    Tween::Value(menu, 0.0f, 1.0f, 1.0f, nullptr);  // any tween, not only the strip's
    menu.SelectorMoveLeft();
    EXPECT_EQ(menu.infoBar->index, 1);
}

TEST_F(MainMenuHubTest, TheCarouselTurnsEveryTenSecondsOnlyWhileTheLobbyIsUncovered) {
    MainMenu& menu = StartMenu();
    Seconds(9.9f);
    EXPECT_EQ(menu.infoBar->index, 0);
    Seconds(0.2f);
    EXPECT_EQ(menu.infoBar->index, 1);

    menu.lobby->alpha = 0.5f;  // another screen over the lobby
    Seconds(20.0f);
    EXPECT_EQ(menu.infoBar->index, 1);
    menu.lobby->alpha = 1.0f;
    Seconds(10.0f);  // the wait kept repeating: the next turn comes within ten seconds
    EXPECT_EQ(menu.infoBar->index, 2);

    // A tap on an arrow starts the ten seconds again.
    Seconds(7.0f);
    menu.SelectorMoveLeft();
    Seconds(7.0f);
    EXPECT_EQ(menu.infoBar->index, 1);
    Seconds(3.5f);
    EXPECT_EQ(menu.infoBar->index, 2);
}

TEST_F(MainMenuHubTest, TheBackKeyLeavesTheProgram) {
    auto& keys = Input::UseSource<ScriptedInputSource>();
    MainMenu& menu = Lobby();
    (void)menu;
    EXPECT_FALSE(Application::quitRequested());
    keys.PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Application::quitRequested());
}

// The menu's scene brings the compliance screens; a menu without them says what was pressed.
TEST_F(MainMenuHubTest, ThePrivacyAndTermsButtonsWithoutComplianceScreensSaySo) {
    MainMenu& menu = Lobby();
    menu.YinshiBtn(2);
    menu.YinshiBtn(1);
    EXPECT_EQ(LogCount("no compliance screen for button 2"), 1);
    EXPECT_EQ(LogCount("no compliance screen for button 1"), 1);
}

}  // namespace
}  // namespace lk::menutest
