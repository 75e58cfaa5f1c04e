#include "meta/CashAndExp.h"

#include <gtest/gtest.h>

#include "battle/GameUtlits.h"
#include "tests/meta/MenuFixture.h"

namespace lk {
namespace {

TEST(CashAndExpPending, WinningsAddUpUntilReset) {
    GameUtlits::ResetStatics();
    CashAndExp::AddCashAndEXP(false, 260, 1040);
    CashAndExp::AddCashAndEXP(false, 130, 520);  // a doubled reward comes on top
    EXPECT_EQ(GameUtlits::CashGained, 390);
    EXPECT_EQ(GameUtlits::EXPGained, 1560);

    CashAndExp::AddCashAndEXP(true, 999, 999);  // reset ignores the amounts
    EXPECT_EQ(GameUtlits::CashGained, 0);
    EXPECT_EQ(GameUtlits::EXPGained, 0);
}

using CashAndExpTest = menutest::MenuTest;

TEST_F(CashAndExpTest, WinningsLevelUpWithTheSurplusCarriedAndTheLabelCountingEachLevel) {
    const struct {
        int level, exp, won;
        int levelAfter, expAfter;
        std::vector<std::string> labels;
        float fill;
    } cases[] = {
        {1, 99, 1, 2, 0, {"1", "2"}, 0.0f},                   // 99 + 1: an empty bar at level 2
        {1, 0, 350, 3, 50, {"1", "2", "3"}, 50.0f / 300.0f},  // 100 + 200 spent
        {1, 0, 100, 2, 0, {"1", "2"}, 0.0f},                  // exactly the need levels up
        {1, 40, 10, 1, 50, {"1"}, 0.5f},
        {2, 0, 1000, 5, 100, {"2", "3", "4", "5"}, 100.0f / 500.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp) + " + " +
                     std::to_string(c.won));
        LeaveForBattle();
        StoreProfile(CashProfile(500, c.exp, c.level));
        CashAndExp::AddCashAndEXP(false, 0, c.won);
        StartMenu();
        CashAndExp& wallet = Wallet();
        EXPECT_EQ(wallet.playerLVL, c.levelAfter);
        EXPECT_EQ(wallet.playerEXP, c.expAfter);
        EXPECT_EQ(GameUtlits::EXPGained, 0);

        std::vector<std::string> labels{wallet.lvlText->text};
        for (int frame = 0; frame < 6 * 60; ++frame) {
            Frames(1);
            if (wallet.lvlText->text != labels.back()) labels.push_back(wallet.lvlText->text);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_NEAR(wallet.EXPBar->fillAmount, c.fill, 1e-5f);
        EXPECT_EQ(StoredProfile().playerLVL, c.levelAfter);
    }
}

TEST_F(CashAndExpTest, TheBarMovesAtOneWholeBarPerSecond) {
    scene_.initialBarFill = 0.25f;
    CashAndExp::AddCashAndEXP(false, 0, 350);  // level 1 to 3, ending 50 of 300 into level 3
    CashAndExp& wallet = [&]() -> CashAndExp& {
        StartMenu();
        return Wallet();
    }();
    const Image& bar = *wallet.EXPBar;

    Seconds(0.5f);  // from the scene's fill up to the top: 0.75 s
    EXPECT_NEAR(bar.fillAmount, 0.75f, 0.02f);
    EXPECT_EQ(wallet.lvlText->text, "1");
    Seconds(0.75f);  // into the one full bar of the second level-up
    EXPECT_NEAR(bar.fillAmount, 0.5f, 0.03f);
    EXPECT_EQ(wallet.lvlText->text, "2");
    Seconds(0.65f);  // past the top again, and most of the way to the share of level 3
    EXPECT_EQ(wallet.lvlText->text, "3");
    EXPECT_NEAR(bar.fillAmount, 0.12f, 0.03f);
    Seconds(0.5f);
    EXPECT_NEAR(bar.fillAmount, 50.0f / 300.0f, 1e-5f);
}

TEST_F(CashAndExpTest, ACashChangeSavesAtOnceAndTheLabelCountsToItOverASecond) {
    CashAndExp::AddCashAndEXP(false, 40, 0);
    StartMenu();
    CashAndExp& wallet = Wallet();
    EXPECT_EQ(wallet.playerCash, 540);
    EXPECT_EQ(GameUtlits::CashGained, 0);
    Settle();
    EXPECT_EQ(wallet.cashAmount->text, "540");

    wallet.ChangeInCashAmount(-700);  // the callers check; the wallet itself goes negative
    EXPECT_EQ(StoredProfile().playerCash, -160);
    Seconds(0.5f);
    const int halfway = std::stoi(wallet.cashAmount->text);
    EXPECT_LT(halfway, 540);
    EXPECT_GT(halfway, -160);
    Seconds(0.55f);
    EXPECT_EQ(wallet.cashAmount->text, "-160");
}

TEST_F(CashAndExpTest, TheFirstFrameShowsTheLoadedCashAndTheShopLocksOfTheLoadedLevel) {
    StoreProfile(CashProfile(1234, 0, 5));
    MainMenu& menu = StartMenu();
    EXPECT_EQ(Wallet().cashAmount->text, "1234");
    // The Mortar opens at level 5: its lock is gone, whichever of the two starts ran first.
    EXPECT_FALSE(menu.turrets[2]->GetChild(1).gameObject().activeSelf());
}

}  // namespace
}  // namespace lk
