#pragma once

#include "platform/input/TouchPhase.h"
#include "platform/math/Vector2.h"

namespace lk {

// One finger on the screen this frame. Positions are in pixels with the origin at the lower
// left corner of the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace lk
