#pragma once

#include "platform/ui/PointerEventData.h"

namespace lk {

// Called when a pressed pointer leaves the object (or is lifted from it).
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace lk
