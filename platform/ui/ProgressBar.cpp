/*
 * Advances a bar by game time and reports the share reached.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace lk {

float ProgressBar::fillAmount() const {
    return maxValue > 0.0f ? Mathf::Clamp01(currentPercent / maxValue) : 0.0f;
}

void ProgressBar::Update() {
    if (isOn) currentPercent += speed * Time::deltaTime;
    // Runs while off too, so values set by code are also limited.
    currentPercent = Mathf::Clamp(currentPercent, 0.0f, std::max(0.0f, maxValue));
}

}  // namespace lk
