#pragma once

#include "platform/input/InputFrame.h"

namespace lk {

// A device backend: SDL on the desktop, a script in tests, the bot. Polled once per frame, at
// the start of the frame; it fills frame (which arrives empty).
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace lk
