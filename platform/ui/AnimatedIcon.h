#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/tweens/Tween.h"

namespace lk {

// An icon with a click animation: a short pulse of its scale, up to pulseScale and back, on
// real time (the pause button's icon animates while the game is paused). A click during a
// pulse starts it again from the icon's resting scale.
class AnimatedIcon : public Behaviour<AnimatedIcon> {
  public:
    float pulseScale = 1.2f;
    float pulseDuration = 0.3f;  // up and back, seconds

    // What the front end may read besides the transform's scale.
    bool playing = false;
    int clickCount = 0;

    void ClickAnimation();

  private:
    void Rest();

    Vector3 restingScale_ = Vector3::one();
    TweenHandle pulse_;
};

}  // namespace lk
