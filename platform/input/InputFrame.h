#pragma once

#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace lk {

// What an input source reports when polled: the raw state of the devices. The input system
// turns it into touches with phases and into key transitions.
struct InputFrame {
    // A finger on the screen. A finger that went down and up between two polls is reported
    // once with lifted set: it still gets its Began frame, and its Ended frame after it.
    struct Contact {
        int fingerId = 0;
        Vector2 position;  // pixels, origin lower left
        bool lifted = false;
        bool canceled = false;
    };

    std::vector<Contact> contacts;
    // Keys down at the poll. A key pressed and released between two polls should be reported
    // as held for that one poll, so that its press is not lost.
    std::vector<KeyCode> keysHeld;
    Vector2 mousePosition;
    bool mouseButtons[3] = {false, false, false};
};

}  // namespace lk
