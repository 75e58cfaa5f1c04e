#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace lk {

// A button that shows a tip on the battle HUD once it has been held for `interval` seconds of
// game time. The tip shows once per press.
class RepeatPressEventTrigger : public Behaviour<RepeatPressEventTrigger>,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IPointerExitHandler {
  public:
    float interval = 0.5f;
    std::string strtips;  // shown unchanged
    bool isPointDown = false;
    float lastInvokeTime = 0.0f;
    bool ison = false;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void Update() override;
};

}  // namespace lk
