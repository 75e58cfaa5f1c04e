/*
 * Checks the orthographic camera's conversions between world points, pixels and rays, and the rule
 * that picks the main camera. The conversion tests place a camera at a given position and rotation
 * and compare results within a small tolerance. The main camera tests change tags, enabled states
 * and lifetimes step by step, asking again after each change. Screen size is static, so the
 * fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"

namespace lk {
namespace {

class CameraTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
    }
    void TearDown() override {
        Screen::Reset();
        EngineTest::TearDown();
    }
    Camera& MakeCamera(Vector3 position, Vector3 euler, float size) {
        GameObject& object = GameObject::Create("Main Camera");
        object.tag = "MainCamera";
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographicSize = size;
        return camera;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ScreenAndWorldRoundTripAtSeveralRotations) {
    // Includes the awkward angles: straight down, level, and one with a roll of 10 degrees.
    const Vector3 rotations[] = {{90, 0, 0}, {45, 135, 0}, {30, -60, 0}, {60, 200, 10}, {0, 0, 0}};
    const Vector3 ground[] = {{0, 0, 0}, {-40, 0, 25}, {70, 0, -90}};
    for (const Vector3 euler : rotations) {
        SCOPED_TRACE(testing::Message()
                     << "rotation " << euler.x << "," << euler.y << "," << euler.z);
        Camera& camera = MakeCamera({-76, 64, 60}, euler, 25);
        for (const Vector3 p : ground) {
            // Besides the pixel, the result carries the point's depth in z. ScreenToWorldPoint
            // needs that depth, since a pixel alone names a whole line of points.
            const Vector3 screen = camera.WorldToScreenPoint(p);
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
            // The ray through that pixel passes through the point, as deep as the point is.
            const Ray ray = camera.ScreenPointToRay(screen);
            // The ray starts on the near plane, not at the camera, so the near distance is taken
            // off the depth.
            ExpectNear(ray.GetPoint(screen.z - camera.nearClipPlane), p, 1e-3f);
        }
        // Removed at once, so the next rotation does not start with the old camera still in the
        // scene.
        DestroyImmediate(camera.gameObject());
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    // With size 10 the view is 20 units high, so 400 pixels give 20 pixels per unit. The point 20
    // right and 10 up of the centre therefore lands at 400 + 400 = 800 and 200 + 200 = 400, the
    // top right corner. Its depth is the camera's height, 50.
    Screen::width = 800;
    Screen::height = 400;
    Camera& camera =
        MakeCamera({0, 50, 0}, {90, 0, 0}, 10);  // looking straight down, +z up on screen
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 50.0f, 1e-3f);
    const Vector3 topRight = camera.WorldToScreenPoint({20, 0, 10});
    EXPECT_NEAR(topRight.x, 800.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 400.0f, 1e-3f);
    // Even the corner pixel looks straight down, because orthographic rays are parallel.
    ExpectNear(camera.ScreenPointToRay(Vector2{0, 0}).direction, {0, -1, 0}, 1e-5f);
}

// The tag wins over age, a disabled camera does not count even when tagged, and with none enabled
// the answer is null, which callers must expect.
TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    Camera& plain = GameObject::Create("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &plain);
    Camera& tagged = MakeCamera({}, {}, 5);
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &plain);
    plain.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// The engine keeps its enabled cameras rather than searching every object; the answer must
// still be the search's: creation order (not the order they were enabled in), tags as they stand
// now, and a destroyed camera counts until its frame ends.
TEST_F(CameraTest, MainSeesRetagsAndKeepsCreationOrder) {
    Camera& first = GameObject::Create("First").AddComponent<Camera>();
    Camera& second = GameObject::Create("Second").AddComponent<Camera>();
    // Switching the first camera off and on makes it the one enabled last; it must still come
    // before the second.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    // Tags are plain fields, so a change sends no notice and main() has to read them on each call.
    // Once both cameras are tagged, creation order decides again.
    second.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &second);
    first.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &first);
    Destroy(first.gameObject());
    EXPECT_EQ(Camera::main(), &first);
    // Destroy only takes effect at the end of the frame, so this is the point where the second
    // camera takes over.
    engine().RunFrames(1);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().tag = "Untagged";
    // With no tag left, the only remaining enabled camera is still found.
    EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
}  // namespace lk
