#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace lk {

// A tappable control: a click calls onClick, but only while the button and every canvas group
// above it are interactable.
class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
    // A click from code, under the same rules as a tap.
    bool Click();
};

}  // namespace lk
