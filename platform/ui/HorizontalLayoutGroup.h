#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace lk {

// Children side by side, left to right.
class HorizontalLayoutGroup
    : public Behaviour<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void Layout() override { LayoutAlong(true); }
};

}  // namespace lk
