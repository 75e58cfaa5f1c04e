/*
 * Adds up the heights of the active children and writes the sum into the object's own rect, once
 * at the start and again on each late update. The children's sizes are only read here.
 */
#include "scenes/FitHeightToChildren.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace lk {

float FitHeightToChildren::NeededHeight() const {
    const auto* layout = GetComponent<VerticalLayoutGroup>();
    float height = layout ? layout->padding.top + layout->padding.bottom : 0.0f;
    int shown = 0;
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf() || !object.rectTransform()) continue;
        height += object.rectTransform()->sizeDelta.y;
        ++shown;
    }
    // Spacing lies between entries only: three shown children at a spacing of 10 add 20, a single
    // one adds nothing.
    if (layout && shown > 1) height += layout->spacing * static_cast<float>(shown - 1);
    return height;
}

void FitHeightToChildren::Fit() {
    RectTransform* rect = gameObject().rectTransform();
    if (!rect) return;
    const float height = NeededHeight();
    // Leaves before the scroll view is touched on frames where nothing changed.
    if (rect->sizeDelta.y == height) return;
    rect->sizeDelta.y = height;
    // A list that shrank while scrolled to its end would leave the view empty.
    if (auto* scroll = GetComponentInParent<ScrollRect>()) scroll->ScrollBy({0.0f, 0.0f});
}

}  // namespace lk
