/*
 * Feeds mouse, finger, key and wheel events to DesktopInput and reads the result through Input, as
 * game code would. The fixture and the SdlInputSource it installs share one DesktopInput, so an
 * event given to input() is seen by the engine at its next frame. Events only gather between
 * frames; a test has to run Frame() before it looks at touches, keys or axes. Events use window
 * coordinates with y growing downwards, while touches have y growing upwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop/DesktopInput.h"
#include "app/desktop/SdlInputSource.h"
#include "app/desktop/SdlKeyMap.h"
#include "platform/EngineFixture.h"
#include "platform/input/Input.h"

namespace lk {
namespace {

// Touch y is this height minus window y, so 100 becomes 800. Calls to Route pass the same height,
// to agree with the one set in SetUp.
constexpr int kHeight = 900;

// The desktop input feeding a real engine, so phases come out as the game sees them.
class DesktopInputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input_ = std::make_shared<DesktopInput>();
        input_->SetWindowHeight(kHeight);
        Input::SetSource(std::make_unique<SdlInputSource>(input_));
    }
    DesktopInput& input() { return *input_; }
    // One frame; the touches it saw.
    std::vector<Touch> Frame() {
        // Every call advances the engine, even when the result is dropped: a Began touch becomes
        // Moved, Stationary or Ended on the next call. The touches are copied out, so an earlier
        // result can be compared with a later one.
        Frames(1);
        std::vector<Touch> touches;
        for (int i = 0; i < Input::touchCount(); ++i)
            touches.push_back(Input::GetTouch(i));
        return touches;
    }

  private:
    std::shared_ptr<DesktopInput> input_;
};

TEST_F(DesktopInputTest, LeftButtonIsTouchZeroWithYFromTheBottom) {
    input().MouseDown(0, {100, 100});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_EQ(t[0].position, (Vector2{100, 800}));

    input().MouseMove({150, 120});
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    // Window y went from 100 to 120, which is 800 to 780 from the bottom, hence -20.
    EXPECT_EQ(t[0].deltaPosition, (Vector2{50, -20}));
    EXPECT_EQ(Frame()[0].phase, TouchPhase::Stationary);

    // The release carries its own position: x jumps from 150 to 160 with no move event, and the
    // Ended touch reports it.
    input().MouseUp(0, {160, 120});
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_EQ(t[0].position, (Vector2{160, 780}));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(DesktopInputTest, AClickBetweenTwoFramesStillBeginsAndEnds) {
    input().MouseDown(0, {10, 10});
    // The release is held back for one frame. Applied at once, it would cancel the press and the
    // game would never see the click.
    input().MouseUp(0, {10, 10});
    auto t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    t = Frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(Frame().empty());

    // Other buttons are mouse buttons only, never touches.
    input().MouseDown(2, {10, 10});
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Input::GetMouseButton(2));
}

TEST_F(DesktopInputTest, TouchScreenFingersComeAfterTheMouseAndFocusLossLiftsEverything) {
    input().FingerDown(7001, {200, 0});
    input().FingerDown(7002, {300, 0});
    // Pressed last, yet listed first: id 0 belongs to the left button, and the fingers get 1 and 2
    // in order of arrival, whatever their SDL ids.
    input().MouseDown(0, {0, 0});
    auto t = Frame();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].fingerId, 0);
    EXPECT_EQ(t[1].fingerId, 1);
    EXPECT_EQ(t[2].fingerId, 2);
    EXPECT_EQ(t[2].position, (Vector2{300, 900}));

    // A finger that goes down and up between frames is seen for one frame and then ends.
    input().FingerUp(7001, {210, 0});
    input().FingerDown(7003, {400, 0});
    input().FingerUp(7003, {400, 0});
    t = Frame();
    // Four touches: the mouse, 7001 ending, 7002 still down and 7003 just begun.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[1].phase, TouchPhase::Ended);
    EXPECT_EQ(t[3].fingerId, 3);  // 1 is still ending in this frame
    EXPECT_EQ(t[3].phase, TouchPhase::Began);

    input().KeyDown(KeyCode::W);
    input().ReleaseAll();
    t = Frame();
    for (const Touch& touch : t)
        EXPECT_EQ(touch.phase, TouchPhase::Ended) << touch.fingerId;
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(DesktopInputTest, KeysTappedBetweenFramesAreSeenAndHeldKeysDriveTheAxes) {
    input().KeyDown(KeyCode::Escape);
    input().KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    input().KeyDown(KeyCode::D);
    input().KeyDown(KeyCode::UpArrow);
    Frame();
    // The second frame shows that the axes follow held keys and not just the frame of the press.
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
}

// Several SDL keys may share a KeyCode, as Escape and the Back key do, and a key without a
// mapping, such as F1, gives None. A and Z, and 0 and 9, are the ends of their ranges.
TEST(DesktopKeyMap, NamesTheKeysTheGameUses) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_l, KeyCode::L},           {SDLK_w, KeyCode::W},
                 {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                 {SDLK_UP, KeyCode::UpArrow},    {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
                 {SDLK_F1, KeyCode::None},       {SDLK_KP_ENTER, KeyCode::Return}};
    for (const auto& c : cases)
        EXPECT_EQ(SdlKeyToKeyCode(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(DesktopInputTest, SdlEventsRouteToTheMappingButMouseCopiesOfFingersDoNot) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 50;
    // SDL puts this id on mouse events it makes up from touches. Taking them as well would count
    // one finger twice.
    down.button.which = SDL_TOUCH_MOUSEID;
    SdlInputSource::Route(down, input(), 1600, kHeight);
    EXPECT_TRUE(Frame().empty());

    down.button.which = 0;
    SdlInputSource::Route(down, input(), 1600, kHeight);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.5 of 1600 is 800, and 0.25 of 900
    // is 225 from the top, so 675 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SdlInputSource::Route(finger, input(), 1600, kHeight);
    const auto t = Frame();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].position, (Vector2{40, 850}));
    EXPECT_EQ(t[1].position, (Vector2{800, 675}));
}

TEST_F(DesktopInputTest, WheelPinchesAroundTheCursorAndMoreStepsStretchTheSameGesture) {
    const auto distance = [](const std::vector<Touch>& t) {
        return Vector2::Distance(t[0].position, t[1].position);
    };
    for (const float steps : {1.0f, -1.0f}) {
        // The cursor is the centre of the pinch: window y 400 is 500 from the bottom, the midpoint
        // expected below.
        input().MouseMove({800, 400});
        input().Wheel(steps);
        auto t = Frame();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].phase, TouchPhase::Began);
        EXPECT_EQ((t[0].position + t[1].position) * 0.5f, (Vector2{800, 500}));
        float last = distance(t);
        EXPECT_FLOAT_EQ(last, WheelPinch::kStartDistance);
        for (int move = 0; move < WheelPinch::kMoves; ++move) {
            t = Frame();
            ASSERT_EQ(t.size(), 2u) << move;
            const float d = distance(t);
            EXPECT_TRUE(steps > 0 ? d > last : d < last) << move;
            last = d;
        }
        // `t` is the last frame of the loop, so the fingers lift on the final move. A single step
        // thus takes kMoves + 1 frames, counting the one that begins it.
        EXPECT_EQ(t[0].phase, TouchPhase::Ended);
        // One step up multiplies the start distance by kStepFactor; one step down, with exponent
        // -1, divides by it.
        EXPECT_NEAR(last, WheelPinch::kStartDistance * std::pow(WheelPinch::kStepFactor, steps),
                    0.01f);
        EXPECT_TRUE(Frame().empty());
    }

    input().Wheel(1.0f);
    Frame();
    Frame();
    // Arrives after the beginning and one move. The gesture then runs for a full kMoves frames
    // more, without lifting and beginning again.
    input().Wheel(1.0f);  // while the fingers are down
    std::vector<Touch> t;
    for (int move = 0; move < WheelPinch::kMoves; ++move) {
        t = Frame();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].phase,
                  move + 1 < WheelPinch::kMoves ? TouchPhase::Moved : TouchPhase::Ended);
    }
    // Steps multiply: 1.25 * 1.25 is 1.5625 times the start distance, not 1.5.
    EXPECT_NEAR(distance(t), WheelPinch::kStartDistance * 1.25f * 1.25f, 0.01f);
}

}  // namespace
}  // namespace lk
