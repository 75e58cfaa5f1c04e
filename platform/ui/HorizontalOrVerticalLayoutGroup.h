#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/LayoutGroup.h"

namespace lk {

// Children in one row or one column, in sibling order, spacing apart. A child keeps its own
// size unless the group controls it on that axis: along the row the children then share the
// room equally, across it they fill it.
class HorizontalOrVerticalLayoutGroup
    : public AbstractBehaviour<HorizontalOrVerticalLayoutGroup, LayoutGroup> {
  public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

  protected:
    void LayoutAlong(bool horizontal);
};

}  // namespace lk
