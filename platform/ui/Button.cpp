/*
 * Sends taps and code clicks through one check; Click returns whether onClick was invoked.
 */
#include "platform/ui/Button.h"

namespace lk {

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace lk
