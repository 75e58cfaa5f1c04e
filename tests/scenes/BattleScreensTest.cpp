// The battle scene's screens as the builders wire them: the options bar's mode buttons drive
// the rope tool and the placement tool, the rope's tip pays for it, and the scene has a loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/GameManager.h"
#include "battle/GoldManager.h"
#include "defences/RopeMaker.h"
#include "defences/TurretSpawn.h"
#include "levelgen/ProceduralGeneration.h"
#include "meta/ModeDetails.h"
#include "platform/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "scenes/BattleHud.h"
#include "scenes/BattleScene.h"
#include "scenes/BattleSceneParts.h"
#include "scenes/ContentFolder.h"
#include "scenes/ResetAllStatics.h"
#include "services/LoadingScript.h"
#include "services/SFX.h"
#include "tests/scenes/StartedBattle.h"

namespace lk {
namespace {

class BattleScreensTest : public EngineTest {
  protected:
    void SetUp() override {
        ResetAllStatics();
        EngineTest::SetUp();
        std::string error;
        auto content = BattleSceneContent::Load(ContentFolder(), error);
        ASSERT_TRUE(content) << error;
        ASSERT_TRUE(StartBattleScene(engine(), *content));
        rope = FindObjectOfType<RopeMaker>();
        spawn = FindObjectOfType<TurretSpawn>();
        ASSERT_TRUE(rope && spawn);
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetAllStatics();
    }
    float Highlight(int mode) const { return rope->MakeRokeCanv[mode]->alpha; }

    RopeMaker* rope = nullptr;
    TurretSpawn* spawn = nullptr;
};

TEST_F(BattleScreensTest, ModeButtonsSwitchBetweenRopePlacementAndHero) {
    EXPECT_TRUE(LoadingScript::instance);
    ASSERT_EQ(rope->MakeRokeCanv.size(), 3u);
    EXPECT_EQ(Highlight(RopeMaker::kHeroHighlight), 1.0f);

    ASSERT_TRUE(EventSystem::Press(BattleHud::kRopeButton));
    EXPECT_TRUE(rope->makeRope);
    EXPECT_EQ(Highlight(RopeMaker::kRopeHighlight), 1.0f);
    EXPECT_EQ(Highlight(RopeMaker::kHeroHighlight), 0.0f);

    ASSERT_TRUE(EventSystem::Press(BattleHud::kPlacementButton));
    EXPECT_FALSE(rope->makeRope);
    EXPECT_TRUE(spawn->turretSpawnClicked);
    EXPECT_EQ(Highlight(1), 1.0f);

    ASSERT_TRUE(EventSystem::Press(BattleHud::kHeroButton));
    EXPECT_FALSE(rope->makeRope);
    EXPECT_FALSE(spawn->turretSpawnClicked);
    EXPECT_EQ(Highlight(RopeMaker::kHeroHighlight), 1.0f);
}

TEST_F(BattleScreensTest, RopeLaidInRopeModeIsPaidOnTheTipsYes) {
    ASSERT_TRUE(EventSystem::Press(BattleHud::kRopeButton));
    const int gold = GoldManager::instance->GoldCount();
    ASSERT_GE(gold, rope->ropePrice);
    rope->RopeFirstPoint({2.0f, 0.0f, 2.0f});
    rope->RopeSecondPoint({8.0f, 0.0f, 2.0f});
    ASSERT_TRUE(rope->SetRope);
    EXPECT_TRUE(rope->ropeEnd1ces && rope->ropeEnd2ces);
    ASSERT_TRUE(EventSystem::Press(std::string(BattleHud::kRopeTips) + "/Yes"));
    EXPECT_EQ(GoldManager::instance->GoldCount(), gold - rope->ropePrice);
    EXPECT_FALSE(rope->gaTips->activeSelf());
    EXPECT_TRUE(rope->ropeEnd1ces);  // a paid rope stays
}

// The gold manager is built before the HUD, while the scene is still being put together: the
// counter must still be the one it writes to.
TEST_F(BattleScreensTest, GoldCounterShowsTheBattlesGold) {
    const GameObject* label = GameObject::Find(BattleHud::kGoldText);
    ASSERT_NE(label, nullptr);
    Seconds(2.0f);  // the count runs up to the starting gold
    EXPECT_GT(GoldManager::instance->GoldCount(), 0);
    EXPECT_EQ(label->GetComponent<Text>()->text,
              std::to_string(GoldManager::instance->GoldCount()));
}

// The pause menu's sliders are built before the scene wakes; they must still reach the sound
// service of this scene, not the last scene's (or none).
TEST_F(BattleScreensTest, PauseSlidersSetTheVolumesOfThisScenesSound) {
    ASSERT_TRUE(SFX::instance);
    const GameManager& director = *GameManager::instance;
    ASSERT_TRUE(director.musicManager);
    EXPECT_EQ(SFX::instance->musicManager.get(), director.musicManager.get());
    EXPECT_EQ(SFX::instance->sfxManager.get(), director.sfxManager.get());
    director.sfxManager->SetValue(20.0f);
    ASSERT_TRUE(SFX::instance->audioSource);
    EXPECT_FLOAT_EQ(SFX::instance->audioSource->volume(), 0.2f);
}

bool Within(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t == &root.transform()) return true;
    }
    return false;
}

// A battle can end while the player is choosing a turret, upgrading one or confirming a rope:
// the results screen covers all of that, opaque and drawn after it.
TEST_F(BattleScreensTest, ResultsScreenCoversTheHudControlsLeftOpen) {
    GameObject* ring = spawn->turretSelectUI.get();
    GameObject* panel = spawn->turretStatsUI.get();
    ASSERT_TRUE(ring && panel && rope->gaTips);
    ring->SetActive(true);
    panel->SetActive(true);
    rope->gaTips->SetActive(true);
    auto* director = FindObjectOfType<GameManager>();
    ASSERT_NE(director, nullptr);
    director->GameOver();
    Seconds(3.0f + 0.3f + 0.1f);
    ASSERT_EQ(director->endScreen->alpha, 1.0f);

    const std::vector<UiDrawList::Item> items = UiDrawList::Build();
    const GameObject& screen = director->endScreen->gameObject();
    const auto backdrop = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return &item.graphic->gameObject() == &screen;
    });
    ASSERT_NE(backdrop, items.end());
    EXPECT_EQ(backdrop->alpha(), 1.0f);
    int open = 0;
    for (auto item = items.begin(); item != items.end(); ++item) {
        const GameObject& object = item->graphic->gameObject();
        for (const GameObject* control : {ring, panel, rope->gaTips.get()}) {
            if (!Within(object, *control) || item->alpha() <= 0.0f) continue;
            ++open;
            EXPECT_LT(item - items.begin(), backdrop - items.begin()) << object.name;
        }
    }
    EXPECT_GT(open, 0);
}

}  // namespace
}  // namespace lk
