#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace lk {

// Lays out the list a dropdown on the same object opens: in columns of at most rowsPerColumn
// options, above the control instead of in one column below it (a card's level list holds up
// to fifty levels, far more than a screen is high), in a readable size and the menu's colours.
// An option's picture moves from behind its text to an icon on its left.
class DropdownColumns : public Behaviour<DropdownColumns> {
  public:
    int rowsPerColumn = 10;
    float columnWidth = 120.0f;
    int fontSize = 28;
    float offsetX = 0.0f;  // of the list's middle from the control's, in canvas units
    Color listColor{0.12f, 0.18f, 0.24f, 0.98f};
    Color iconColor{1.0f, 1.0f, 1.0f, 1.0f};

    void LateUpdate() override;
    // Lays out the open list now (LateUpdate does it every frame).
    void Arrange();
};

}  // namespace lk
