/*
 * Turns a pointer position into an angle around the dial's centre, the angle into a value and the
 * value into the drawn arc. Pointer input and SetValue both pass through UpdateUI, but only
 * SetValue raises onValueChanged.
 */
#include "platform/ui/RadialSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

float RadialSlider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, currentValue);
}

void RadialSlider::UpdateUI() {
    currentValue =
        Mathf::Clamp(currentValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) currentValue = Mathf::Round(currentValue);
    // Half the range on a 270 degree arc covers 0.5 * 270 / 360 = 0.375 of the circle.
    fillAmount = normalizedValue() * Mathf::Clamp(arcDegrees, 0.0f, 360.0f) / 360.0f;
}

void RadialSlider::SetValue(float v) {
    const float before = currentValue;
    currentValue = v;
    UpdateUI();
    // Compared after limiting, so setting the same end value again raises no event.
    if (currentValue != before) onValueChanged.Invoke(currentValue);
}

void RadialSlider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    FollowPointer(eventData.position);
}

void RadialSlider::OnDrag(const PointerEventData& eventData) {
    FollowPointer(eventData.position);
}

void RadialSlider::FollowPointer(Vector2 screen) {
    if (!IsInteractable() || arcDegrees <= 0.0f) return;
    const Vector2 centre = UiGeometry::ScreenRect(gameObject()).center();
    const Vector2 d = screen - centre;
    // At the very centre there is no direction to read.
    if (d.sqrMagnitude() < 1e-6f) return;
    const float angle = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start in the dial's own direction.
    const float travelled =
        Mathf::Repeat(clockwise ? startAngle - angle : angle - startAngle, 360.0f);
    // Starting at 90 clockwise, a pointer at 0 degrees has travelled 90: a quarter of a 360 degree
    // arc.
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, std::min(travelled / arcDegrees, 1.0f)));
}

}  // namespace lk
