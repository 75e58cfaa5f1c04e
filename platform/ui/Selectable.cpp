/*
 * Records pointer events in two flags and works out the shown state from them on each request.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace lk {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Effective(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    // Disabled wins over a press still held.
    if (!IsInteractable()) return State::Disabled;
    return pointerDown_ && pointerInside_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    pointerInside_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // pointerInside_ may stay set, as it counts only together with pointerDown_.
    pointerDown_ = false;
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
}

}  // namespace lk
