#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace lk {

// Something drawn on a screen control: a text label or an image. A graphic with raycastTarget
// is what taps hit; controls without one (a bare button object) are hit through their
// children's graphics.
class Graphic : public AbstractBehaviour<Graphic> {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Whether a tap at a screen point inside the drawn rectangle counts (an image can refuse
    // its transparent pixels).
    virtual bool AcceptsHit(Vector2 /*screen*/, const RectTransform::Rect& /*rect*/) const {
        return true;
    }
};

}  // namespace lk
