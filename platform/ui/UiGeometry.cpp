/*
 * Computes where a control lies on the screen by composing frames from the root of its tree
 * downwards. RootFrame gives the first frame, ChildFrame derives each further one from its
 * parent's, and FrameOf runs that chain for a single object. Nothing is cached: each FrameOf call
 * walks the ancestors again, so a caller that visits a whole tree does better to carry the frames
 * down itself.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace lk {

namespace {
// An axis scaled to 0 has no inverse; 0 keeps infinities and NaN out of the positions.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}
}  // namespace

Vector2 UiGeometry::Frame::ToLocal(Vector2 screen) const {
    return {SafeDivide(screen.x - origin.x, scale.x), SafeDivide(screen.y - origin.y, scale.y)};
}

// A negative scale swaps the corners, hence the minimum and the absolute size. With origin 100,
// scale -2, width 50 and pivot 0 the corners fall on 100 and 0, which gives x 0, width 100.
UiGeometry::Rect UiGeometry::Frame::screenRect() const {
    const Rect local = localRect();
    const Vector2 a = ToScreen({local.x, local.y});
    const Vector2 b = ToScreen({local.x + local.width, local.y + local.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiGeometry::Frame UiGeometry::RootFrame(const GameObject& root) {
    const RectTransform* rt = root.rectTransform();
    Frame frame;
    if (const Canvas* canvas = root.GetComponent<Canvas>()) {
        const float scale = canvas->scaleFactor();
        frame.scale = {scale, scale};
        frame.size = canvas->size();
        frame.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        // Puts the canvas's lower left corner on screen point (0, 0): width 800, pivot 0.5 and
        // scale 2 give origin 800, and the left edge is 800 - 400 * 2 = 0.
        frame.origin = {frame.size.x * frame.pivot.x * scale, frame.size.y * frame.pivot.y * scale};
        return frame;
    }
    if (rt) {
        const Vector3 s = rt->localScale();
        frame.scale = {s.x, s.y};
        frame.size = rt->sizeDelta;
        frame.pivot = rt->pivot;
        frame.origin = rt->anchoredPosition;
    }
    return frame;
}

// The anchors pick a span inside the parent's rectangle and sizeDelta is added to it. In a parent
// 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 180; equal anchors give a span
// of 0, so sizeDelta is the whole width.
UiGeometry::Frame UiGeometry::ChildFrame(const Frame& parent, const RectTransform& child) {
    const Rect p = parent.localRect();
    const Vector2 minPoint{p.x + p.width * child.anchorMin.x, p.y + p.height * child.anchorMin.y};
    const Vector2 maxPoint{p.x + p.width * child.anchorMax.x, p.y + p.height * child.anchorMax.y};
    const Vector2 span = maxPoint - minPoint;
    const Vector2 anchor{minPoint.x + span.x * child.pivot.x, minPoint.y + span.y * child.pivot.y};
    const Vector3 s = child.localScale();
    Frame frame;
    frame.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    frame.origin = parent.ToScreen(anchor + child.anchoredPosition);
    frame.size = span + child.sizeDelta;
    frame.pivot = child.pivot;
    return frame;
}

UiGeometry::Frame UiGeometry::FrameOf(const GameObject& object) {
    // The outermost canvas is the root of the screen tree; anything above it plays no part.
    std::vector<const GameObject*> chain;
    bool underCanvas = false;
    std::size_t rootIndex = 0;
    // Does not stop at the first canvas: a later hit overwrites rootIndex, so the outermost one
    // wins.
    for (const GameObject* o = &object; o; o = detail::ParentObject(*o)) {
        chain.push_back(o);
        if (o->GetComponent<Canvas>()) {
            rootIndex = chain.size() - 1;
            underCanvas = true;
        }
    }
    if (!underCanvas) rootIndex = chain.size() - 1;
    Frame frame = RootFrame(*chain[rootIndex]);
    // The chain runs from the object up, so counting down goes from the root's child to the
    // object. The test comes before the decrement, as an unsigned index cannot go below 0.
    for (std::size_t i = rootIndex; i-- > 0;) {
        if (const RectTransform* rt = chain[i]->rectTransform()) frame = ChildFrame(frame, *rt);
    }
    return frame;
}

void UiGeometry::SetScreenPosition(GameObject& object, Vector2 screen) {
    RectTransform* rt = object.rectTransform();
    if (!rt) return;
    const Frame current = FrameOf(object);
    const Vector2 scale = ParentScale(object);
    // Moves by the difference from the present pivot, turned into the parent's units, in which
    // anchoredPosition is measured. From 100 to 160 pixels at a parent scale of 2 adds 30. An axis
    // with parent scale 0 stays put.
    rt->anchoredPosition += Vector2{SafeDivide(screen.x - current.origin.x, scale.x),
                                    SafeDivide(screen.y - current.origin.y, scale.y)};
}

Vector2 UiGeometry::ParentScale(const GameObject& object) {
    const GameObject* parent = detail::ParentObject(object);
    if (!parent) return {1.0f, 1.0f};
    return FrameOf(*parent).scale;
}

}  // namespace lk
