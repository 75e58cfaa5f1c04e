#pragma once

#include "platform/ui/PointerEventData.h"

namespace lk {

// Called when a pointer is lifted over the same object that took its press.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace lk
