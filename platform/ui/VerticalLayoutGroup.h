#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace lk {

// Children one under the other, top to bottom.
class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void Layout() override { LayoutAlong(false); }
};

}  // namespace lk
