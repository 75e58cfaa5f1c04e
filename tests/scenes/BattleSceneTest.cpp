/*
 * Loads the battle scene from the shipped tile content and checks what a player would meet: the
 * generated map, the walkable roads, the camera's view and the skip button. Each test picks a
 * card, difficulty, level and random seed through Load, then steps the engine until generation is
 * over or, going further, until the battle's manager object turns active. The generator found
 * after loading is the shared handle through which the tests reach tiles, navigation surfaces,
 * fog, tower and manager. Expected values come mainly from the same catalog the scene was built
 * from, so a change to the content moves both sides together.
 */
#include "scenes/BattleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavWalkableArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/visual/MeshShape.h"
#include "platform/visual/ParticleSystem.h"
#include "platform/visual/SpriteRenderer.h"
#include "scenes/ContentFolder.h"
#include "scenes/TileTemplates.h"

namespace lk {
namespace {

// Axis-aligned rectangle on the ground plane. Contains ignores height and counts the edges as
// inside; the tolerance widens all four sides, so with maxX = 5 and a tolerance of 0.05 a point at
// x = 5.05 is still in.
struct GroundRect {
    float minX, minZ, maxX, maxZ;
    bool Contains(Vector3 p, float tolerance) const {
        return p.x >= minX - tolerance && p.x <= maxX + tolerance && p.z >= minZ - tolerance &&
               p.z <= maxZ + tolerance;
    }
};

// The battle scene as the game loads it, from the shipped content.
class BattleSceneTest : public EngineTest {
  protected:
    std::optional<TileCatalog> tiles;
    // Borrowed from the loaded scene, not owned. It is null until Load has run, so the other
    // helpers that read it must come after Load.
    ProceduralGeneration* gen = nullptr;

    // A fatal assertion here keeps the test body from running, so the tests may dereference the
    // catalog without checking it.
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        tiles = TileCatalog::Load(ContentFolder() / "tiles.json", error);
        ASSERT_TRUE(tiles) << error;
    }
    // Load writes static state that outlives a single test. Resetting it here keeps one test's
    // card, level or generator from leaking into the next.
    void TearDown() override {
        ModeDetails::ResetStatics();
        ProceduralGeneration::ResetStatics();
        EngineTest::TearDown();
    }

    // The selections and the seed are set before the scene loads, so that everything reading them
    // during loading sees this test's values. A fixed seed keeps the map the same from run to run.
    void Load(int card, int difficulty, int mainLevel, std::uint32_t seed) {
        ModeDetails::currentCardOpen = card;
        ModeDetails::difficultySelected = difficulty;
        ModeDetails::mainLevel = mainLevel;
        Random::InitState(seed);
        BattleScene::Register(*tiles);
        SceneManager::LoadScene(BattleScene::kBuildIndex);
        gen = ProceduralGeneration::instance.get();
        ASSERT_TRUE(gen);
    }
    void RunToCompletion() {
        // The limit turns a generation that never finishes into a failed assertion instead of an
        // endless loop.
        ASSERT_TRUE(engine().RunUntil([&] { return gen->over; }, 100000));
    }
    // Skips the reveal, so every tile stands at full size when the battle starts.
    void RunToBattle() {
        // Generation has to be over before the button is pressed; the manager object turning
        // active is then the sign that the battle has begun.
        RunToCompletion();
        ASSERT_TRUE(EventSystem::Press(BattleScene::kSkipButtonPath));
        ASSERT_TRUE(engine().RunUntil([&] { return gen->manager->activeSelf(); }, 100000));
    }

    // The monsters' roads in world space: quarter turns keep them axis-aligned.
    std::vector<GroundRect> Roads() const {
        std::vector<GroundRect> roads;
        for (const auto& unit : gen->units) {
            const Transform& tile = unit.tile->transform();
            for (const NavWalkableArea* area : unit.tile->GetComponents<NavWalkableArea>()) {
                if (!area->BelongsTo(TileTemplates::kMonsterAgentType)) continue;
                for (const auto& r : area->rectangles) {
                    // A turn can swap which corner is the smaller one, so both are transformed and
                    // then sorted per axis. With a quarter turn taking (x, z) to (z, -x), corners
                    // (-1, -5) and (1, 5) become (-5, 1) and (5, -1), which sort to x from -5 to 5
                    // and z from -1 to 1. Two corners are enough only while the result stays
                    // axis-aligned.
                    const Vector3 a = tile.TransformPoint({r.minX, 0.0f, r.minZ});
                    const Vector3 b = tile.TransformPoint({r.maxX, 0.0f, r.maxZ});
                    roads.push_back({std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x),
                                     std::max(a.z, b.z)});
                }
            }
        }
        return roads;
    }

