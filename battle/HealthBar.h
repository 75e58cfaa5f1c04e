#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace lk {

class GameObject;

// Hides a floating health bar a while after it was shown. Showing the bar again does not
// restart the count: the bar hides setTimer seconds (counted while visible) after the count
// last restarted.
class HealthBar : public Behaviour<HealthBar> {
  public:
    float setTimer = 5.0f;
    float timer = 5.0f;

    // Colours a floating bar ("HealthBar" with the fill "Health"): the fill, and the part that
    // is lost behind it (a sprite on the bar itself, which the window draws under the fill).
    static void Paint(GameObject& bar, Color fill, Color back);

    void Update() override;
};

}  // namespace lk
