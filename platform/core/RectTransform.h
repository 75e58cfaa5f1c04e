#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"

namespace lk {

// The transform of a screen control: a rectangle placed relative to its parent's rectangle.
// Anchors and pivot are shares of the parent's and of its own size (0..1); anchoredPosition is
// the pivot's offset from the anchor point, in canvas units.
class RectTransform : public Behaviour<RectTransform, Transform> {
  public:
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};

    struct Rect {
        float x = 0.0f;  // lower left corner
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool Contains(Vector2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
        Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };

    // This rectangle inside a parent rectangle, both in the same units.
    Rect RectIn(const Rect& parent) const;
    // Stretches to fill the parent (anchors 0..1, no offsets).
    void StretchToParent();
};

}  // namespace lk
