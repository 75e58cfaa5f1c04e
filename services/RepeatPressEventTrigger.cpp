#include "services/RepeatPressEventTrigger.h"

#include "battle/GameManager.h"
#include "platform/time/Time.h"

namespace lk {

namespace {
float Now() {
    return static_cast<float>(Time::time);
}
}  // namespace

void RepeatPressEventTrigger::OnPointerDown(const PointerEventData& /*eventData*/) {
    isPointDown = true;
    ison = false;
    lastInvokeTime = Now();
}

void RepeatPressEventTrigger::OnPointerUp(const PointerEventData& /*eventData*/) {
    isPointDown = false;
    ison = false;
}

void RepeatPressEventTrigger::OnPointerExit(const PointerEventData& /*eventData*/) {
    isPointDown = false;
    ison = false;
}

void RepeatPressEventTrigger::Update() {
    if (!isPointDown || ison) return;
    if (Now() - lastInvokeTime <= interval) return;
    ison = true;
    // The tip label belongs to the battle HUD; outside a battle there is nobody to show it.
    if (GameManager::instance) GameManager::instance->OptionsUITips(strtips);
    lastInvokeTime = Now();
}

}  // namespace lk
