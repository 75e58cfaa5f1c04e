#pragma once

#include "platform/ui/PointerEventData.h"

namespace lk {

// Implemented by a component that wants the event system's OnPointerDown calls.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace lk
