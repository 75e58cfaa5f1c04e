#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace lk {

// Keeps a panel as large as the player's UI scale (Canvas::uiScale) asks and no larger than its
// canvas holds it whole, `margin` to spare, but never smaller than at 100 %. On a canvas that
// does not follow the setting (a menu whose screens fill it) the panel grows by the setting as
// far as it fits; on one that follows it (the battle's) a panel too big for the smaller canvas
// shrinks back towards its 100 % size. A panel stretched over its parent keeps covering it
// while its contents are scaled (its rectangle is widened by as much as the scale takes off).
class UiScaled : public Behaviour<UiScaled> {
  public:
    float margin = 10.0f;  // canvas units on every side
    // What the panel's contents cover around its pivot, in its own units; nothing (0, 0): its
    // rectangle's size.
    Vector2 extent{0.0f, 0.0f};

    // The local scale for contents of `content` on a canvas of `canvas` (canvas units), with
    // the setting uiScale and a canvas that follows it or not.
    static float ScaleFor(float uiScale, bool canvasFollows, Vector2 content, Vector2 canvas,
                          float margin);

    void Start() override;
    void LateUpdate() override;

  private:
    void Apply();
};

}  // namespace lk
