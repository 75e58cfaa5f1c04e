/*
 * Sets a panel's local scale from the UI scale setting and the room on its canvas. Apply gathers
 * the sizes, ScaleFor does the arithmetic, and running it again in each LateUpdate picks up
 * changes of the setting or the canvas.
 */
#include "platform/ui/UiScaled.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace lk {

// The lower bound comes last and so wins over the fit. With setting 1.5, margin 10 and content 800
// wide on a canvas 1000 wide that does not follow, 980 / 800 = 1.225 is the result; on one that
// follows, the scale stays within 1 / 1.5 and 1.
float UiScaled::ScaleFor(float uiScale, bool canvasFollows, Vector2 content, Vector2 canvas,
                         float margin) {
    const float setting = std::max(uiScale, 1.0f);
    // The canvas's own share of the setting: the panel's scale is what is left of it.
    const float base = canvasFollows ? setting : 1.0f;
    float scale = setting / base;
    if (content.x > 0.0f) scale = std::min(scale, (canvas.x - 2.0f * margin) / content.x);
    if (content.y > 0.0f) scale = std::min(scale, (canvas.y - 2.0f * margin) / content.y);
    return std::max(scale, 1.0f / base);
}

void UiScaled::Start() {
    Apply();
}

void UiScaled::LateUpdate() {
    Apply();
}

void UiScaled::Apply() {
    RectTransform* rect = gameObject().rectTransform();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const Vector2 room = canvas->size();
    const bool stretched = rect->anchorMin.x != rect->anchorMax.x;
    const Vector2 content = extent.x > 0.0f || extent.y > 0.0f ? extent
                            : stretched                        ? room
                                                               : rect->sizeDelta;
    const float s = ScaleFor(Canvas::uiScale, canvas->followsUiScale, content, room, margin);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1.0f});
    if (stretched) {
        // Undoes the scale in the rectangle: room 1000 at scale 1.25 gives -200, and 800 * 1.25
        // covers 1000 again.
        const Vector2 cover{room.x * (1.0f / s - 1.0f), room.y * (1.0f / s - 1.0f)};
        if (rect->sizeDelta.x != cover.x || rect->sizeDelta.y != cover.y) rect->sizeDelta = cover;
    }
}

}  // namespace lk
