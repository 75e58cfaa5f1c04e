/*
 * Pulses the icon with one two-leg tween, each leg taking half of pulseDuration.
 */
#include "platform/ui/AnimatedIcon.h"

#include "platform/core/GameObject.h"

namespace lk {

void AnimatedIcon::ClickAnimation() {
    ++clickCount;
    if (playing) {
        Tween::Cancel(pulse_);
        // Must come before the scale is read below, or a half-grown scale would become the resting
        // one.
        Rest();
    }
    restingScale_ = transform().localScale();
    playing = true;
    pulse_ = Tween::Value(*this, 1.0f, pulseScale, pulseDuration * 0.5f,
                          [this](float k) { transform().SetLocalScale(restingScale_ * k); })
                 .SetLoops(2, LoopType::PingPong)
                 .SetIgnoreTimeScale()
                 .OnComplete([this] { Rest(); });
}

void AnimatedIcon::Rest() {
    transform().SetLocalScale(restingScale_);
    playing = false;
}

}  // namespace lk
