#pragma once

#include "platform/ui/PointerEventData.h"

namespace lk {

// Implemented by a component that wants the event system's OnPointerUp calls.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace lk
