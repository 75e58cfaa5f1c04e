#include <gtest/gtest.h>

#include <string>

#include "battle/GameManager.h"
#include "platform/UiFixture.h"
#include "platform/ui/Text.h"
#include "services/RepeatPressEventTrigger.h"

namespace lk {
namespace {

// A tip button on the battle HUD; the tip line is the director's own.
class RepeatPressTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameManager::ResetStatics();
        GameObject& director = GameObject::Create("BattleManager");
        GameManager& manager = director.AddComponent<GameManager>();
        manager.SetEnabled(false);  // the tip line is all this test needs of the battle
        tipLine_ = &Control("TipLine", root(), {960, 900}, {800, 60}).AddComponent<Text>();
        tipLine_->gameObject().SetActive(false);
        manager.OptoinsText = tipLine_;

        button_ = &Control("SpeedTipButton", root(), kButton, {200, 100})
                       .AddComponent<RepeatPressEventTrigger>();
        button_->strtips = "Speed x2";
    }
    void TearDown() override {
        UiTest::TearDown();
        GameManager::ResetStatics();
    }
    bool TipShown() const { return tipLine_->gameObject().activeSelf(); }
    // The finger stays at `at` for `seconds`, without lifting.
    void Touch(Vector2 at, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            script().Contacts({{0, at}});
            Frames(1);
        }
    }

    static constexpr Vector2 kButton{400, 500};
    Text* tipLine_ = nullptr;
    RepeatPressEventTrigger* button_ = nullptr;
};

TEST_F(RepeatPressTest, HoldShowsTheTipOnceOnlyAfterTheInterval) {
    script().Hold(kButton, 0.4f);
    Seconds(0.5f);
    EXPECT_FALSE(TipShown());

    Touch(kButton, 0.45f);
    EXPECT_FALSE(TipShown());
    Touch(kButton, 0.1f);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tipLine_->text, "Speed x2");

    // Held on: the tip is not asked for again, so the line hides 2 s after it was shown.
    Touch(kButton, 2.2f);
    EXPECT_TRUE(button_->isPointDown);
    EXPECT_FALSE(TipShown());
}

TEST_F(RepeatPressTest, SlidingOffBeforeTheIntervalShowsNothing) {
    Touch(kButton, 0.3f);
    Touch({1400, 500}, 0.6f);  // still down, but off the button
    EXPECT_FALSE(button_->isPointDown);
    EXPECT_FALSE(TipShown());
}

}  // namespace
}  // namespace lk
