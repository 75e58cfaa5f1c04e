#pragma once

#include "platform/core/Behaviour.h"

namespace lk {

// The menu's keeper of cash, experience and the player level. Battles never touch the menu's
// copy: they add their winnings to the pending totals here, and the menu applies them on its
// next start. The menu's display and levelling come with the menu scene.
class CashAndExp : public Behaviour<CashAndExp> {
  public:
    // reset empties the pending totals; otherwise cash and exp are added to them.
    static void AddCashAndEXP(bool reset, int cash, int exp);
};

}  // namespace lk
