#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// A bar that fills towards maxValue: while isOn, currentPercent grows by speed per second of
// game time (so it stands still while the game is paused) and stops at maxValue. The bar shows
// currentPercent / maxValue.
class ProgressBar : public Behaviour<ProgressBar> {
  public:
    float currentPercent = 0.0f;
    float maxValue = 100.0f;
    float speed = 0.0f;
    bool isOn = true;

    // The shown share, 0..1.
    float fillAmount() const;

    void Update() override;
};

}  // namespace lk
