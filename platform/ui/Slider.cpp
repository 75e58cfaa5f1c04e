/*
 * Turns a pointer position into a share of the rectangle and the share into a value.
 * FollowPointer, SetNormalizedValue and SetValue form a chain, and the last one limits, stores and
 * announces the value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

float Slider::Constrain(float v) const {
    // The limits may be given in reverse, while Clamp needs them in order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, low, high);
    return wholeNumbers ? Mathf::Round(v) : v;
}

void Slider::SetValue(float v) {
    // Read through value(), so a change of limits since the last store is already counted in the
    // old value.
    const float before = value();
    value_ = Constrain(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float share) {
    // A range from 10 down to 0 works too: a share of 0.25 gives 7.5.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(share)));
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    FollowPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    FollowPointer(eventData.position);
}

void Slider::FollowPointer(Vector2 screen) {
    if (!IsInteractable()) return;
    const RectTransform::Rect rect = UiGeometry::ScreenRect(gameObject());
    float share = 0.0f;
    switch (direction) {
        case Direction::LeftToRight:
        case Direction::RightToLeft:
            share = rect.width > 0.0f ? (screen.x - rect.x) / rect.width : 0.0f;
            break;
        case Direction::BottomToTop:
        case Direction::TopToBottom:
            share = rect.height > 0.0f ? (screen.y - rect.y) / rect.height : 0.0f;
            break;
    }
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) {
        // Shares are measured from the left or bottom, so 0.2 becomes 0.8 here. Shares outside
        // 0..1 are limited afterwards.
        share = 1.0f - share;
    }
    SetNormalizedValue(share);
}

}  // namespace lk
