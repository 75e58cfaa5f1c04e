#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "defences/CharacterMovement.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"

namespace lk {
namespace {

class CharacterMovementTest : public HeroTest {
  protected:
    CharacterMovement& MakeWalker(Vector3 at) {
        GameObject& walker = GameObject::Create("Walker");
        walker.transform().SetPosition(at);
        walker.AddComponent<CharacterController>();
        walker.AddComponent<Animator>().SetController(HeroAnimations());
        return walker.AddComponent<CharacterMovement>();
    }
};

TEST_F(CharacterMovementTest, TurnsAndWalksRelativeToTheCameraHeading) {
    cam().transform().SetEulerAngles({45.0f, 90.0f, 0.0f});  // the camera looks east
    CharacterMovement& walker = MakeWalker({0.0f, 1.0f, 0.0f});
    Frames(1);
    script().HoldKeys({KeyCode::RightArrow}, 60);
    Frames(60);
    // Right of an east-looking camera is south: yaw 180, walking towards -z at full speed.
    EXPECT_NEAR(Mathf::DeltaAngle(walker.transform().eulerAngles().y, 180.0f), 0.0f, 1.0f);
    EXPECT_NEAR(walker.transform().position().z, -3.0f + walker.speed / 60.0f, 0.06f);
    EXPECT_NEAR(walker.transform().position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(walker.animator->GetBool("Move"));
    Frames(30);  // keys released: the axis falls back and the walker stops
    const Vector3 stopped = walker.transform().position();
    Frames(5);
    EXPECT_EQ(walker.transform().position(), stopped);
    EXPECT_FALSE(walker.animator->GetBool("Move"));
}

TEST_F(CharacterMovementTest, FallsUnderGravityUntilItStandsOnTheGround) {
    CharacterMovement& walker = MakeWalker({0.0f, 5.0f, 0.0f});
    Frames(1);
    const float dt = 1.0f / 60.0f;
    EXPECT_FLOAT_EQ(walker.verticalSpeed, -walker.gravity * dt);
    Frames(1);
    EXPECT_FLOAT_EQ(walker.verticalSpeed, -2.0f * walker.gravity * dt);
    EXPECT_LT(walker.transform().position().y, 5.0f);
    Seconds(2.0f);
    // The capsule stands with its feet on the ground, its centre half its height above.
    EXPECT_NEAR(walker.transform().position().y, walker.characterController->height / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(walker.verticalSpeed, 0.0f);
}

}  // namespace
}  // namespace lk
