#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace lk {

// Base of the controls a player works (buttons, sliders, dropdowns): the interactable switch
// and the pressed state the front end draws.
class Selectable : public AbstractBehaviour<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerExitHandler {
  public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;

    // Its own switch and every canvas group up the chain allow it.
    bool IsInteractable() const;
    State currentState() const;
    bool pressed() const { return currentState() == State::Pressed; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

  protected:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace lk
