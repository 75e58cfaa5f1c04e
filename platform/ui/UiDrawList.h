#pragma once

#include <optional>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"

namespace lk {

class Graphic;

// Every graphic of the active canvases in drawing order, bottom first: canvases by sort
// order, then each canvas's tree depth first, parents before children, children in sibling
// order (later siblings on top). The front end draws it; the event system hit-tests it from the
// top down.
class UiDrawList {
  public:
    struct Item {
        const Graphic* graphic = nullptr;
        RectTransform::Rect rect;                 // screen pixels
        std::optional<RectTransform::Rect> clip;  // screen pixels, from the masks above it
        CanvasGroup::State group;                 // combined canvas groups above it
        int sortingOrder = 0;
        float alpha() const;  // the colour's alpha times the groups' alpha
    };

    static std::vector<Item> Build();
};

}  // namespace lk
