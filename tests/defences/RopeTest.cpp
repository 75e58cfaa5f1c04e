/*
 * Follows a rope from the first touch to the frozen chain, and its gold from the price check to
 * the payment. RopeFirstPoint creates the near end, RopeSecondPoint adds the far end with its
 * barrier and opens the tip, and YesRope or NoRope then pays for the rope or removes it. The price
 * of 100 is checked at each of the three paying steps, because gold can be spent in between. The
 * tool and TurretSpawn share one rule as well: rope mode and placement mode are never on together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurretFixture.h"
#include "battle/Barrier.h"
#include "defences/PlayerController.h"
#include "defences/RopeBridge.h"
#include "defences/RopeMaker.h"
#include "defences/TurretSpawn.h"
#include "platform/camera/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/visual/LineRenderer.h"

namespace lk {

// The rope tool as the battle scene has it: both end templates, the finger marker, the tip and
// the mode highlights, over a ground box on the ground layer seen from straight above.
class RopeTest : public TurretTest {
  protected:
    static constexpr Vector3 kCentre{-76.0f, 0.0f, 60.0f};

    void SetUp() override {
        TurretTest::SetUp();
        Debug::SetEchoToStderr(false);
        GameObject& camObject = GameObject::Create("Main Camera");
        camObject.tag = "MainCamera";
        camObject.transform().SetPosition(kCentre + Vector3{0.0f, 60.0f, 0.0f});
        camObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera_ = &camObject.AddComponent<Camera>();
        camera_->orthographicSize = 25.0f;
        GameObject& ground = GameObject::Create("Ground");
        ground.layer = TurretSpawn::kGroundLayer;
        // Half the box's thickness of 1 below zero, so that its upper face lies at height 0.
        ground.transform().SetPosition(kCentre + Vector3{0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};

        spawn_ = &GameObject::Create("TurretSpawn").AddComponent<TurretSpawn>();
        GameObject& tool = GameObject::Create("RopeMaker");
        tool_ = &tool.AddComponent<RopeMaker>();
        GameObject& nearEnd = engine().CreateTemplate("RopeEnd1");
        nearEnd.AddComponent<LineRenderer>();
        nearEnd.AddComponent<RopeBridge>();
        tool_->ropeEnd1 = nearEnd;
        tool_->ropeEnd2 = engine().CreateTemplate("RopeEnd2");
        tool_->lightningParticle = engine().CreateTemplate("Lightning");
        tool_->mousePointer = GameObject::Create("MousePointer");
        tool_->gaTips = Control("Tips", root(), {0.0f, 0.0f}, {200.0f, 100.0f});
        // The order matters: the highlights are checked by position, rope first, building second
        // and hero last.
        for (const char* mode : {"RopeMode", "BuildMode", "HeroMode"}) {
            tool_->MakeRokeCanv.push_back(
                Control(mode, root(), {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<CanvasGroup>());
        }
        Frames(1);
        tool_->StartRope();
    }

    // The finger went down at `from` and came up at `to` (ground points).
    void Lay(Vector3 from, Vector3 to) {
        // Stands in for the hero's control. The frame after the first point lets the near end
        // start, and the second point is read back from the marker, so the marker has to be moved
        // before it is asked for.
        tool_->RopeFirstPoint(from);
        Frames(1);
        tool_->mousePointer->transform().SetPosition(to);
        Frames(1);
        tool_->RopeSecondPoint(tool_->MousePointerPosition());
    }
    bool TipShown() const { return tool_->gaTips->activeSelf(); }
    int Barriers() const { return static_cast<int>(FindObjectsOfType<Barrier>().size()); }
    // Asks for exactly one error sound and one popup, so a case clears the sounds before the step
    // that it expects to be refused.
    bool Refused79() const {
        const std::vector<std::string> shown = Popups();
        return Played(ERROR_BTN) == 1 && shown.size() == 1 &&
               shown[0] == LanguageManager::TextOr("79", "79");
    }
    std::vector<Vector3> Chain() const {
        std::vector<Vector3> points;
        for (const auto& s : tool_->rope->ropeSegments)
            points.push_back(s.posNow);
        return points;
    }

    RopeMaker* tool_ = nullptr;
    TurretSpawn* spawn_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(RopeTest, ExactPriceStartsARopeAndConfirmingSpendsIt) {
    for (const int gold : {99, 100}) {
        SCOPED_TRACE(gold);
        SetGold(gold);
        ClearSounds();
        tool_->RopeFirstPoint(kCentre);
        EXPECT_EQ(tool_->firstPointSet, gold >= 100);
        EXPECT_EQ(static_cast<bool>(tool_->ropeEnd1ces), gold >= 100);
        EXPECT_EQ(Played(ERROR_BTN), gold < 100 ? 1 : 0);
    }
    // The pass with 99 gold left no rope behind. The one with 100 did, and the steps below carry
    // on with that rope and that gold.
    Frames(1);
    tool_->mousePointer->transform().SetPosition(kCentre + Vector3{6.0f, 0.0f, 0.0f});
    tool_->RopeSecondPoint(tool_->MousePointerPosition());
    ASSERT_TRUE(tool_->SetRope);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(Gold(), 100);  // nothing is paid before the tip is answered

    // While the tip waits, touches start no rope and the marker stays put.
    const Vector3 marker = tool_->mousePointer->transform().position();
    // These two touches fall while SetRope is true, which has to block both a new first point and
    // the marker's movement.
    tool_->RopeFirstPoint(kCentre + Vector3{1.0f, 0.0f, 1.0f});
    script().Tap({100.0f, 100.0f});
    Frames(2);
    EXPECT_FALSE(tool_->firstPointSet);
    EXPECT_EQ(tool_->mousePointer->transform().position(), marker);

    tool_->YesRope();
    Frames(1);
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(TipShown());
    EXPECT_FALSE(tool_->SetRope);
    EXPECT_TRUE(tool_->ropeEnd1ces && tool_->ropeEnd2ces);
    EXPECT_EQ(Barriers(), 1);
    EXPECT_TRUE(tool_->makeRope);  // the next drag lays another rope
}

TEST_F(RopeTest, CancellingTakesNoGoldAndRemovesBothEnds) {
    SetGold(150);
    Lay(kCentre, kCentre + Vector3{0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(tool_->SetRope);
    ASSERT_EQ(Barriers(), 1);
    tool_->NoRope();
    // Removal shows after a frame has passed, so the counts are taken only then.
    Frames(1);
    EXPECT_EQ(Gold(), 150);
    EXPECT_FALSE(tool_->ropeEnd1ces);
    EXPECT_FALSE(tool_->ropeEnd2ces);
    EXPECT_EQ(FindObjectsOfType<RopeBridge>().size(), 0u);
    EXPECT_EQ(Barriers(), 0);
    EXPECT_FALSE(TipShown());

    // A confirmed rope stays when the next one is cancelled.
    Lay(kCentre, kCentre + Vector3{4.0f, 0.0f, 0.0f});
    tool_->YesRope();
    Lay(kCentre, kCentre + Vector3{-4.0f, 0.0f, 0.0f});
    tool_->NoRope();
    tool_->NoRope();
    Frames(1);
    // 150 less the price of the one confirmed rope. That rope has to outlast both calls to NoRope,
    // the second of which has nothing left to cancel.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(FindObjectsOfType<RopeBridge>().size(), 1u);
    EXPECT_EQ(Barriers(), 1);
}

TEST_F(RopeTest, DragOverTheGroundThroughTheHeroControlLaysTheRope) {
    SetGold(100);
    GameObject::Create("Hero").AddComponent<PlayerController>();
    Frames(1);
    const Vector2 from{960.0f, 540.0f};
    const Vector2 to{1160.0f, 740.0f};
    script().Drag(from, to, 6);
    Frames(7);
    ASSERT_TRUE(tool_->ropeEnd1ces && tool_->ropeEnd2ces);
    // 50 units over 1080 pixels, so the drag of 200 pixels each way ends about 9.26 units from the
    // centre along x and z. The camera stands straight above kCentre, which is why the drag's
    // start at mid-screen lands there.
    const float k = 2.0f * camera_->orthographicSize / 1080.0f;  // world units per pixel
    const Vector3 nearEnd = tool_->ropeEnd1ces->transform().position();
    const Vector3 farEnd = tool_->ropeEnd2ces->transform().position();
    EXPECT_NEAR(nearEnd.x, kCentre.x, 1e-3f);
    EXPECT_NEAR(nearEnd.z, kCentre.z, 1e-3f);
    EXPECT_NEAR(farEnd.x, kCentre.x + 200.0f * k, 1e-3f);
    EXPECT_NEAR(farEnd.z, kCentre.z + 200.0f * k, 1e-3f);
    EXPECT_FLOAT_EQ(nearEnd.y, RopeMaker::kRopeHeight);
    EXPECT_FLOAT_EQ(farEnd.y, RopeMaker::kRopeHeight);
    EXPECT_TRUE(tool_->SetRope);
}

TEST_F(RopeTest, TenUnitRopeGetsABoxOfTwoUnitsOneUnitFromItsFarEnd) {
    SetGold(500);
    // Diagonal, so a far end turned the wrong way puts the box off the rope.
    const Vector3 from = kCentre;
    const Vector3 to = kCentre + Vector3{6.0f, 0.0f, -8.0f};
    Lay(from, to);
    ASSERT_TRUE(tool_->ropeEnd2ces);
    GameObject& farEnd = *tool_->ropeEnd2ces;
    const auto* box = farEnd.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Centre 1 and size 2 make the box cover the rope from the far end itself to 2 units along it.
    // The far end's own x axis has to point at the near end for that.
    EXPECT_NEAR(box->center.x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(box->center.y, -0.35f);
    EXPECT_NEAR(box->size.x, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(box->size.y, 1.0f);
    EXPECT_FLOAT_EQ(box->size.z, 0.01f);

    const Vector3 centre = farEnd.transform().TransformPoint(box->center);
    const Vector3 towardsNear = (from - to).normalized();
    // The far end lies at x -70, z 52, and the direction back is (-0.6, 0, 0.8), so the box's
    // centre belongs at x -70.6, z 52.8.
    const Vector3 expected =
        Vector3{to.x, RopeMaker::kRopeHeight - 0.35f, to.z} + towardsNear * 1.0f;
    EXPECT_NEAR(centre.x, expected.x, 1e-4f);
    EXPECT_NEAR(centre.y, expected.y, 1e-4f);
    EXPECT_NEAR(centre.z, expected.z, 1e-4f);

    const auto* barrier = farEnd.GetComponent<Barrier>();
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(barrier->lightningParticle == tool_->lightningParticle);
    EXPECT_FLOAT_EQ(barrier->damagePerTick, tool_->barrierDamagePerTick);
}

TEST_F(RopeTest, FiveSecondsAfterTheSecondPointTheRopeFreezes) {
    SetGold(100);
    Lay(kCentre, kCentre + Vector3{3.0f, 0.0f, 0.0f});
    RopeBridge& rope = *tool_->rope;
    Transform& farEnd = tool_->ropeEnd2ces->transform();
    const auto lastPoint = [&] { return rope.ropeSegments.back().posNow; };

    // Just short of the five seconds, the anchor is moved by one unit to show that the chain is
    // still being simulated.
    Seconds(4.8f);
    ASSERT_TRUE(rope.enabled());
    farEnd.SetPosition(farEnd.position() + Vector3{0.0f, 0.0f, 1.0f});
    Frames(2);
    // Still follows its anchor (the last link's pull leaves it a hair off).
    EXPECT_NEAR(lastPoint().z, farEnd.position().z, 0.05f);

    Seconds(0.4f);
    EXPECT_FALSE(rope.enabled());
    EXPECT_FALSE(rope.turnOffNow);
    // Both are copies taken after the freeze. The anchor then moves once more, and a chain or a
    // line that still followed it would differ from them a second later.
    const std::vector<Vector3> frozen = Chain();
    const std::vector<Vector3> drawn = rope.lineRenderer->positions;
    farEnd.SetPosition(farEnd.position() + Vector3{0.0f, 0.0f, 1.0f});
    Seconds(1.0f);
    EXPECT_EQ(Chain(), frozen);
    EXPECT_EQ(rope.lineRenderer->positions, drawn);
    EXPECT_EQ(drawn, frozen);
}

TEST_F(RopeTest, RopeThatCanNoLongerBePaidIsRemovedAndRefused) {
    SetGold(100);
    tool_->RopeFirstPoint(kCentre);
    Frames(1);
    // The first point was accepted at 100, so the refusal has to come from a second check when the
    // finger lifts. It clears away the near end too but leaves rope mode on.
    SetGold(99);  // spent while the finger was down
    ClearSounds();
    tool_->mousePointer->transform().SetPosition(kCentre + Vector3{5.0f, 0.0f, 0.0f});
    tool_->RopeSecondPoint(tool_->MousePointerPosition());
    Frames(1);
    EXPECT_TRUE(Refused79());
    EXPECT_FALSE(tool_->ropeEnd1ces);
    EXPECT_FALSE(tool_->ropeEnd2ces);
    EXPECT_EQ(Barriers(), 0);
    EXPECT_EQ(FindObjectsOfType<RopeBridge>().size(), 0u);
    EXPECT_FALSE(tool_->SetRope);
    EXPECT_FALSE(tool_->firstPointSet);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(Gold(), 99);
    EXPECT_TRUE(tool_->makeRope);
}

TEST_F(RopeTest, GoldSpentWhileTheTipIsOpenIsNotOverdrawn) {
    SetGold(100);
    Lay(kCentre, kCentre + Vector3{5.0f, 0.0f, 0.0f});
    // The tip is already open, so YesRope has to check the price once more. Without that, paying
    // 100 out of 40 would take the gold to -60.
    SetGold(40);
    ClearSounds();
    tool_->YesRope();
    Frames(1);
    EXPECT_TRUE(Refused79());
    EXPECT_EQ(Gold(), 40);
    EXPECT_FALSE(tool_->ropeEnd1ces);
    EXPECT_EQ(Barriers(), 0);
}

TEST_F(RopeTest, SlackChainSettlesTheSameWayEveryTime) {
    SetGold(1000);
    const Vector3 from = kCentre;
    const Vector3 to = kCentre + Vector3{4.0f, 0.0f, 0.0f};
    std::vector<std::vector<Vector3>> runs;
    // Both ropes get the same two points and time to freeze, and are then compared for exact
    // equality: the simulation may depend on nothing but its anchors and its steps.
    for (int run = 0; run < 2; ++run) {
        Lay(from, to);
        tool_->YesRope();
        Seconds(5.5f);
        ASSERT_FALSE(tool_->rope->enabled());
        runs.push_back(Chain());
    }
    EXPECT_EQ(runs[0], runs[1]);

    const std::vector<Vector3>& chain = runs[0];
    // This is the second rope, while the chain was copied from the first. They can be compared
    // because the runs are equal and share their anchors.
    const RopeBridge& rope = *tool_->rope;
    ASSERT_EQ(chain.size(), static_cast<std::size_t>(rope.segmentLength));
    EXPECT_EQ(chain.front(), tool_->ropeEnd1ces->transform().position());
    // The far point is pinned before each pass, and its link's pull moves it a hair after.
    EXPECT_LT(Vector3::Distance(chain.back(), tool_->ropeEnd2ces->transform().position()), 0.02f);
    // 34 links of 0.25 hang between anchors 4 apart: they keep their length and sag.
    float lowest = RopeMaker::kRopeHeight;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(chain[i], chain[i + 1]), rope.ropeSegLen, 0.01f) << i;
        lowest = std::min(lowest, chain[i].y);
    }
    // 34 links make 8.5 units of rope for a gap of 4, so the slack has to hang well over one unit
    // below the ends.
    EXPECT_LT(lowest, RopeMaker::kRopeHeight - 1.0f);
    EXPECT_NEAR(chain[chain.size() / 2].z, from.z, 1e-3f);  // hangs straight down, no drift
}

TEST_F(RopeTest, RopeAndPlacementModesExcludeEachOther) {
    TurretSpawn& spawn = *spawn_;
    RopeMaker& maker = *tool_;
    ASSERT_TRUE(maker.turretSpawn == &spawn);
    const auto highlights = [&] {
        std::vector<float> alpha;
        for (const auto& group : maker.MakeRokeCanv)
            alpha.push_back(group->alpha);
        return alpha;
    };
    EXPECT_EQ(highlights(), (std::vector<float>{1, 0, 0}));

    // Each mode switches the other off as it starts, whichever was on before, so the pair is tried
    // in both directions.
    spawn.TurretSpawnClicked();
    EXPECT_FALSE(maker.makeRope);
    EXPECT_TRUE(spawn.turretSpawnClicked);

    maker.StartRope();
    EXPECT_TRUE(maker.makeRope);
    EXPECT_FALSE(spawn.turretSpawnClicked);

    spawn.TurretSpawnClicked();
    // PlayJuese is called with placement mode on and has to end with both modes off and only the
    // third highlight lit.
    maker.PlayJuese();
    EXPECT_FALSE(maker.makeRope);
    EXPECT_FALSE(spawn.turretSpawnClicked);
    EXPECT_EQ(highlights(), (std::vector<float>{0, 0, 1}));
}

}  // namespace lk