    NavMeshAgent& Walker(int agentType, Vector3 at) {
        GameObject& object = GameObject::Create("Walker");
        object.SetActive(false);  // the agent picks its surface when it wakes
        object.transform().SetPosition(at);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.agentTypeID = agentType;
        agent.speed = 12.0f;
        agent.acceleration = 60.0f;
        agent.angularSpeed = 720.0f;
        agent.stoppingDistance = 0.3f;
        // Position and agent type must both be set by this point, since waking is when the agent
        // chooses its surface.
        object.SetActive(true);
        return agent;
    }
    // The path checks come first, so the remaining distance counts only once a path exists and is
    // no longer being computed. An agent without a path has not arrived.
    bool Arrived(const NavMeshAgent& agent) const {
        return agent.hasPath() && !agent.pathPending() &&
               agent.remainingDistance() <= agent.stoppingDistance;
    }
};

TEST_F(BattleSceneTest, MapFromContentHasGroundCollidersModelsAndTintedScene) {
    Load(2, 1, 2, 7);
    EXPECT_EQ(gen->tiles.size(), tiles->cards[2].fillers.size());
    EXPECT_EQ(gen->crossTile->name, "Tiles/" + tiles->cards[2].name + "/cross");
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->gameObject().tag, "MainCamera");
    EXPECT_EQ(camera->backgroundColor, tiles->cards[2].background);
    for (const Transform* sprite : gen->fog->children())
        EXPECT_EQ(sprite->gameObject().GetComponent<SpriteRenderer>()->color, tiles->cards[2].fog);
    RunToCompletion();

    ASSERT_TRUE(GameObject::FindWithTag("Capture"));
    EXPECT_EQ(GameObject::FindWithTag("Capture")->transform().position(), Vector3::zero());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 2u);
    ASSERT_EQ(gen->level->childCount(), gen->total);
    for (const Transform* tile : gen->level->children()) {
        const GameObject& object = tile->gameObject();
        EXPECT_EQ(object.layer, 8);
        ASSERT_TRUE(object.GetComponent<BoxCollider>());
        EXPECT_EQ(object.GetComponent<BoxCollider>()->size, Vector3(10.0f, 1.0f, 10.0f));
        ASSERT_GT(tile->childCount(), 0);
        EXPECT_TRUE(tile->GetChild(0).gameObject().GetComponent<MeshShape>());
    }
    // The cross's model is the content's, colours and all.
    const Transform& cross = gen->level->GetChild(0);
    // Pieces are matched by index, so the children must stand in the same order as the catalog's
    // list. The size check comes first to keep every index in range.
    const auto& look = tiles->cards[2].cross.look;
    ASSERT_EQ(cross.childCount(), static_cast<int>(look.size()));
    for (int i = 0; i < cross.childCount(); ++i) {
        const auto* shape = cross.GetChild(i).gameObject().GetComponent<MeshShape>();
        EXPECT_EQ(shape->kind, look[static_cast<std::size_t>(i)].kind);
        EXPECT_EQ(shape->color, look[static_cast<std::size_t>(i)].colour);
        EXPECT_EQ(cross.GetChild(i).localPosition(), look[static_cast<std::size_t>(i)].centre);
    }
    const GameObject& tower = gen->towerTransform->gameObject();
    EXPECT_EQ(tower.tag, "Tower");
    ASSERT_TRUE(tower.GetComponent<BoxCollider>());
    EXPECT_EQ(tower.transform().childCount(), static_cast<int>(tiles->tower.look.size()));
    EXPECT_EQ(gen->plane->localScale(), Vector3(9.0f, 1.0f, 9.0f));
}

