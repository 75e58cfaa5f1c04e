#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Graphic.h"

namespace lk {

// A picture (by its name in the PictureTable) tinted by a colour. A filled image shows only
// fillAmount of itself (a gauge, a ring), cut the way fillMethod says.
class Image : public Behaviour<Image, Graphic> {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // the picture's name; empty draws a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // the side or corner the fill starts from, as the front end draws it
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // 0..1; drawn clamped
    bool preserveAspect = false;
    // Taps count only where the picture is at least this opaque; 0 takes every tap.
    float alphaHitTestMinimumThreshold = 0.0f;

    void SetFillAmount(float amount);
    // The control takes the picture's size in pixels; an unknown picture is logged.
    void SetNativeSize();
    // Where the picture is drawn inside rect (smaller than rect when keeping its aspect).
    RectTransform::Rect PictureRect(const RectTransform::Rect& rect) const;

    bool AcceptsHit(Vector2 screen, const RectTransform::Rect& rect) const override;
};

}  // namespace lk
