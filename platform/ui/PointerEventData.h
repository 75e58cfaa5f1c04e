#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace lk {

// What a pointer event tells its handler. Positions are screen pixels, origin lower left.
struct PointerEventData {
    int pointerId = 0;  // the finger id, or -1 for the mouse
    Vector2 position;
    Vector2 delta;                 // moved since the previous frame
    Vector2 pressPosition;         // where the pointer went down
    Ref<GameObject> pointerPress;  // the object that took the press, if any
    Ref<GameObject> hit;           // the topmost control under the pointer, if any
    bool dragging = false;
    bool dragStarted = false;  // true in the first drag event of a press
};

}  // namespace lk
