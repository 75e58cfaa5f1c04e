#include "meta/CashAndExp.h"

#include "battle/GameUtlits.h"

namespace lk {

void CashAndExp::AddCashAndEXP(bool reset, int cash, int exp) {
    if (reset) {
        GameUtlits::CashGained = 0;
        GameUtlits::EXPGained = 0;
        return;
    }
    GameUtlits::CashGained += cash;
    GameUtlits::EXPGained += exp;
}

}  // namespace lk
