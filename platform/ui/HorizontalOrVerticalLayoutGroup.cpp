/*
 * Places children one after another along a main axis, which is x for a row and y for a column, so
 * one routine serves both. A first pass settles the sizes and the space they take, which the
 * alignment needs; a second pass places the children with a running cursor.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <vector>

namespace lk {

void HorizontalOrVerticalLayoutGroup::LayoutAlong(bool horizontal) {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const Vector2 room = innerSize();
    const float n = static_cast<float>(children.size());
    const bool controlMain = horizontal ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal ? childControlHeight : childControlWidth;
    const float mainRoom = horizontal ? room.x : room.y;
    const float crossRoom = horizontal ? room.y : room.x;
    // The gaps come off before the room is split: 320 with three children and spacing 10 gives
    // (320 - 20) / 3 = 100 each.
    const float sharedMain = (mainRoom - spacing * (n - 1.0f)) / n;

    std::vector<Vector2> sizes;
    float mainUsed = spacing * (n - 1.0f);
    float crossUsed = 0.0f;
    for (const RectTransform* child : children) {
        float main = horizontal ? child->sizeDelta.x : child->sizeDelta.y;
        float cross = horizontal ? child->sizeDelta.y : child->sizeDelta.x;
        if (controlMain) main = sharedMain;
        if (controlCross) cross = crossRoom;
        // Turned back from main and cross to x and y, the order that Place takes.
        sizes.push_back(horizontal ? Vector2{main, cross} : Vector2{cross, main});
        mainUsed += main;
        // The widest child across the row sets the band that the others are aligned in.
        crossUsed = cross > crossUsed ? cross : crossUsed;
    }
    const Vector2 start =
        AlignedStart(horizontal ? Vector2{mainUsed, crossUsed} : Vector2{crossUsed, mainUsed});
    const float crossShare =
        horizontal ? VerticalShareFromTop(childAlignment) : HorizontalShare(childAlignment);
    float cursor = horizontal ? start.x : start.y;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = sizes[i];
        const float main = horizontal ? size.x : size.y;
        // In a band of 100, a child of 40 with a share of 0.5 starts 30 into it.
        const float cross = horizontal ? size.y : size.x;
        // Each child sits in the band by the alignment, so shorter ones line up.
        const float crossStart =
            (horizontal ? start.y : start.x) + (crossUsed - cross) * crossShare;
        Place(*children[i], horizontal ? Vector2{cursor, crossStart} : Vector2{crossStart, cursor},
              size);
        cursor += main + spacing;
    }
}

}  // namespace lk
