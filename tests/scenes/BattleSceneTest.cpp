#include "scenes/BattleScene.h"

#include <gtest/gtest.h>

#include "levelgen/ProceduralGeneration.h"
#include "levelgen/TileShape.h"
#include "levelgen/WalkableSurface.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "scenes/ContentFolder.h"

namespace lk {
namespace {

class BattleSceneTest : public EngineTest {
  protected:
    void TearDown() override {
        ModeDetails::ResetStatics();
        ProceduralGeneration::ResetStatics();
        EngineTest::TearDown();
    }
};

// The battle scene as the map tool and the game load it: the generator finds its templates,
// the markers carry the tags the wave director looks for, and the two surfaces split roads from
// ground.
TEST_F(BattleSceneTest, GeneratorPartBuildsAPlayableMapFromContent) {
    std::string error;
    const auto tiles = TileCatalog::Load(ContentFolder() / "tiles.json", error);
    ASSERT_TRUE(tiles) << error;
    ModeDetails::currentCardOpen = 2;
    ModeDetails::difficultySelected = 1;
    ModeDetails::mainLevel = 2;
    BattleScene::Register(*tiles);
    SceneManager::LoadScene(BattleScene::kBuildIndex);
    ProceduralGeneration* gen = ProceduralGeneration::instance.get();
    ASSERT_TRUE(gen);
    EXPECT_EQ(gen->tiles.size(), tiles->cards[2].fillers.size());
    EXPECT_EQ(gen->crossTile->name, "Tiles/" + tiles->cards[2].name + "/cross");
    ASSERT_TRUE(engine().RunUntil([&] { return gen->over; }, 100000));

    ASSERT_TRUE(GameObject::FindWithTag("Capture"));
    EXPECT_EQ(GameObject::FindWithTag("Capture")->transform().position(), Vector3::zero());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Spawn").size(), 2u);
    EXPECT_EQ(gen->towerTransform->gameObject().tag, "Tower");
    for (const Transform* tile : gen->level->children()) {
        EXPECT_EQ(tile->gameObject().layer, 8);
        EXPECT_TRUE(tile->gameObject().GetComponent<TileShape>());
    }
    float roadArea = 0.0f;
    for (const WalkRect& r : gen->nav1->collected)
        roadArea += (r.maxX - r.minX) * (r.maxZ - r.minZ);
    EXPECT_GT(roadArea, 0.0f);
    EXPECT_LT(roadArea, 100.0f * static_cast<float>(gen->units.size()));
    EXPECT_EQ(gen->nav2->collected.size(), static_cast<std::size_t>(gen->total));

    ASSERT_TRUE(engine().RunUntil([&] { return gen->manager->activeSelf(); }, 100000));
    EXPECT_TRUE(gen->player->activeSelf());
}

}  // namespace
}  // namespace lk
