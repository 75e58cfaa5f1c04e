// Which trigger contacts a battle's monsters have: the battle's collision matrix pairs each of a
// monster's colliders only with what some rule reads, so a crowd costs nothing against the ground
// it walks on or against itself.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/Barrier.h"
#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "battle/MonsterController.h"
#include "defences/PlayerAttack.h"
#include "defences/TurretController.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/MainMenu.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "tests/scenes/StartedBattle.h"

namespace lk {
namespace {

// Starts a real battle from the content folder with a single turret kind equipped, so index 0 is
// the one turret the tests can place.
class BattleContactsTest : public EngineTest {
  protected:
    void SetUp() override {
        ResetAllStatics();
        EngineTest::SetUp();
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        // Set after the statics are reset, which would otherwise clear it, and before the scene
        // starts with it.
        MainMenu::equippedTurrets = {content->units.turrets.front().turret};
        ASSERT_TRUE(StartBattleScene(engine(), *content));
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetAllStatics();
    }

    // A turret on the filler beside the road nearest to the tower, where every monster passes.
    TurretController* PlaceTurretBesideTheRoad() {
        const ProceduralGeneration& gen = *ProceduralGeneration::instance;
        const Vector3* best = nullptr;
        Vector3 at;
        for (const Ref<GameObject>& filler : gen.fillUpTiles) {
            const Vector3 p = filler->transform().position();
            for (const auto& unit : gen.units) {
                const float dx = std::fabs(unit.pos.x - p.x), dz = std::fabs(unit.pos.z - p.z);
                // Beside means one step of 10 along a single axis: dx 10 and dz 0.2 pass, while a
                // diagonal 5 and 5 also sums to 10 but fails the second check.
                const bool beside = std::fabs(dx + dz - 10.0f) < 0.5f && std::min(dx, dz) < 0.5f;
                if (beside && (!best || p.magnitude() < best->magnitude())) {
                    at = p;
                    // Points at the copy, since p ends with its loop pass; it serves both as the
                    // found flag and as the distance to beat, measured from the origin.
                    best = &at;
                }
            }
        }
        if (!best) return nullptr;
        auto& spawn = *GameManager::instance->turretSpawn;
        // Gold far above the starting sum, so the price does not stop the placement.
        GoldManager::instance->UpdateGoldCount(100000);
        spawn.point = at;
        spawn.SpawnTurret(0);
        return FindObjectOfType<TurretController>();
    }
};

bool IsDefence(const Collider& collider) {
    const GameObject& o = collider.gameObject();
    return o.GetComponent<TurretController>() || o.GetComponent<PlayerAttack>() ||
           o.GetComponent<Barrier>();
}

// Runs the battle until the turret has had a target and a monster has attacked, collecting on the
// way whatever the monsters' two colliders touch. The reach collider may meet only objects tagged
// Tower, the detection collider only defences.
TEST_F(BattleContactsTest, MonstersMeetOnlyTheTowerAndTheDefencesThatLookForThem) {
    TurretController* turret = PlaceTurretBesideTheRoad();
    ASSERT_TRUE(turret);
    const PhysicsWorld& physics = engine().GetSystem<PhysicsWorld>();
    bool seenByTurret = false;
    bool attacking = false;
    // These add up contacts over every poll, so one lasting contact counts many times; only being
    // above zero matters.
    int reachContacts = 0;
    int detectionContacts = 0;
    std::set<std::string> strangers;  // what else a monster's colliders met
    const bool done = engine().RunUntil(
        [&] {
            for (MonsterController* monster : FindObjectsOfType<MonsterController>()) {
                // Refilled at each poll so the turret's hits don't kill the monster before it
                // arrives.
                monster->hitPoints = monster->currentHP = 1e9f;  // walks on to the tower
                if (monster->rangeCollider) {
                    for (const Collider* other : physics.ContactsOf(*monster->rangeCollider)) {
                        if (!other->CompareTag("Tower")) strangers.insert(other->gameObject().name);
                        ++reachContacts;
                    }
                }
                if (monster->detectionCollider) {
                    for (const Collider* other : physics.ContactsOf(*monster->detectionCollider)) {
                        if (!IsDefence(*other)) strangers.insert(other->gameObject().name);
                        ++detectionContacts;
                    }
                }
                attacking = attacking || monster->attackMode;
            }
            // Both flags latch, as the turret may have lost its target by the time a monster
            // attacks.
            seenByTurret = seenByTurret || !turret->targets.empty();
            return seenByTurret && attacking;
        },
        60 * 180);
    // Not an ASSERT, so after a timeout the contact checks below still report what was met.
    EXPECT_TRUE(done) << "turret saw a monster: " << seenByTurret
                      << ", a monster reached the tower: " << attacking;
    EXPECT_TRUE(strangers.empty())
        << "first of " << strangers.size() << ": " << (strangers.empty() ? "" : *strangers.begin());
    // Without these two the test would pass on colliders that touch nothing at all, as the set of
    // strangers would be empty then too.
    EXPECT_GT(reachContacts, 0);
    EXPECT_GT(detectionContacts, 0);
}

}  // namespace
}  // namespace lk
