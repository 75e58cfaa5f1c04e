#pragma once

#include "platform/ui/PointerEventData.h"

namespace lk {

// Implemented by a component that follows a dragging pointer: OnDrag comes once the pointer
// moved past the drag threshold from where it went down, and then in each frame it moves.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace lk
