#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/LayoutGroup.h"

namespace lk {

// Children in a grid of equal cells, row by row from the upper left. The constraint fixes the
// number of columns (or rows) to constraintCount; Flexible fits as many columns as the width
// takes.
class GridLayoutGroup : public Behaviour<GridLayoutGroup, LayoutGroup> {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::FixedColumnCount;
    int constraintCount = 2;

    int columnCount(int children) const;
    void Layout() override;
};

}  // namespace lk
