#include "platform/ui/UiScaled.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace lk {

float UiScaled::ScaleFor(float uiScale, float controlWidth, float controlHeight,
                         float canvasWidth, float canvasHeight, float margin) {
    float scale = std::max(uiScale, 1.0f);
    if (controlWidth > 0.0f)
        scale = std::min(scale, (canvasWidth - 2.0f * margin) / controlWidth);
    if (controlHeight > 0.0f)
        scale = std::min(scale, (canvasHeight - 2.0f * margin) / controlHeight);
    return std::max(scale, 1.0f);
}

void UiScaled::Start() {
    Apply();
}

void UiScaled::LateUpdate() {
    Apply();
}

void UiScaled::Apply() {
    const RectTransform* rect = gameObject().rectTransform();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const Vector2 room = canvas->size();
    const float s = ScaleFor(Canvas::uiScale, rect->sizeDelta.x, rect->sizeDelta.y, room.x,
                             room.y, margin);
    if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace lk
