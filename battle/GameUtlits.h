#pragma once

namespace lk {

// What the battle results keep across scenes. For now only the rewards waiting for the menu,
// filled through CashAndExp::AddCashAndEXP and emptied when the menu applies them; the results
// add the list of won levels (kept in the preference store) to this class.
class GameUtlits {
  public:
    static inline int EXPGained = 0;
    static inline int CashGained = 0;

    // Every static back to what a fresh start of the program gives.
    static void ResetStatics();
};

}  // namespace lk
