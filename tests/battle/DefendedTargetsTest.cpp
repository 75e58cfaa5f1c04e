/*
 * Checks the things a battle defends or puts in a monster's way: the tower's hit points and its
 * fall, a barrier that hurts and slows ground walkers, and a health bar that hides itself. Each
 * test builds bare objects, acts on them through DamageCheck, positions or SetActive, and lets
 * frames or seconds pass before it reads the timed results. The barrier tests share one trigger
 * box made in SetUp, and bodies are carried through it by setting their position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/Barrier.h"
#include "battle/HealthBar.h"
#include "battle/IDamageHandler.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/battle/BattleFixture.h"

namespace lk {
namespace {

using namespace battletest;

class DefendedTargets : public BattleTest {};

TEST_F(DefendedTargets, TowerFallsOnceAndHealsNoHigherThanItsMaximum) {
    GameObject& manager = GameObject::Create("BattleManager");
    manager.SetActive(false);
    auto& director = manager.AddComponent<GameManager>();
    GameObject& object = GameObject::Create("Tower");
    GameObject& bar = GameObject::Create("HealthBar", &object.transform());
    GameObject::Create("Health", &bar.transform());
    auto& tower = object.AddComponent<Tower>();
    tower.hitPoints = 100.0f;
    tower.gameManager = director;
    Frames(1);
    // Negative damage heals, but at full health the result is held at hitPoints: 100 and not 150.
    tower.DamageCheck(-50.0f);
    EXPECT_FLOAT_EQ(tower.currentHP, 100.0f);
    std::vector<float> left;
    for (int hit = 0; hit < 3; ++hit) {
        tower.DamageCheck(30.0f);
        left.push_back(tower.currentHP);
    }
    EXPECT_EQ(left, (std::vector<float>{70.0f, 40.0f, 10.0f}));
    Frames(1);
    // The Health child is scaled by the fraction left, so 10 of 100 gives 0.1.
    EXPECT_FLOAT_EQ(bar.transform().Find("Health")->localScale().x, 0.1f);
    // A Ref turns empty when its object is destroyed, so it can still be asked after the fall,
    // when the plain reference may no longer be used.
    const Ref<GameObject> standing = object;
    tower.DamageCheck(30.0f);
    EXPECT_TRUE(director.jiesuan);
    EXPECT_FLOAT_EQ(director.towerReading.currentHP, 0.0f);
    // Both calls must come before the next frame, which removes the tower. Once fallen it takes
    // neither damage nor healing: the last call would otherwise bring it to 30.
    tower.DamageCheck(30.0f);
    tower.DamageCheck(-30.0f);
    EXPECT_FLOAT_EQ(tower.currentHP, 0.0f);
    Frames(1);
    EXPECT_FALSE(standing);
    // The director keeps its own reading, so the maximum is still known when the tower is gone.
    EXPECT_FLOAT_EQ(director.towerReading.hitPoints, 100.0f);
}

// Records each hit; stands in for a monster where only the damage matters.
class DamageLog : public Behaviour<DamageLog>, public IDamageHandler {
  public:
    std::vector<float> hits;
    void DamageCheck(float amount) override { hits.push_back(amount); }
};

class Barriers : public BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameObject& rope = GameObject::Create("Rope");
        auto& box = rope.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 2.0f, 6.0f};
        barrier_ = &rope.AddComponent<Barrier>();
        GameObject& flash = engine().CreateTemplate("Lightning");
        barrier_->lightningParticle = flash;
    }
    // A walker with a detection capsule as monsters have, starting away from the rope.
    GameObject& Walker(const char* tag) {
        GameObject& walker = GameObject::Create("Walker");
        walker.transform().SetPosition({-5.0f, 0.0f, 0.0f});
        walker.AddComponent<DamageLog>();
        // The tag and the trigger sit on the child and the damage handler on its parent, so a hit
        // is logged only if the barrier gets from the collider it met to the handler above it.
        GameObject& detection = GameObject::Create("Detection Collider", &walker.transform());
        detection.tag = tag;
        detection.AddComponent<CapsuleCollider>().isTrigger = true;
        return walker;
    }
    // The frames after each jump let the trigger notice the new position before the next move.
    void MoveTo(GameObject& walker, float x) {
        walker.transform().SetPosition({x, 0.0f, 0.0f});
        Frames(3);
    }
    Barrier* barrier_ = nullptr;
};

TEST_F(Barriers, HurtsGroundWalkersOncePerEntryAndNeverAirOnes) {
    GameObject& ground = Walker("Ground");
    GameObject& air = Walker("Air");
    Frames(2);
    // Two entries, at the first and the last move, make two hits of 3; the step from 0 to 0.2 adds
    // none.
    for (GameObject* walker : {&ground, &air}) {
        MoveTo(*walker, 0.0f);
        MoveTo(*walker, 0.2f);  // still inside
        MoveTo(*walker, 5.0f);
        MoveTo(*walker, 0.0f);
    }
    EXPECT_EQ(ground.GetComponent<DamageLog>()->hits, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_TRUE(air.GetComponent<DamageLog>()->hits.empty());
}

TEST_F(Barriers, SlowsTheGroundMonsterItHurts) {
    ModeDetails::currentCardOpen = 0;
    MonsterController& m = StandingMonster(Kind("Crawler", 50.0f, 4.0f), {-5.0f, 0.0f, 0.0f});
    Frames(2);
    m.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FLOAT_EQ(m.currentHP, 97.0f);
    EXPECT_TRUE(m.slowed);
    EXPECT_FLOAT_EQ(m.agent->speed, 2.0f);
    // One lightning flash, gone after 2 s.
    EXPECT_NE(GameObject::Find("Lightning"), nullptr);
    Seconds(2.1f);
    EXPECT_EQ(GameObject::Find("Lightning"), nullptr);
}

TEST_F(DefendedTargets, HealthBarHidesFiveVisibleSecondsAfterItsCountRestarted) {
    GameObject& bar = GameObject::Create("HealthBar");
    bar.AddComponent<HealthBar>();
    // Hits at 0 s and 3 s: the second does not restart the count.
    Seconds(3.0f, 0.05f);
    // The bar is already active, so this call changes nothing and the count runs on from 0 s:
    // still shown at 4.9 s, hidden at 5.1 s.
    bar.SetActive(true);
    EXPECT_TRUE(bar.activeSelf());
    Seconds(1.9f, 0.05f);
    EXPECT_TRUE(bar.activeSelf());
    Seconds(0.2f, 0.05f);
    EXPECT_FALSE(bar.activeSelf());
    // A hit at 6 s shows it until 11 s.
    Seconds(0.9f, 0.05f);
    // The bar was hidden, so showing it now starts a new count at 3 + 1.9 + 0.2 + 0.9 = 6 s.
    bar.SetActive(true);
    Seconds(4.9f, 0.05f);
    EXPECT_TRUE(bar.activeSelf());
    Seconds(0.2f, 0.05f);
    EXPECT_FALSE(bar.activeSelf());
}

}  // namespace
}  // namespace lk
