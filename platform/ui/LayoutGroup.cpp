/*
 * Gives a derived Layout() its tools: the children to arrange, the room inside the padding, the
 * start of an aligned block and the final placing.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        if (RectTransform* rt = object.rectTransform()) children.push_back(rt);
    }
    return children;
}

Vector2 LayoutGroup::ownSize() const {
    return UiGeometry::FrameOf(gameObject()).size;
}

Vector2 LayoutGroup::innerSize() const {
    const Vector2 size = ownSize();
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

Vector2 LayoutGroup::AlignedStart(Vector2 used) const {
    const Vector2 room = innerSize();
    // With 100 units of room, 40 used and a centred column, the block starts 30 past the left
    // padding.
    return {padding.left + (room.x - used.x) * HorizontalShare(childAlignment),
            padding.top + (room.y - used.y) * VerticalShareFromTop(childAlignment)};
}

void LayoutGroup::Place(RectTransform& child, Vector2 offsetFromTopLeft, Vector2 size) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The position is that of the pivot, with y upwards: a 40x20 child with its pivot at the
    // centre, placed at (10, 5), gets (30, -15).
    child.anchoredPosition = {offsetFromTopLeft.x + size.x * child.pivot.x,
                              -(offsetFromTopLeft.y + size.y * (1.0f - child.pivot.y))};
}

}  // namespace lk
