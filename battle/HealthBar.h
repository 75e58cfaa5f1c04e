#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Hides a floating health bar a while after it was shown. Showing the bar again does not
// restart the count: the bar hides setTimer seconds (counted while visible) after the count
// last restarted.
class HealthBar : public Behaviour<HealthBar> {
  public:
    float setTimer = 5.0f;
    float timer = 5.0f;

    void Update() override;
};

}  // namespace lk
