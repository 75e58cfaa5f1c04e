/*
 * Plays scripted touches against the hero's control and checks what each one turns into: a walk, a
 * camera pan or zoom, a turret panel, a rope or a refusal. The outcome depends on where the finger
 * goes down, how far it travels and which mode or panel is active, so the cases set those up, run
 * a frame for the objects to start, and only then touch. Distances convert through WorldPerPixel,
 * 50 units over 1080 pixels at the camera size of 25. The last case leaves touch aside and follows
 * the hero's hit points to the health bar.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "battle/HealthBar.h"
#include "defences/TurretController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Button.h"

namespace lk {
namespace {

class PlayerControllerTest : public HeroTest {
  protected:
    PlayerController& WalkingHero() {
        PlayerController& hero = MakeHero();
        GiveAgent(hero.gameObject());
        return hero;
    }
    bool Moving(const PlayerController& hero) const { return hero.animator->GetBool("Move"); }
    Vector3 CamPosition() { return cam().transform().position(); }
};

TEST_F(PlayerControllerTest, WalkTapSendsTheHeroThereAndItStopsOnArrival) {
    PlayerController& hero = WalkingHero();
    Frames(1);
    const Vector2 tap = kScreenCentre + Vector2{216.0f, 108.0f};  // 10 and 5 units away
    const Vector3 target = GroundAt(tap);
    Tap(tap);
    EXPECT_TRUE(Moving(hero));
    EXPECT_FALSE(hero.movePlayer);
    EXPECT_EQ(Played(MOVE_AROUND), 1);
    EXPECT_NEAR(hero.agent->destination().x, target.x, 0.3f);
    EXPECT_NEAR(hero.agent->destination().z, target.z, 0.3f);
    Seconds(3.0f);
    EXPECT_FALSE(Moving(hero));
    EXPECT_NEAR(hero.transform().position().x, target.x, 0.6f);
    EXPECT_NEAR(hero.transform().position().z, target.z, 0.6f);
}

TEST_F(PlayerControllerTest, OnlyATapThatEndsWithinOnePixelWalks) {
    struct Case {
        float travel;
        bool walks;
    };
    for (const Case c :
         {Case{0.0f, true}, Case{0.5f, true}, Case{1.0f, false}, Case{6.0f, false}}) {
        SCOPED_TRACE(c.travel);
        PlayerController& hero = MakeHero();
        Frames(1);
        const Vector3 before = CamPosition();
        // Three frames put the finger at the start, halfway and at the end, where it lifts; only
        // the middle one pans. A travel of 6 pixels thus moves the map by 3, about 0.14 units. A
        // travel of exactly 1 pixel already counts as a drag.
        script().Drag(kScreenCentre, kScreenCentre + Vector2{c.travel, 0.0f}, 3);
        Frames(3);
        EXPECT_EQ(Moving(hero), c.walks);
        EXPECT_EQ(hero.movePlayer, !c.walks);  // a dragged walk tap stays pending
        // Half the travel happened in the one frame the finger moved: the map followed it.
        EXPECT_NEAR(before.x - CamPosition().x, 0.5f * c.travel * WorldPerPixel(), 1e-3f);
        DestroyImmediate(hero.gameObject());
    }
}

TEST_F(PlayerControllerTest, PlacementModeRefusesTapsOffTheGroundAndOpensTheRingOnIt) {
    PlayerController& hero = MakeHero();
    TurretSpawn& spawn = MakePlacementTool();
    // The turret covers the screen centre, so a touch there finds no free ground and has to be
    // refused.
    Obstacle(GroundAt(kScreenCentre), "Turret");
    Frames(1);
    spawn.turretSpawnClicked = true;

    script().Drag(kScreenCentre, kScreenCentre + Vector2{200.0f, 0.0f}, 4);
    const Vector3 before = CamPosition();
    Frames(1);
    EXPECT_TRUE(hero.CROSS->activeSelf());
    EXPECT_EQ(Played(ERROR_BTN), 1);
    EXPECT_FALSE(spawn.turretSelectUI->activeSelf());
    Frames(3);
    EXPECT_EQ(CamPosition(), before);  // placement mode never drags the map

    ClearSounds();
    // 400 pixels are about 18.5 units to the left of the turret, on bare ground. The point is
    // checked one frame in, where the finger went down, while the rest of the drag is still to
    // come.
    const Vector2 open = kScreenCentre + Vector2{-400.0f, 0.0f};
    script().Drag(open, open + Vector2{0.0f, 300.0f}, 4);
    Frames(1);
    EXPECT_FALSE(hero.CROSS->activeSelf());
    EXPECT_TRUE(spawn.turretSelectUI->activeSelf());
    EXPECT_TRUE(hero.turretTouched);
    EXPECT_EQ(Played(WINDOW_BTN), 1);
    EXPECT_NEAR(spawn.point.x, GroundAt(open).x, 1e-3f);
    Frames(3);
    EXPECT_FALSE(hero.turretTouched);  // cleared when the touch ended
    EXPECT_EQ(CamPosition(), before);
    EXPECT_FALSE(Moving(hero));
}

TEST_F(PlayerControllerTest, TapWhileAPanelIsOpenOnlyClosesIt) {
    PlayerController& hero = MakeHero();
    TurretSpawn& spawn = MakePlacementTool();
    Frames(1);
    // Both panels get the same tap, on ground where it would otherwise start a walk. Sounds are
    // cleared on each pass so that one closing sound is counted per panel.
    for (const Ref<GameObject>* panel : {&spawn.turretSelectUI, &spawn.turretStatsUI}) {
        (*panel)->SetActive(true);
        ClearSounds();
        Tap(kScreenCentre);
        EXPECT_FALSE((*panel)->activeSelf());
        EXPECT_EQ(Played(REVERSE_WINDOW), 1);
        EXPECT_FALSE(hero.movePlayer);
        EXPECT_FALSE(Moving(hero));
    }
}

TEST_F(PlayerControllerTest, TapOnAPlacedTurretOpensItsPanel) {
    PlayerController& hero = MakeHero();
    TurretSpawn& spawn = MakePlacementTool();
    GameObject& turret = Obstacle(GroundAt(kScreenCentre) + Vector3{10.0f, 0.0f, 0.0f});
    // The collider that the tap meets sits on this child, while the TurretController is on its
    // parent, whose own collider is switched off below. The control therefore has to look upwards
    // from what was hit to find the turret.
    GameObject& model = GameObject::Create("Model", &turret.transform());
    model.tag = "Turret";
    model.AddComponent<BoxCollider>().size = {4.0f, 4.0f, 4.0f};
    auto& controller = turret.AddComponent<TurretController>();
    controller.SetEnabled(false);  // only its identity matters here
    turret.GetComponent<BoxCollider>()->SetEnabled(false);
    Frames(1);
    // 10 units are 216 pixels, which puts the tap on the model to the right of the centre.
    Tap(kScreenCentre + Vector2{10.0f / WorldPerPixel(), 0.0f});
    EXPECT_TRUE(spawn.turretStatsUI->activeSelf());
    EXPECT_TRUE(spawn.turret == &controller);
    EXPECT_EQ(Played(WINDOW_BTN), 1);
    EXPECT_FALSE(hero.movePlayer);
}

TEST_F(PlayerControllerTest, TouchStartingOnAScreenControlNeverPans) {
    PlayerController& hero = MakeHero();
    int clicks = 0;
    ClickCounter(Control("Pause", root(), {100.0f, 1000.0f}, {150.0f, 100.0f}), clicks);
    Frames(1);
    const Vector3 before = CamPosition();
    // The finger leaves the button on its way, but the place where it went down decides:
    // touchStart stays zero, so there is nothing to pan from.
    script().Drag({100.0f, 1000.0f}, {600.0f, 600.0f}, 6);
    Frames(6);
    EXPECT_EQ(CamPosition(), before);
    EXPECT_EQ(hero.touchStart, Vector3::zero());
    EXPECT_FALSE(hero.movePlayer);
}

TEST_F(PlayerControllerTest, RopeModeLaysTheRopeFromTheTouchAndRefusesOffGround) {
    PlayerController& hero = MakeHero();
    auto& rope = GameObject::Create("RopeMaker").AddComponent<FakeRopeTool>();
    Obstacle(GroundAt(kScreenCentre));
    Frames(1);
    ASSERT_TRUE(hero.ropeMaker == &rope);

    const Vector2 start = kScreenCentre + Vector2{300.0f, 0.0f};
    const Vector3 before = CamPosition();
    // The fifth frame lifts the finger. Going down sets the first point and coming up the second,
    // which has to be the tool's own pointer, not a ground point worked out by the hero's control.
    script().Drag(start, start + Vector2{0.0f, 200.0f}, 5);
    Frames(5);
    ASSERT_EQ(rope.firstPoints.size(), 1u);
    EXPECT_NEAR(rope.firstPoints[0].x, GroundAt(start).x, 1e-3f);
    EXPECT_EQ(rope.secondPoints, std::vector<Vector3>{rope.pointer});
    EXPECT_EQ(CamPosition(), before);  // a rope drag is no camera drag
    EXPECT_EQ(Played(WINDOW_BTN), 1);
    EXPECT_EQ(Played(REVERSE_WINDOW), 1);

    Tap(kScreenCentre);
    EXPECT_EQ(rope.firstPoints.size(), 1u);
    EXPECT_TRUE(hero.CROSS->activeSelf());
    EXPECT_EQ(Played(ERROR_BTN), 1);
}

TEST_F(PlayerControllerTest, CameraBoundsNarrowAsTheViewZoomsOut) {
    PlayerController& hero = MakeHero();
    Frames(1);
    for (const float size : {15.0f, 25.0f, 35.0f}) {
        // The margin is zero at size 25. At 35 it is 20, which pulls each limit in by 20 units; at
        // 15 it is -20, which pushes each limit out by as much.
        const float m = 2.0f * (size - 25.0f);
        struct Case {
            Vector3 from;
            Vector3 expected;
        };
        const Case cases[] = {
            {{1000.0f, 1000.0f, 1000.0f}, {hero.maxX - m, hero.maxY - m, hero.maxZ - m}},
            {{-1000.0f, -1000.0f, -1000.0f}, {hero.minX + m, hero.minY + m, hero.minZ + m}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(size);
            cam().orthographicSize = size;
            cam().transform().SetPosition(c.from);
            // The small drag makes the camera pan. Its fraction of a unit cannot bring a position
            // 1000 units out back inside, so the result comes from the clamp on all three axes.
            script().Drag(kScreenCentre, kScreenCentre + Vector2{5.0f, 5.0f}, 3);
            Frames(3);
            EXPECT_NEAR(CamPosition().x, c.expected.x, 1e-3f);
            EXPECT_NEAR(CamPosition().y, c.expected.y, 1e-3f);
            EXPECT_NEAR(CamPosition().z, c.expected.z, 1e-3f);
        }
    }
}

TEST_F(PlayerControllerTest, DragKeepsTheTouchedPointUnderTheFinger) {
    MakeHero();
    Frames(1);
    const Vector2 from = kScreenCentre + Vector2{-100.0f, -50.0f};
    const Vector2 to = from + Vector2{300.0f, 120.0f};
    const Vector3 touched = GroundAt(from);
    script().Drag(from, to, 6);
    Frames(5);  // the last frame lifts the finger, which pans no more
    // Six frames split the travel into five steps, and after five frames four are done: 240 of 300
    // pixels across and 96 of 120 up. The finger is therefore 60 and 24 pixels short of its end.
    // GroundAt depends on the camera, so the touched point had to be read before the pan and this
    // one after it.
    const Vector3 underFinger = GroundAt(to - Vector2{60.0f, 24.0f});
    EXPECT_NEAR(underFinger.x, touched.x, 1e-3f);
    EXPECT_NEAR(underFinger.z, touched.z, 1e-3f);
}

TEST_F(PlayerControllerTest, PinchZoomStaysWithinItsLimits) {
    struct Case {
        float startDistance, endDistance, expectedSize;
    };
    PlayerController& hero = MakeHero();
    TurretSpawn& spawn = MakePlacementTool();
    Frames(1);
    // Spreading by 500 pixels takes 5 off the size, and closing by 500 adds 5. At that rate 1800
    // pixels would lead from 25 to 7 or 43, so the last two cases stop at the limits, 15 and 35.
    for (const Case c : {Case{200.0f, 700.0f, 20.0f}, Case{700.0f, 200.0f, 30.0f},
                         Case{100.0f, 1900.0f, 15.0f}, Case{1900.0f, 100.0f, 35.0f}}) {
        SCOPED_TRACE(c.endDistance);
        cam().orthographicSize = 25.0f;
        spawn.turretStatsUI->SetActive(true);
        script().Pinch(kScreenCentre, c.startDistance, c.endDistance, 10);
        Frames(10);
        EXPECT_NEAR(cam().orthographicSize, c.expectedSize, 1e-3f);
        EXPECT_FALSE(spawn.turretStatsUI->activeSelf());
        EXPECT_EQ(hero.touchStart, Vector3::zero());
    }
    // The last case left the size at 35. This pinch would bring it to 30, so an unchanged 35 shows
    // that it was ignored.
    spawn.turretSpawnClicked = true;  // no zoom in placement mode
    script().Pinch(kScreenCentre, 200.0f, 700.0f, 10);
    Frames(10);
    EXPECT_FLOAT_EQ(cam().orthographicSize, 35.0f);
}

TEST_F(PlayerControllerTest, DamageShowsTheBarAndShrinksItsFill) {
    PlayerController& hero = MakeHero();
    Frames(1);
    GameObject& bar = hero.playerHealth->parent()->gameObject();
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_NE(bar.GetComponent<HealthBar>(), nullptr);
    EXPECT_FLOAT_EQ(hero.currentHP, 100.0f);

    hero.DamageCheck(30.0f);
    Frames(1);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(hero.playerHealth->localScale().x, 0.7f);
    Seconds(5.5f);
    EXPECT_FALSE(bar.activeSelf());

    // Negative damage heals: 70 plus 50 would be 120 and is cut to 100. The 150 that follows stops
    // at 0 in the same way, which keeps the fill's scale between 0 and 1.
    hero.DamageCheck(-50.0f);  // heals no further than full
    EXPECT_FLOAT_EQ(hero.currentHP, 100.0f);
    hero.DamageCheck(150.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(hero.currentHP, 0.0f);
    EXPECT_FLOAT_EQ(hero.playerHealth->localScale().x, 0.0f);
    // Hidden by hand, so that a bar brought back by the next hit would be noticed.
    bar.SetActive(false);
    hero.DamageCheck(10.0f);  // a hero at zero takes no more and shows nothing
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_TRUE(hero.gameObject().activeSelf());
}

}  // namespace
}  // namespace lk
