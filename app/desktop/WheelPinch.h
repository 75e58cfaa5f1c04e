#pragma once

#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/math/Vector2.h"

namespace lk {

// A pinch made from the mouse wheel, for desktops without a touch screen: two fingers on a
// horizontal line through the cursor move apart (wheel forward, zoom in) or together over a few
// polls, then lift. More wheel steps during a gesture stretch the same gesture, so a fast spin
// reads as one long pinch and not as a stutter of short ones.
class WheelPinch {
  public:
    static constexpr int kFirstFinger = 90;  // out of the way of the mouse (0) and real fingers
    static constexpr int kMoves = 5;         // polls that move the fingers, the last one lifts
    static constexpr float kStartDistance = 200.0f;
    static constexpr float kStepFactor = 1.25f;  // distance change per wheel step

    // steps > 0 spreads the fingers, < 0 closes them; centre in pixels, origin lower left.
    void Add(float steps, Vector2 centre);
    // The fingers of this poll, if a gesture runs.
    void Contribute(std::vector<InputFrame::Contact>& contacts);
    bool active() const { return running_; }
    // Lifts the fingers at the next poll (the window lost focus).
    void Cancel();

  private:
    Vector2 centre_;
    float distance_ = kStartDistance;  // where the fingers are now
    float target_ = kStartDistance;
    int movesLeft_ = 0;
    bool running_ = false;
    bool down_ = false;  // the fingers have been reported once
    bool cancel_ = false;
};

}  // namespace lk
