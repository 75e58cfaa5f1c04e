/*
 * Plays scripted fingers and keys through the input system and checks what the game would see in
 * each frame. A test first queues gestures or key presses on the script, then runs frames, and
 * every frame uses up one step of the script. Input turns these raw states into touch phases,
 * deltas, key edges and eased axes. Queries are made after a frame and describe that frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Debug.h"

namespace lk {
namespace {

class InputTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::ClearRecent();
        // Installed after the engine exists. The fixture keeps only the address of the source that
        // UseSource returns.
        script_ = &Input::UseSource<ScriptedInputSource>();
    }
    ScriptedInputSource& script() { return *script_; }

    // The phases of touch `index` over the next `frames` frames (None when it is absent).
    std::vector<TouchPhase> PhasesOf(int index, int frames) {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // A frame without the touch adds no entry, so the result can be shorter than the
            // number of frames asked for.
            if (Input::touchCount() > index) phases.push_back(Input::GetTouch(index).phase);
        }
        return phases;
    }

  private:
    ScriptedInputSource* script_ = nullptr;
};

using P = TouchPhase;

TEST_F(InputTest, TapBeginsThenEndsAtTheSamePlaceAndIsGone) {
    // A tap lasts two frames, Began and Ended, and the touch is still listed in the second. Only
    // the third frame is empty.
    script().Tap({100, 200});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DragMovesFrameByFrameAndItsDeltasAddUpToTheWay) {
    script().Drag({0, 0}, {90, 30}, 4);
    Vector2 travelled;
    std::vector<P> phases;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
        // All four frames are summed, Began and Ended included, so movement reported in the last
        // frame is not lost.
        travelled += Input::GetTouch(0).deltaPosition;
    }
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Moved, P::Ended}));
    EXPECT_NEAR(travelled.x, 90.0f, 1e-4f);
    EXPECT_NEAR(travelled.y, 30.0f, 1e-4f);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{90, 30}));
}

TEST_F(InputTest, HoldStaysStationaryForItsSeconds) {
    script().Hold({5, 5}, 0.05f);  // three frame intervals at 60 per second
    // 0.05 s at 60 frames per second is three intervals, and three intervals have four frames as
    // their ends. The fifth frame finds no touch and adds nothing.
    EXPECT_EQ(PhasesOf(0, 5), (std::vector<P>{P::Began, P::Stationary, P::Stationary, P::Ended}));
}

TEST_F(InputTest, PinchMovesTwoFingersApart) {
    // Over three frames the distance goes 100, 200, 300. The last frame reports Ended yet still
    // carries movement, so taking each delta away from its position gives back 200.
    script().Pinch({500, 500}, 100, 300, 3);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, P::Began);
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, P::Ended);
    EXPECT_FLOAT_EQ(Vector2::Distance(a.position, b.position), 300.0f);
    // What a pinch zoom computes: the previous distance from this frame's movement.
    EXPECT_FLOAT_EQ(Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition),
                    200.0f);
}

TEST_F(InputTest, RawContactsFollowTheRules) {
    // A finger lifted within its first poll still gets its Began frame; a finger the source
    // forgets ends where it was last seen; a second finger keeps its place after the first.
    script()
        .Contacts({{7, {1, 1}, true, false}})
        .Contacts({{1, {10, 10}, false, false}, {2, {20, 20}, false, false}})
        .Contacts({{2, {25, 20}, false, false}});
    // Finger 7 was already lifted in this poll, but shows as Began so that the game sees the touch
    // at all. Its Ended is put off to the next frame.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    Frames(1);
    // Finger 7 is ending while fingers 1 and 2 arrive, so three touches exist at once, the oldest
    // first.
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    Frames(1);
    // The third poll no longer mentions finger 1, which therefore ends at (10, 10). Finger 2 went
    // from x 20 to 25, a delta of 5.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));
    EXPECT_EQ(Input::GetTouch(1).phase, P::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{5, 0}));
}

TEST_F(InputTest, KeyPressGoesDownHeldAndUp) {
    // The first press is held for two frames and the second for one. A release frame lies between
    // them; without it the two presses would run together and the second would have no down edge.
    script().PressKey(KeyCode::Escape, 2).PressKey(KeyCode::Escape);
    const std::vector<std::vector<bool>> expected = {// down, held, up
                                                     {true, true, false},  {false, true, false},
                                                     {false, false, true}, {true, true, false},
                                                     {false, false, true}, {false, false, false}};
    for (const auto& row : expected) {
        Frames(1);
        EXPECT_EQ(
            (std::vector<bool>{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                               Input::GetKeyUp(KeyCode::Escape)}),
            row);
    }
}

TEST_F(InputTest, AxesEaseTowardsTheKeysAndSnapOnReversal) {
    script().HoldKeys({KeyCode::D, KeyCode::UpArrow}, 30).HoldKeys({KeyCode::LeftArrow}, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // The axis moves by 3 per second, so one frame gives 0.05. It is full after 20 frames, and the
    // remaining ones show that it stops at 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60.0f, 1e-5f);
    Frames(29);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Frames(2);  // the release frame, then left
    // At 0.05 a frame, easing alone could not get from about 1 to below zero in two frames. The
    // negative value shows that reversing drops the old value first.
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, BadQueriesAreLoggedAndAnswerNothing) {
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_TRUE(Debug::RecentContains("unknown axis 'Jump'"));
    // An index with no touch gives an empty Touch and a log entry, so a careless query does not
    // stop the game.
    const Touch none = Input::GetTouch(3);
    EXPECT_EQ(none.position, Vector2::zero());
    EXPECT_TRUE(Debug::RecentContains("GetTouch(3)"));
}

}  // namespace
}  // namespace lk
