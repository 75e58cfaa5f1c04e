/*
 * Flattens the canvas trees into one list whose order is the drawing order. Build starts a Walk at
 * each root canvas that has a rectangle, and Visit appends an object's graphics before it descends
 * to the children. Frame, group state and clip travel down as arguments, so a change made for one
 * branch does not reach its siblings. Items hold plain pointers to the graphics, so a list must
 * not be used after those are gone.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiGeometry.h"

namespace lk {

namespace {
using Rect = RectTransform::Rect;

// Rectangles that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30 give x
// 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
    std::vector<UiDrawList::Item>& out;
    int sortingOrder;

    void Visit(const GameObject& object, const UiGeometry::Frame& frame, CanvasGroup::State group,
               std::optional<Rect> clip) {
        // Leaves out the whole subtree, not just this object.
        if (!object.activeSelf()) return;
        for (const CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
            if (g->enabled()) group = g->Apply(group);
        }
        const Rect rect = frame.screenRect();
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (graphic->enabled()) out.push_back({graphic, rect, clip, group, sortingOrder});
        }
        // Set after the object's own graphics were added, so a mask clips its descendants but not
        // itself. Nested masks narrow the clip further.
        if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
            clip = clip ? Intersect(*clip, rect) : rect;
        }
        for (const Transform* child : object.transform().children()) {
            const GameObject& c = child->gameObject();
            const RectTransform* rt = c.rectTransform();
            Visit(c, rt ? UiGeometry::ChildFrame(frame, *rt) : frame, group, clip);
        }
    }
};
}  // namespace

float UiDrawList::Item::alpha() const {
    return graphic->color.a * group.alpha;
}

std::vector<UiDrawList::Item> UiDrawList::Build() {
    std::vector<Item> items;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        const GameObject& root = canvas->gameObject();
        if (!root.rectTransform()) continue;
        // Groups above the canvas still apply (a canvas under a faded parent object).
        CanvasGroup::State inherited;
        // Asks the parent and not the root, because Visit applies the root's own groups itself.
        if (const GameObject* parent = detail::ParentObject(root)) {
            inherited = CanvasGroup::Effective(*parent);
        }
        Walk{items, canvas->sortingOrder}.Visit(root, UiGeometry::RootFrame(root), inherited,
                                                std::nullopt);
    }
    return items;
}

}  // namespace lk
