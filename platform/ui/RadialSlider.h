#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace lk {

// A dial: currentValue between minValue and maxValue drawn as an arc of arcDegrees starting at
// startAngle (degrees, counter-clockwise from the right; 90 is the top). Code changes
// currentValue and calls UpdateUI to redraw; a player can also press and drag around the
// centre when it is interactable.
class RadialSlider : public Behaviour<RadialSlider, Selectable>, public IDragHandler {
  public:
    float currentValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 100.0f;
    bool wholeNumbers = false;
    float startAngle = 90.0f;
    float arcDegrees = 360.0f;
    bool clockwise = true;
    UiEvent<float> onValueChanged;

    // What the front end draws: the share of the full circle covered, and the value label.
    float fillAmount = 0.0f;
    float normalizedValue() const;

    // Clamps currentValue and brings the drawn arc up to date.
    void UpdateUI();
    void SetValue(float v);

    void Start() override { UpdateUI(); }
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

  private:
    void FollowPointer(Vector2 screen);
};

}  // namespace lk
