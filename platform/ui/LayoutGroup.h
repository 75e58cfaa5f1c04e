#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace lk {

// Places the active children of its object; done when it starts and after every LateUpdate,
// so changes made during a frame are laid out before it is drawn (Layout() does it at once).
// Children are anchored to the group's upper left corner.
class LayoutGroup : public AbstractBehaviour<LayoutGroup> {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Layout() = 0;

    void Start() override { Layout(); }
    void LateUpdate() override { Layout(); }

  protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's own size, in its local units.
    Vector2 ownSize() const;
    // Room left inside the padding.
    Vector2 innerSize() const;
    // Offset of a block of `used` size inside the padded area, by childAlignment.
    Vector2 AlignedStart(Vector2 used) const;
    // Puts a child at an offset from the group's upper left corner (y grows downwards).
    static void Place(RectTransform& child, Vector2 offsetFromTopLeft, Vector2 size);
};

}  // namespace lk