// Monsters keep to the roads from every lane end to the tower; the hero may leave them.
TEST_F(BattleSceneTest, MonstersWalkTheRoadsToTheCapturePointAndTheHeroReachesAFiller) {
    Load(0, 1, 2, 3);
    RunToBattle();
    ASSERT_TRUE(gen->nav1->isBaked());
    ASSERT_TRUE(gen->nav2->isBaked());
    // Taken once the battle has started, because the rectangles are computed from the tiles'
    // current transforms and are not updated afterwards.
    const std::vector<GroundRect> roads = Roads();
    const Vector3 capture = GameObject::FindWithTag("Capture")->transform().position();
    const auto spawns = GameObject::FindGameObjectsWithTag("Spawn");
    ASSERT_EQ(spawns.size(), 2u);
    for (const GameObject* spawn : spawns) {
        SCOPED_TRACE(spawn->name);
        NavMeshAgent& monster =
            Walker(TileTemplates::kMonsterAgentType, spawn->transform().position());
        ASSERT_TRUE(monster.isOnNavMesh());
        ASSERT_TRUE(monster.SetDestination(capture));
        int offRoad = 0;
        const bool arrived = engine().RunUntil(
            [&] {
                const Vector3 p = monster.transform().position();
                const bool onRoad =
                    std::any_of(roads.begin(), roads.end(),
                                [&](const GroundRect& r) { return r.Contains(p, 0.05f); });
                // The predicate also serves as a probe: each evaluation samples the position, so a
                // shortcut across open ground fails the test even if the monster still arrives.
                offRoad += onRoad ? 0 : 1;
                return Arrived(monster);
            },
            60 * 120);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(offRoad, 0);
        EXPECT_LT(Vector3::Distance(monster.transform().position(), capture), 1.0f);
        Destroy(monster.gameObject());
    }

    // The farthest filler from the hero: no road leads there.
    Vector3 target = gen->playerPosFill;
    // The search starts at the hero's own position, distance zero, so any filler farther away
    // replaces it; on a tie the earlier one stays.
    for (const Ref<GameObject>& filler : gen->fillUpTiles) {
        const Vector3 p = filler->transform().position();
        if (Vector3::Distance(p, gen->playerPosFill) >
            Vector3::Distance(target, gen->playerPosFill))
            target = p;
    }
    // Shows that the target lies off this surface, so the hero's arrival there cannot be explained
    // by walking the same mesh.
    EXPECT_FALSE(gen->nav1->navMesh()->IsOnMesh(target, 0.05f));
    NavMeshAgent& hero = Walker(TileTemplates::kHeroAgentType, gen->playerPosFill);
    ASSERT_TRUE(hero.SetDestination(target));
    EXPECT_TRUE(engine().RunUntil([&] { return Arrived(hero); }, 60 * 60));
    const Vector3 at = hero.transform().position();
    // Tiles are 10 units wide, so less than 5 from the centre on each axis means the hero stands
    // on the target tile itself.
    EXPECT_LT(std::abs(at.x - target.x), 5.0f);
    EXPECT_LT(std::abs(at.z - target.z), 5.0f);
}

TEST_F(BattleSceneTest, CameraLooksDownAtTheMapAndItsCentreRayHitsGroundThenTheLandedTower) {
    Load(1, 0, 3, 11);
    RunToBattle();
    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    // For a unit vector, a y below -0.3 means a pitch of more than about 17 degrees under the
    // horizon.
    EXPECT_LT(camera->transform().forward().y, -0.3f);  // looking down at an angle
    const Vector2 centre(Screen::width * 0.5f, Screen::height * 0.5f);

    RaycastHit hit;
    // This first ray must be cast before any more time passes, while the tower is still out of its
    // way.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(centre), hit));
    EXPECT_EQ(hit.collider->gameObject().layer, 8);            // the tower still hangs high above
    EXPECT_EQ(hit.transform.get(), &gen->level->GetChild(0));  // the centre cross
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    Seconds(0.6f);  // the tower lands
    // The same screen point is used again, so only the tower's landing can change what the ray
    // meets.
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(centre), hit));
    EXPECT_TRUE(hit.collider->gameObject().CompareTag("Tower"));
}

TEST_F(BattleSceneTest, SkipButtonOnItsCanvasSkipsTheRevealAndTheTowerLandsInDust) {
    Load(0, 0, 1, 5);
    RunToCompletion();
    GameObject* button = GameObject::Find(BattleScene::kSkipButtonPath);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->transform().parent()->gameObject().GetComponent<Canvas>());
    // Checked before the press as well, so that the flag seen afterwards is known to come from the
    // button.
    EXPECT_FALSE(gen->skipAnimation);
    ASSERT_TRUE(EventSystem::Press(BattleScene::kSkipButtonPath));
    EXPECT_TRUE(gen->skipAnimation);
    EXPECT_FALSE(button->activeSelf());

    // The whole map shows as the reveal starts; the battle 2 s after completion.
    Seconds(1.02f);
    for (const Transform* tile : gen->level->children())
        EXPECT_EQ(tile->localScale(), Vector3::one());
    ASSERT_TRUE(engine().RunUntil([&] { return gen->manager->activeSelf(); }, 600));
    const Transform* dust = gen->manager->transform().Find("TurretSetupDust");
    ASSERT_TRUE(dust);
    const auto* effect = dust->gameObject().GetComponent<ParticleSystem>();
    // The dust object exists from the battle's start but stays inactive until the tower comes
    // down, hence the checks on both sides of the wait.
    EXPECT_FALSE(dust->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(dust->gameObject().activeSelf());
    EXPECT_TRUE(effect->isPlaying());
    // The count must match the content exactly, so the whole burst has to be out, with no particle
    // expired yet, at this moment.
    EXPECT_EQ(effect->particleCount(), tiles->dust.count);
}

}  // namespace
}  // namespace lk
