#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace lk {

// A value between minValue and maxValue, set by code or by pressing and dragging along the
// control's rectangle. onValueChanged runs whenever the value really changes.
class Slider : public Behaviour<Slider, Selectable>, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    // Clamped to the range (and rounded with wholeNumbers) as it is read.
    float value() const { return Constrain(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

  private:
    float Constrain(float v) const;
    void FollowPointer(Vector2 screen);

    float value_ = 0.0f;
};

}  // namespace lk
