/*
 * Checks ray casts and the character controller directly after objects are placed, without running
 * a physics step first. The helpers build boxes and spheres with known surfaces, so hit distances
 * and heights can be worked out by hand. The casts share one downward ray from y = 50, and the
 * controller test is a single walk in which each move starts where the last one ended.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"
#include "tests/platform/EngineFixture.h"

namespace lk {
namespace {

class PhysicsComponentQuery : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetEchoToStderr(false);
    }
    // A ground tile: a flat box whose top is at y = top.
    GameObject& Ground(Vector3 at, float top = 0.0f) {
        // The box is 1 unit high, so its centre goes half a unit below the wanted top. Only x and
        // z of the position are used.
        GameObject& o = GameObject::Create("Ground");
        o.layer = LayerMask::kGround;
        o.transform().SetPosition({at.x, top - 0.5f, at.z});
        o.AddComponent<BoxCollider>().size = {10.0f, 1.0f, 10.0f};
        return o;
    }
    GameObject& Ball(const char* name, Vector3 at, int layer, bool trigger) {
        GameObject& o = GameObject::Create(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = 1.0f;
        c.isTrigger = trigger;
        return o;
    }
};

const Ray kDown{{0.0f, 50.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

TEST_F(PhysicsComponentQuery, RayHitsTheNearestColliderTriggersIncludedLayerTwoSkipped) {
    GameObject& ground = Ground({});
    Ball("Skipped", {0.0f, 20.0f, 0.0f}, LayerMask::kIgnoreRaycast, false);
    GameObject& range = Ball("Range", {0.0f, 10.0f, 0.0f}, LayerMask::kDefault, true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    EXPECT_EQ(hit.collider.get(), range.GetComponent<Collider>()) << "a trigger is hit";
    // The sphere of radius 1 at y = 10 has its top at 11, and 50 - 11 = 39. The skipped ball, with
    // its top at 21, would have given 29.
    EXPECT_NEAR(hit.distance, 39.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.transform.get(), &range.transform());

    ASSERT_TRUE(Physics::Raycast(kDown, hit, Physics::kInfinity,
                                 static_cast<int>(LayerMask::GetMask({"Ground"}))));
    EXPECT_EQ(hit.collider.get(), ground.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);

    // The ground's top is 50 units below the origin of the ray, so a limit of 30 ends the cast
    // above it.
    EXPECT_FALSE(
        Physics::Raycast(kDown, hit, 30.0f, static_cast<int>(LayerMask::GetMask({"Ground"}))))
        << "the ground lies beyond maxDistance";
    EXPECT_EQ(Physics::RaycastAll(kDown).size(), 2u) << "layer 2 skipped, trigger and ground hit";
}

TEST_F(PhysicsComponentQuery, RaySeesCollidersWhereTheirTransformsStandNow) {
    GameObject& ball = Ball("Ball", {0.0f, 5.0f, 0.0f}, LayerMask::kDefault, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kDown, hit));
    ball.transform().SetPosition({30.0f, 5.0f, 0.0f});  // no physics step in between
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
    ball.GetComponent<Collider>()->SetEnabled(false);
    // Back on the ray's line, where an enabled ball would be hit, so the miss can only come from
    // the collider being disabled.
    ball.transform().SetPosition({0.0f, 5.0f, 0.0f});
    EXPECT_FALSE(Physics::Raycast(kDown, hit)) << "a disabled collider is not hit";
    Destroy(ball);
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(kDown, hit));
}

TEST_F(PhysicsComponentQuery, CharacterControllerFallsLandsAndStandsOnGround) {
    GameObject& hero = GameObject::Create("Hero");
    // No box made here lies below the start: the step covers x from 15 to 25 and the wall from 35
    // to 45. The landing at y = 0 therefore needs no collider under the hero.
    hero.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& controller = hero.AddComponent<CharacterController>();
    controller.center = {0.0f, 1.0f, 0.0f};  // feet at the object's position
    Ground({20.0f, 0.0f, 0.0f}, 0.25f);      // a low step beside the start
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({40.0f, 1.5f, 0.0f});
    wall.AddComponent<BoxCollider>().size = {10.0f, 3.0f, 10.0f};

    // Gravity as a walking component applies it: the controller stops the fall at y = 0.
    float verticalSpeed = 0.0f;
    // Speed is raised before it is applied, so n frames fall 9.87 / 3600 * n(n + 1) / 2 units. The
    // 3 units are covered in the 47th frame; the limit of 120 only keeps a controller that never
    // lands from looping forever.
    for (int frame = 0; frame < 120 && !controller.isGrounded(); ++frame) {
        verticalSpeed -= 9.87f / 60.0f;
        controller.Move({0.0f, verticalSpeed / 60.0f, 0.0f});
    }
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0.0f);

    controller.Move({16.0f, 0.0f, 0.0f});
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_FLOAT_EQ(hero.transform().position().y, 0.25f) << "steps up onto the low box";

    controller.Move({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(controller.isGrounded()) << "moving up leaves the ground";

    // Goes from (16, 1.25) to x = 36, inside the wall's footprint, and down to y = 0. Taking the
    // wall's top as floor would put the hero at 3 instead.
    controller.Move({20.0f, -1.25f, 0.0f});
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(hero.transform().position().y, 0.0f, 1e-5f)
        << "a box higher than the step offset is no floor (the controller does not climb walls)";
}

}  // namespace
}  // namespace lk
