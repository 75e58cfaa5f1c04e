#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/WheelPinch.h"
#include "platform/input/InputFrame.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace lk {

// What the desktop's devices did since the last poll, turned into the phone's input: the left
// mouse button is finger 0, the wheel pinches around the cursor, touch-screen fingers are
// fingers 1 and up. Window events arrive with y downwards from the top; the engine wants the
// origin at the lower left, so positions are flipped against the window height here.
// It knows nothing of SDL, so the mapping is tested without a window.
class DesktopInput {
  public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kFirstTouchFinger = 1;

    void SetWindowHeight(int pixels) { windowHeight_ = pixels; }

    // button: 0 left, 1 middle, 2 right; positions in window pixels, y from the top.
    void MouseDown(int button, Vector2 windowPoint);
    void MouseMove(Vector2 windowPoint);
    void MouseUp(int button, Vector2 windowPoint);
    // steps > 0: wheel turned away from the player (zoom in).
    void Wheel(float steps);
    void FingerDown(std::int64_t id, Vector2 windowPoint);
    void FingerMove(std::int64_t id, Vector2 windowPoint);
    void FingerUp(std::int64_t id, Vector2 windowPoint);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // The window lost focus: every finger and key is let go.
    void ReleaseAll();

    // One poll: fills the frame and forgets what it reported as ended.
    void Fill(InputFrame& frame);

  private:
    struct Finger {
        std::int64_t deviceId = 0;
        int fingerId = 0;
        Vector2 position;
        bool lifted = false;
    };

    Vector2 Flip(Vector2 windowPoint) const;
    Finger* FindFinger(std::int64_t deviceId);
    int FreeFingerId() const;

    int windowHeight_ = 0;
    Vector2 mouse_;
    bool mouseButtons_[3] = {false, false, false};
    bool mousePressedSincePoll_[3] = {false, false, false};
    bool touchDown_ = false;    // finger 0 is on the screen
    bool touchLifted_ = false;  // it went up since the last poll
    std::vector<Finger> fingers_;
    WheelPinch pinch_;
    std::vector<KeyCode> keysHeld_;
    std::vector<KeyCode> keysPressedSincePoll_;
};

}  // namespace lk
