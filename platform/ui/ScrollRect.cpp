/*
 * Scrolls by rewriting the content's anchoredPosition. A drag or ScrollBy turns a screen distance
 * into the parent's units, KeepInside then measures the moved content on screen and pulls it back,
 * and onValueChanged reports the corrected position. The normalized setters work out a screen
 * distance and hand it to ScrollBy, so they follow the same path.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

namespace {
using Rect = RectTransform::Rect;

// Screen offset that brings [contentMin, contentMin + contentSize] back over the view.
float Correction(float contentMin, float contentSize, float viewMin, float viewSize,
                 bool pinToMax) {
    if (contentSize <= viewSize) {
        // Too small to scroll: it stays at the top (or the left).
        return pinToMax ? (viewMin + viewSize) - (contentMin + contentSize) : viewMin - contentMin;
    }
    // A gap at the low end: content 10..310 over a view 0..200 moves by -10.
    if (contentMin > viewMin) return viewMin - contentMin;
    // A gap at the high end: content -150..150 over a view 0..200 moves by +50.
    if (contentMin + contentSize < viewMin + viewSize) {
        return (viewMin + viewSize) - (contentMin + contentSize);
    }
    return 0.0f;
}

float Share(float contentMin, float contentSize, float viewMin, float viewSize) {
    // With no distance to scroll the division below has no meaning, so the answer is one of the
    // two ends.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    // Content of 300 starting at -50 under a view of 200 at 0 gives 50 / 100 = 0.5.
    return Mathf::Clamp01((viewMin - contentMin) / (contentSize - viewSize));
}
}  // namespace

GameObject* ScrollRect::content() const {
    Transform* found = transform().Find(contentPath);
    if (!found && !warned_) {
        // The lookup is repeated on every call, so this flag keeps a missing content from filling
        // the log.
        warned_ = true;
        Debug::LogWarning("ScrollRect '" + name() + "': no content at '" + contentPath + "'");
    }
    return found ? &found->gameObject() : nullptr;
}

const GameObject& ScrollRect::viewport() const {
    Transform* found = viewportPath.empty() ? nullptr : transform().Find(viewportPath);
    // An empty path and one that finds nothing both fall back to this object, without a warning.
    return found ? found->gameObject() : gameObject();
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    GameObject* c = content();
    if (!c || !c->rectTransform()) return;
    RectTransform& rt = *c->rectTransform();
    // Later events of the same drag build on this position, so it is taken only once.
    if (eventData.dragStarted) dragStartContent_ = rt.anchoredPosition;
    // Follows the finger from where the drag began, so the content stays under it.
    const Vector2 scale = UiGeometry::ParentScale(*c);
    // The whole way since the press, not the step since the last frame. Limits applied in
    // KeepInside therefore do not add up to an offset between finger and content.
    const Vector2 moved = eventData.position - eventData.pressPosition;
    Vector2 target = dragStartContent_;
    // At a scale of 2, 30 pixels on screen are 15 units here. A zero scale leaves the axis alone
    // instead of dividing by it.
    if (horizontal && scale.x != 0.0f) target.x += moved.x / scale.x;
    if (vertical && scale.y != 0.0f) target.y += moved.y / scale.y;
    rt.anchoredPosition = target;
    KeepInside();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::ScrollBy(Vector2 screenDelta) {
    GameObject* c = content();
    if (!c || !c->rectTransform()) return;
    const Vector2 scale = UiGeometry::ParentScale(*c);
    RectTransform& rt = *c->rectTransform();
    if (horizontal && scale.x != 0.0f) rt.anchoredPosition.x += screenDelta.x / scale.x;
    if (vertical && scale.y != 0.0f) rt.anchoredPosition.y += screenDelta.y / scale.y;
    KeepInside();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::KeepInside() {
    GameObject* c = content();
    if (!c || !c->rectTransform()) return;
    // Measured after the caller has moved the content, so this must follow the change of
    // anchoredPosition.
    const Rect content = UiGeometry::ScreenRect(*c);
    const Rect view = UiGeometry::ScreenRect(viewport());
    const Vector2 scale = UiGeometry::ParentScale(*c);
    RectTransform& rt = *c->rectTransform();
    if (horizontal && scale.x != 0.0f) {
        // The last argument differs by axis: short content rests at the low x end but at the high
        // y end, since screen y grows upwards.
        rt.anchoredPosition.x +=
            Correction(content.x, content.width, view.x, view.width, false) / scale.x;
    }
    if (vertical && scale.y != 0.0f) {
        rt.anchoredPosition.y +=
            Correction(content.y, content.height, view.y, view.height, true) / scale.y;
    }
}

float ScrollRect::verticalNormalizedPosition() const {
    const GameObject* c = content();
    if (!c) return 0.0f;
    const Rect content = UiGeometry::ScreenRect(*c);
    const Rect view = UiGeometry::ScreenRect(viewport());
    return Share(content.y, content.height, view.y, view.height);
}

float ScrollRect::horizontalNormalizedPosition() const {
    const GameObject* c = content();
    if (!c) return 0.0f;
    const Rect content = UiGeometry::ScreenRect(*c);
    const Rect view = UiGeometry::ScreenRect(viewport());
    return Share(content.x, content.width, view.x, view.width);
}

void ScrollRect::SetVerticalNormalizedPosition(float share) {
    GameObject* c = content();
    if (!c || !c->rectTransform()) return;
    const Rect content = UiGeometry::ScreenRect(*c);
    const Rect view = UiGeometry::ScreenRect(viewport());
    if (content.height <= view.height) return;
    // The reverse of Share: for 0.25, content of 300 under a view of 200 at 0 should start at -25.
    const float wanted = view.y - Mathf::Clamp01(share) * (content.height - view.height);
    ScrollBy({0.0f, wanted - content.y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float share) {
    GameObject* c = content();
    if (!c || !c->rectTransform()) return;
    const Rect content = UiGeometry::ScreenRect(*c);
    const Rect view = UiGeometry::ScreenRect(viewport());
    if (content.width <= view.width) return;
    const float wanted = view.x - Mathf::Clamp01(share) * (content.width - view.width);
    // Only the difference from the present place is passed on; ScrollBy ignores it when horizontal
    // is off.
    ScrollBy({wanted - content.x, 0.0f});
}

}  // namespace lk
