/*
 * Checks the gold a battle starts with, how a change of it reaches the screen and the event's
 * subscribers, and the tips the director gives. The count changes at once while its text runs
 * after it, so the gold tests read GoldCount directly and let about a third of a second pass
 * before they expect the final text. The coverage tests fill the director's turret list by hand,
 * pass GameTips a monster with its index in the wave, and read the popups that result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "tests/battle/BattleFixture.h"

namespace lk {
namespace {

using namespace battletest;

class BattleGold : public BattleTest {};

TEST_F(BattleGold, StartsFromTheCardsAmountAndCountsUpOnScreen) {
    // The card is the index into the starting amounts, so card 1 takes 650 from the list. It has
    // to be chosen before the first frame, in which the gold manager reads it.
    ModeDetails::currentCardOpen = 1;
    GoldManager& gold = Gold({500, 650, 800});
    Frames(1);
    EXPECT_EQ(gold.GoldCount(), 650);
    EXPECT_NE(gold.goldCountText->text, "650");
    Seconds(0.35f);
    EXPECT_EQ(gold.goldCountText->text, "650");
}

TEST_F(BattleGold, EveryChangeTellsTheSubscribersThatAreStillThere) {
    ModeDetails::currentCardOpen = 0;
    GoldManager& gold = Gold({250, 0, 0});
    Frames(1);
    // Lets the opening count-up finish, so that the text stands at 250 before the change under
    // test.
    Seconds(0.5f);
    std::vector<std::string> calls;
    GameObject& first = GameObject::Create("Turret1");
    GameObject& sold = GameObject::Create("Turret2");
    GameObject& gone = GameObject::Create("Turret3");
    GoldManager::upgradeReadyEvent.Add(first, [&] { calls.push_back("first"); });
    GoldManager::upgradeReadyEvent.Add(sold, [&] { calls.push_back("sold"); });
    GoldManager::upgradeReadyEvent.Add(gone, [&] { calls.push_back("gone"); });
    GoldManager::upgradeReadyEvent.Remove(sold);
    // Destroyed without a Remove: the event has to notice by itself that the owner is gone, while
    // the owner of "sold" still exists but has unsubscribed.
    DestroyImmediate(gone);

    gold.UpdateGoldCount(-100);
    EXPECT_EQ(gold.GoldCount(), 150);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    // No frame has run since the change, so the text still shows the old amount although the count
    // is already 150.
    EXPECT_EQ(gold.goldCountText->text, "250");
    Seconds(0.35f);
    EXPECT_EQ(gold.goldCountText->text, "150");

    // A change of nothing still pulses and tells.
    gold.UpdateGoldCount(0);
    EXPECT_EQ(calls.size(), 2u);
    Frames(3);
    EXPECT_GT(gold.goldCountRT->localScale().x, 1.0f);
}

TEST_F(BattleGold, NoStartingGoldForTheCardIsReported) {
    ModeDetails::currentCardOpen = 2;
    // The list has one entry and card 2 asks for the third, so the gold stays 0 and the lack is
    // logged.
    GoldManager& gold = Gold({500});
    Frames(1);
    EXPECT_EQ(gold.GoldCount(), 0);
    EXPECT_TRUE(Debug::RecentContains("no starting gold for card 2"));
}

class CoverageTips : public BattleTest {
  protected:
    GameManager& Director() {
        GameObject& manager = GameObject::Create("BattleManager");
        manager.SetActive(false);
        auto& director = manager.AddComponent<GameManager>();
        GameObject& tools = GameObject::Create("Tools");
        tools.SetActive(false);  // its own start-up is not what these tests are about
        director.turretSpawn = tools.AddComponent<TurretSpawn>();
        return director;
    }
    // The turret stays inactive and so does not enter itself in the list; coverage is judged by
    // the targetType of the entries.
    void Place(GameManager& director, Turret::TargetType type) {
        GameObject& turret = GameObject::Create("Turret");
        turret.SetActive(false);
        auto& controller = turret.AddComponent<TurretController>();
        controller.targetType = type;
        director.turretSpawn->turretControllers.emplace_back(controller);
    }
    MonsterController& Spawned(Monster::UnitType unit) {
        return StandingMonster(
            Kind(unit == Monster::UnitType::Air ? "Bat" : "Imp", 10.0f, 3.0f, 1, unit));
    }
};

TEST_F(CoverageTips, NamesTheUncoveredKindForTheFirstMonsterOfAWave) {
    GameManager& director = Director();
    // There is no turret yet, so this first ground monster brings a tip. The ground turret placed
    // next leaves only air uncovered, which gives the second and last popup.
    director.GameTips(0, Spawned(Monster::UnitType::Ground));
    Place(director, Turret::TargetType::Ground);
    MonsterController& bat = Spawned(Monster::UnitType::Air);
    director.GameTips(1, bat);  // not the first of its wave
    director.GameTips(0, bat);
    director.GameTips(0, Spawned(Monster::UnitType::Ground));  // covered
    EXPECT_EQ(Popups(), (std::vector<std::string>{TextOf("156"), TextOf("157")}));
}

TEST_F(CoverageTips, OneTurretForBothKindsCoversEverything) {
    GameManager& director = Director();
    Place(director, Turret::TargetType::Ground);
    // Placed after a ground-only turret, so the check must look past the first entry to find air
    // covered.
    Place(director, Turret::TargetType::Both);
    director.GameTips(0, Spawned(Monster::UnitType::Air));
    EXPECT_TRUE(Popups().empty());
}

TEST_F(CoverageTips, TipLineStaysTwoSecondsAfterTheLatestTip) {
    GameManager& director = Director();
    director.gameObject().SetActive(true);
    director.OptoinsText = GameObject::CreateUI("Tip").AddComponent<Text>();
    Frames(1);
    EXPECT_FALSE(director.OptoinsText->gameObject().activeSelf());
    director.OptionsUITips("hold to build");
    // The second tip comes at 1.5 s. At 3.4 s the first tip's two seconds are long over, but only
    // 1.9 s of the second's have passed; at 3.6 s its time is up too.
    Seconds(1.5f);
    director.OptionsUITips("hold to sell");
    Seconds(1.9f);
    EXPECT_TRUE(director.OptoinsText->gameObject().activeSelf());
    EXPECT_EQ(director.OptoinsText->text, "hold to sell");
    Seconds(0.2f);
    EXPECT_FALSE(director.OptoinsText->gameObject().activeSelf());
}

}  // namespace
}  // namespace lk
