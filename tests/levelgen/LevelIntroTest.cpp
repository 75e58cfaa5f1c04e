/*
 * Checks the timed intro that runs between a completed map and the start of the battle. Each test
 * builds the same small map, steps frames until generation is over, then measures every later
 * moment as a difference in game time from that point or from the battle manager's waking. The
 * fixture must finish completing the map before it waits for the manager, because the expected
 * times count from completion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MapFixture.h"
#include "platform/time/Time.h"

namespace lk {
namespace {

// Fine enough to put checks on both sides of a deadline: 0.99 s is one frame before the first wait
// ends, 1.01 s one frame after.
constexpr float kDt = 0.01f;

class LevelIntro : public MapTest {
  protected:
    double completedAt = 0.0;
    double managerAt = -1.0;
    // Stays negative until a sound plays; each further sound overwrites it.
    double landedAt = -1.0;
    std::vector<int> sounds;
    float towerHeightAtStart = 0.0f;

    // A one-lane 7 x 7 map: 49 tiles, a reveal of at least 2.45 s.
    void Complete() {
        Build(1, 0);
        // The hooks need the generator that Build creates, and are set before Begin wakes it.
        gen->hooks.playSound = [this](int index) {
            sounds.push_back(index);
            landedAt = Time::time;
        };
        gen->hooks.playTurretSetupDust = [this](GameObject& m) { EXPECT_EQ(&m, manager); };
        Begin();
        while (!gen->over)
            Frames(1, kDt);
        completedAt = Time::time;
    }
    // Frames until the battle manager wakes, calling pressAt once game time reaches it.
    void RunUntilManager(double pressAt = -1.0) {
        for (int i = 0; i < 100000 && !manager->activeSelf(); ++i) {
            if (pressAt >= 0.0 && Time::time >= pressAt) {
                gen->SkipAnimationCompletely();
                // Cleared so that the skip is requested only once.
                pressAt = -1.0;
            }
            Frames(1, kDt);
        }
        // A failed assertion here leaves only this helper, so the calling test would go on with
        // managerAt still at -1.
        ASSERT_TRUE(manager->activeSelf());
        managerAt = Time::time;
        towerHeightAtStart = gen->towerTransform->localPosition().y;
    }
    int ShownTiles() const {
        int shown = 0;
        // Tiles wait at zero scale as children of the level, so a positive scale marks a revealed
        // one.
        for (const Transform* child : level->children())
            shown += child->localScale().x > 0.0f ? 1 : 0;
        return shown;
    }
};

TEST_F(LevelIntro, RevealsOneTileEveryFiftiethSecondThenSpreadsFogAndStartsTheBattle) {
    Complete();
    EXPECT_TRUE(skipButton->activeSelf());
    Seconds(0.99f, kDt);
    EXPECT_EQ(ShownTiles(), 0);
    Seconds(0.5f, kDt);
    EXPECT_NEAR(ShownTiles(), 10, 1);  // 0.5 s into the reveal
    EXPECT_FALSE(manager->activeSelf());
    RunUntilManager();
    // 1 s wait, 2.45 s of reveal and 1 s more: 4.45 s.
    EXPECT_NEAR(managerAt - completedAt, 1.0 + 49 * 0.05 + 1.0, 3 * kDt);
    EXPECT_EQ(ShownTiles(), 49);
    EXPECT_FALSE(skipButton->activeSelf());
    EXPECT_EQ(fog->localScale(), Vector3(7.0f, 1.0f, 7.0f));

    // The battle starts while the tower still hangs high; hero in place, generator asleep.
    EXPECT_GT(towerHeightAtStart, 95.0f);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform().position(), gen->playerPosFill);
    EXPECT_FALSE(gen->enabled());
    EXPECT_TRUE(fog->gameObject().GetComponent<FogHandler>()->enabled());
    EXPECT_TRUE(sounds.empty());
    Seconds(0.6f, kDt);
    ASSERT_EQ(sounds, std::vector<int>{ProceduralGeneration::kPlaceTurretSound});
    EXPECT_NEAR(landedAt - managerAt, 0.5, 2 * kDt);
    EXPECT_NEAR(gen->towerTransform->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(LevelIntro, SkipBeforeTheFirstWaitShowsEveryTileAtOnceAndKeepsTheLaterTimings) {
    Complete();
    gen->SkipAnimationCompletely();
    EXPECT_FALSE(skipButton->activeSelf());
    Seconds(0.99f, kDt);
    EXPECT_EQ(ShownTiles(), 0);
    Seconds(0.02f, kDt);
    EXPECT_EQ(ShownTiles(), 49);
    RunUntilManager();
    // Only the 2.45 s reveal drops out; the two one-second waits remain.
    EXPECT_NEAR(managerAt - completedAt, 2.0, 3 * kDt);
    Seconds(0.6f, kDt);
    EXPECT_NEAR(landedAt - managerAt, 0.5, 2 * kDt);
}

TEST_F(LevelIntro, SkipAfterTheRevealChangesNoTiming) {
    Complete();
    // 3.95 s after completion, halfway through the last wait, with every tile already shown.
    RunUntilManager(completedAt + 1.0 + 49 * 0.05 + 0.5);
    EXPECT_TRUE(gen->skipAnimation);
    EXPECT_FALSE(skipButton->activeSelf());
    EXPECT_NEAR(managerAt - completedAt, 1.0 + 49 * 0.05 + 1.0, 3 * kDt);
}

TEST_F(LevelIntro, FogBreathesInScaleAndTenSecondsLaterInHeight) {
    Complete();
    RunUntilManager();
    // Baseline for both cycles: width peaks at 10 s and 30 s, height at 20 s, each back at its
    // start in between.
    const Vector3 scale = fog->localScale();
    const float height = fog->localPosition().y;
    Seconds(10.0f, kDt);
    EXPECT_NEAR(fog->localScale().x, scale.x + 1.0f, 0.01f);
    EXPECT_NEAR(fog->localScale().y, scale.y, 1e-6f);
    EXPECT_NEAR(fog->localPosition().y, height, 0.01f);
    Seconds(10.0f, kDt);
    EXPECT_NEAR(fog->localScale().z, scale.z, 0.01f);
    EXPECT_NEAR(fog->localPosition().y, height + 1.0f, 0.01f);
    Seconds(10.0f, kDt);
    EXPECT_NEAR(fog->localScale().x, scale.x + 1.0f, 0.01f);
    EXPECT_NEAR(fog->localPosition().y, height, 0.01f);
}

}  // namespace
}  // namespace lk
