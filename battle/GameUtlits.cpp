#include "battle/GameUtlits.h"

namespace lk {

void GameUtlits::ResetStatics() {
    EXPGained = 0;
    CashGained = 0;
}

}  // namespace lk
