/*
 * Lays children out in equal cells, filling each row before the next. Layout gets the column
 * count, derives the rows, aligns the whole block and then places each child by its index.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace lk {

int GridLayoutGroup::columnCount(int children) const {
    // At least 1, since it is used as a divisor below.
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Division rounded up: 7 children in 3 rows need 3 columns.
            return std::max(1, (children + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0.0f) return 1;
    // The last column needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((innerSize().x + spacing.x) / step)));
}

void GridLayoutGroup::Layout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    // Columns that would stay empty are dropped, so alignment works on the width really used.
    const int columns = std::min(columnCount(n), n);
    const int rows = (n + columns - 1) / columns;
    const Vector2 used{columns * cellSize.x + (columns - 1) * spacing.x,
                       rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 start = AlignedStart(used);
    for (int i = 0; i < n; ++i) {
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        Place(
            *children[static_cast<std::size_t>(i)],
            {start.x + column * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)},
            cellSize);
    }
}

}  // namespace lk
