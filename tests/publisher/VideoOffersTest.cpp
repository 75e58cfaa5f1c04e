/*
 * Exercises the rewards a battle pays for a watched video: gold during play, and a bonus on the
 * level's cash and experience. The fixture sets up the publisher bridge; a test then calls the
 * manager's video method, runs at least one frame and reads the counters. The managers and the
 * level choice live in statics, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "battle/GameUtlits.h"
#include "battle/GoldManager.h"
#include "meta/ModeDetails.h"
#include "platform/ui/Text.h"
#include "publisher/PublisherFixture.h"

namespace lk::publishertest {
namespace {

class BattleOffers : public PublisherTest {
  protected:
    void SetUp() override {
        PublisherTest::SetUp();
        MakeBridge();
        GameUtlits::ResetStatics();
    }
    // Statics outlive a test: without these resets the difficulty chosen in one test would change
    // the factor in the next.
    void TearDown() override {
        ModeDetails::ResetStatics();
        GameUtlits::ResetStatics();
        GoldManager::ResetStatics();
        GameManager::ResetStatics();
        PublisherTest::TearDown();
    }
};

TEST_F(BattleOffers, SixGoldVideosABattleThenRefused) {
    GameObject& object = GameObject::Create("GoldManager");
    auto& gold = object.AddComponent<GoldManager>();
    Frames(1);
    const int start = gold.GoldCount();
    // The counter runs below zero: starting at 5, six presses pay out and leave it at -1, and the
    // seventh is refused.
    ASSERT_EQ(gold.VideoNum, 5);
    for (int press = 1; press <= 6; ++press) {
        gold.VideoAddGold();
        Frame();
    }
    EXPECT_EQ(gold.GoldCount(), start + 600);
    EXPECT_EQ(gold.VideoNum, -1);
    EXPECT_TRUE(popups_.empty());
    gold.VideoAddGold();
    Frame();
    EXPECT_EQ(popups_, std::vector<std::string>{"154"});
    EXPECT_EQ(gold.GoldCount(), start + 600);

    // A video not watched to the end still spends the press.
    gold.VideoNum = 2;
    ScriptedHost::videoAnswers = {"errMsg"};
    gold.VideoAddGold();
    Frame();
    EXPECT_EQ(gold.VideoNum, 1);
    EXPECT_EQ(gold.GoldCount(), start + 600);
}

TEST_F(BattleOffers, TheResultsBonusAppliesTheLevelFactorAgainAndShowsTheDoubling) {
    ModeDetails::difficultySelected = 2;
    ModeDetails::currentCardOpen = 1;  // m = 1 + 1 + 0.25
    GameObject& object = GameObject::Create("Director");
    object.SetActive(false);
    auto& director = object.AddComponent<GameManager>();
    GameObject& labels = GameObject::CreateUI("Labels");
    director.cashText = GameObject::CreateUI("Cash", &labels.transform()).AddComponent<Text>();
    director.expText = GameObject::CreateUI("Exp", &labels.transform()).AddComponent<Text>();
    director.videoGame = GameObject::Create("VideoButton");
    director.CashGained = 100;
    director.EXPGained = 3;  // 6.75 -> 7
    director.VideoLianDown();
    Frame();
    // The statics get the factor, 100 x 2.25 = 225, while the labels checked below show plain
    // doubling, 100 x 2 = 200 and 3 x 2 = 6.
    EXPECT_EQ(GameUtlits::CashGained, 225);
    EXPECT_EQ(GameUtlits::EXPGained, 7);
    EXPECT_FALSE(director.videoGame->activeSelf());
    Seconds(1.2f);
    EXPECT_EQ(director.cashText->text, "200");
    EXPECT_EQ(director.expText->text, "6");
}

TEST_F(BattleOffers, AnExactHalfOfTheBonusGoesToTheEvenNeighbour) {
    ModeDetails::difficultySelected = 1;
    ModeDetails::currentCardOpen = 0;  // m = 1.5
    GameObject& object = GameObject::Create("Director");
    object.SetActive(false);
    auto& director = object.AddComponent<GameManager>();
    director.CashGained = 5;  // 7.5 -> 8
    director.EXPGained = 3;   // 4.5 -> 4
    director.VideoLianDown();
    Frame();
    // Both halves are needed: 7.5 to 8 rules out truncation, and 4.5 to 4 rules out rounding
    // halves up.
    EXPECT_EQ(GameUtlits::CashGained, 8);
    EXPECT_EQ(GameUtlits::EXPGained, 4);
}

}  // namespace
}  // namespace lk::publishertest
