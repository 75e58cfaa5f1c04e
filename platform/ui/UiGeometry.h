#pragma once

#include "platform/core/RectTransform.h"
#include "platform/math/Vector2.h"

namespace lk {

class GameObject;

// Where screen controls are on the screen. A control's frame maps its own units (origin at its
// pivot) to screen pixels; it accounts for the canvas scale, the anchors, the anchored
// positions and the local scales up the chain (rotations of screen controls are not used by the
// game and are ignored). Plain transforms inside a control tree pass their parent's frame on.
// A tree whose root has no canvas is measured as if its root sat at the screen origin.
class UiGeometry {
  public:
    using Rect = RectTransform::Rect;

    struct Frame {
        Vector2 scale{1.0f, 1.0f};  // screen pixels per local unit
        Vector2 origin;             // the pivot, in screen pixels
        Vector2 size;               // the rectangle, in local units
        Vector2 pivot{0.5f, 0.5f};

        Vector2 ToScreen(Vector2 local) const {
            return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
        }
        Vector2 ToLocal(Vector2 screen) const;
        // The rectangle in local units, lower left corner relative to the pivot.
        Rect localRect() const { return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}; }
        Rect screenRect() const;
    };

    static Frame FrameOf(const GameObject& object);
    static Frame ChildFrame(const Frame& parent, const RectTransform& child);
    static Frame RootFrame(const GameObject& root);

    static Rect ScreenRect(const GameObject& object) { return FrameOf(object).screenRect(); }
    static bool ContainsScreenPoint(const GameObject& object, Vector2 screen) {
        return ScreenRect(object).Contains(screen);
    }
    // The pivot in screen pixels, and the anchored position that puts the pivot on a screen
    // point (a panel opened where the finger is).
    static Vector2 ScreenPosition(const GameObject& object) { return FrameOf(object).origin; }
    static void SetScreenPosition(GameObject& object, Vector2 screen);
    // Screen pixels per local unit of the object's parent: how far a drag moves it.
    static Vector2 ParentScale(const GameObject& object);
};

}  // namespace lk
