/*
 * Rearranges an open dropdown list on every late update so that its options form a grid above the
 * control. A pass can be repeated freely: places and sizes are recomputed from the order of the
 * children, while an option's icon is made once and found again by its name. Nothing is touched
 * while the list is absent or inactive.
 */
#include "scenes/DropdownColumns.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace lk {

namespace {

void PlaceTopLeft(RectTransform& rect, Vector2 offset, Vector2 size) {
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    // Offsets count downwards from the parent's top left corner, but anchored positions count
    // upwards, hence the changed sign.
    rect.anchoredPosition = {offset.x, -offset.y};
    rect.sizeDelta = size;
}

}  // namespace

void DropdownColumns::LateUpdate() {
    Arrange();
}

void DropdownColumns::Arrange() {
    const auto* dropdown = GetComponent<Dropdown>();
    Transform* list = transform().Find(Dropdown::kListName);
    if (!dropdown || !list || !list->gameObject().activeSelf() || rowsPerColumn < 1) return;
    const int count = static_cast<int>(list->children().size());
    const int rows = std::min(count, rowsPerColumn);
    // Rounds up, so a partly filled column counts: 23 options at 10 rows give (23 + 9) / 10 = 3
    // columns.
    const int columns = (count + rowsPerColumn - 1) / rowsPerColumn;
    const float row = dropdown->itemHeight;
    RectTransform& listRect = *list->gameObject().rectTransform();
    listRect.anchorMin = listRect.anchorMax = {0.5f, 1.0f};
    // The pivot is the list's bottom edge and the anchor the control's top edge, so more rows make
    // the list grow upwards.
    listRect.pivot = {0.5f, 0.0f};
    listRect.anchoredPosition = {offsetX, 6.0f};
    listRect.sizeDelta = {columnWidth * static_cast<float>(columns),
                          row * static_cast<float>(rows)};
    if (auto* face = list->gameObject().GetComponent<Image>()) face->color = listColor;

    int index = 0;
    for (Transform* item : list->children()) {
        GameObject& option = item->gameObject();
        // Fills column by column: with 10 rows, index 13 lands in column 1, row 3.
        const Vector2 at{columnWidth * static_cast<float>(index / rowsPerColumn),
                         row * static_cast<float>(index % rowsPerColumn)};
        PlaceTopLeft(*option.rectTransform(), at, {columnWidth, row});
        ++index;
        auto* face = option.GetComponent<Image>();
        // Runs once per option: the sprite is copied to the icon before it is cleared here, and
        // the existing icon stops a second one.
        if (face && !face->sprite.empty() && !option.transform().Find("Icon")) {
            GameObject& icon = GameObject::CreateUI("Icon", &option.transform());
            PlaceTopLeft(*icon.rectTransform(), {6.0f, row * 0.2f}, {row * 0.6f, row * 0.6f});
            auto& picture = icon.AddComponent<Image>();
            picture.sprite = face->sprite;
            picture.color = iconColor;
            picture.raycastTarget = false;
            face->sprite.clear();
        }
        // The option keeps its face for taps, but clear: the list's colour shows through.
        if (face) face->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
        if (Transform* label = option.transform().Find("Label")) {
            RectTransform& rect = *label->gameObject().rectTransform();
            // Asked of the tree rather than of the sprite, which is already empty on the passes
            // after the icon was made.
            const bool withIcon = option.transform().Find("Icon") != nullptr;
            rect.anchorMin = {0.0f, 0.0f};
            rect.anchorMax = {1.0f, 1.0f};
            // The anchors stretch the label, so this is a difference from the option's width: with
            // a row of 40 and an icon, the label is 28 narrower and moved 14 to the right.
            rect.sizeDelta = {withIcon ? -row * 0.7f : -12.0f, 0.0f};
            rect.anchoredPosition = {withIcon ? row * 0.35f : 0.0f, 0.0f};
            if (auto* text = label->gameObject().GetComponent<Text>()) {
                text->fontSize = fontSize;
                text->alignment = withIcon ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
            }
        }
    }
}

}  // namespace lk
