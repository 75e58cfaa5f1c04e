#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace lk {

// The root of a tree of screen controls, drawn over the world. Its children are laid out in
// canvas units on a reference resolution and scaled to the screen: the scale is taken from the
// width (matchWidthOrHeight 0), the height (1) or a blend of the two in between (0.5 is the
// geometric mean of both ratios). Canvases draw in sortingOrder, higher on top; a canvas
// inside another canvas is part of its parent.
class Canvas : public Behaviour<Canvas> {
  public:
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units: the screen divided by the scale factor.
    Vector2 size() const;
    bool isRootCanvas() const;

    // Active, enabled root canvases, bottom first (sort order, then creation order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void Awake() override;
};

}  // namespace lk
