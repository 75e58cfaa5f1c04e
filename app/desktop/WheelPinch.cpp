#include "app/desktop/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace {
constexpr float kMinDistance = 20.0f;
constexpr float kMaxDistance = 4000.0f;
}  // namespace

void WheelPinch::Add(float steps, Vector2 centre) {
    if (steps == 0.0f) return;
    if (!running_) {
        running_ = true;
        down_ = false;
        centre_ = centre;
        distance_ = target_ = kStartDistance;
    }
    target_ = std::clamp(target_ * std::pow(kStepFactor, steps), kMinDistance, kMaxDistance);
    movesLeft_ = kMoves;
    cancel_ = false;
}

void WheelPinch::Contribute(std::vector<InputFrame::Contact>& contacts) {
    if (!running_) return;
    bool last = cancel_;
    if (!down_) {
        down_ = true;  // the fingers land where they start
    } else if (!cancel_) {
        // Each move closes its share of the gap, so the distance reaches the target on the
        // lifting poll.
        distance_ += (target_ - distance_) / static_cast<float>(movesLeft_);
        last = --movesLeft_ == 0;
    }
    const float half = distance_ * 0.5f;
    contacts.push_back({kFirstFinger, centre_ - Vector2{half, 0.0f}, last, false});
    contacts.push_back({kFirstFinger + 1, centre_ + Vector2{half, 0.0f}, last, false});
    if (last) running_ = false;
    cancel_ = false;
}

void WheelPinch::Cancel() {
    if (running_) cancel_ = true;
}

}  // namespace lk
