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
//
// A canvas that follows the player's UI scale multiplies its scale by uiScale: every control
// grows by it, and the canvas, counted in canvas units, shrinks by it, so layouts that keep to
// the canvas size still fit the screen.
class Canvas : public Behaviour<Canvas> {
  public:
    static constexpr float kMinUiScale = 1.0f;
    static constexpr float kMaxUiScale = 1.5f;
    // The player's setting, for every canvas that follows it; kept inside the range above.
    static inline float uiScale = 1.0f;
    static void SetUiScale(float scale);

    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    int sortingOrder = 0;
    bool followsUiScale = false;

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
