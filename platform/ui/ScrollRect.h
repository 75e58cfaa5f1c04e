#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/UiEvent.h"

namespace lk {

class GameObject;

// A scroll view: dragging anywhere on it moves its content inside the viewport, never
// further than the content reaches (a content smaller than the viewport stays at its top left).
// The content and viewport are found by path under the scroll view when needed; without a
// viewport the scroll view's own rectangle is the viewport.
class ScrollRect : public Behaviour<ScrollRect>, public IDragHandler {
  public:
    std::string contentPath = "Viewport/Content";
    std::string viewportPath = "Viewport";
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vector2> onValueChanged;  // the normalized position after a scroll

    // 0 at the bottom (left) end of the content, 1 at the top (right) end.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float share);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float share);
    // Moves the content by a screen distance, within the limits.
    void ScrollBy(Vector2 screenDelta);

    void OnDrag(const PointerEventData& eventData) override;

  private:
    GameObject* content() const;
    const GameObject& viewport() const;
    void KeepInside();

    Vector2 dragStartContent_;
    mutable bool warned_ = false;
};

}  // namespace lk
