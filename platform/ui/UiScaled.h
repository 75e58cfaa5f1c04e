#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// Grows its control by the player's UI scale (Canvas::uiScale), but no further than its canvas
// holds it whole with `margin` to spare: for a dialog panel on a canvas whose screens are laid
// out for the whole canvas and so keep their size. A control that fits only at its own size
// keeps that.
class UiScaled : public Behaviour<UiScaled> {
  public:
    float margin = 10.0f;  // canvas units on every side

    // The scale a control of `size` gets on a canvas of `canvas` (both in canvas units).
    static float ScaleFor(float uiScale, float controlWidth, float controlHeight,
                          float canvasWidth, float canvasHeight, float margin);

    void Start() override;
    void LateUpdate() override;

  private:
    void Apply();
};

}  // namespace lk
