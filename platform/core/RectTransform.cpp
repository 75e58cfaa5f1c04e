/*
 * Works out a control's rectangle from its parent's rectangle, its anchors, pivot, size and local
 * scale.
 */
#include "platform/core/RectTransform.h"

namespace lk {

RectTransform::Rect RectTransform::RectIn(const Rect& parent) const {
    const float minX = parent.x + parent.width * anchorMin.x;
    const float minY = parent.y + parent.height * anchorMin.y;
    const float maxX = parent.x + parent.width * anchorMax.x;
    const float maxY = parent.y + parent.height * anchorMax.y;
    // sizeDelta adds to the span between the anchors: parent width 200, anchors 0.25 and 0.75 and
    // sizeDelta 10 give 100 + 10 = 110. With equal anchors it is the whole size.
    const float width = (maxX - minX) + sizeDelta.x;
    const float height = (maxY - minY) + sizeDelta.y;
    // The anchor point the pivot is offset from, between the anchor corners by the pivot.
    const float anchorX = minX + (maxX - minX) * pivot.x;
    const float anchorY = minY + (maxY - minY) * pivot.y;
    const Vector3 scale = localScale();
    const float pivotX = anchorX + anchoredPosition.x;
    const float pivotY = anchorY + anchoredPosition.y;
    // Scale works about the pivot: pivotX 50, width 100, pivot 0.5 and scale 2 give x = -50 and
    // width 200.
    return {pivotX - width * pivot.x * scale.x, pivotY - height * pivot.y * scale.y,
            width * scale.x, height * scale.y};
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

}  // namespace lk
