#include "meta/CashAndExp.h"

#include <gtest/gtest.h>

#include "battle/GameUtlits.h"

namespace lk {
namespace {

TEST(CashAndExpPending, WinningsAddUpUntilReset) {
    GameUtlits::ResetStatics();
    CashAndExp::AddCashAndEXP(false, 260, 1040);
    CashAndExp::AddCashAndEXP(false, 130, 520);  // a doubled reward comes on top
    EXPECT_EQ(GameUtlits::CashGained, 390);
    EXPECT_EQ(GameUtlits::EXPGained, 1560);

    CashAndExp::AddCashAndEXP(true, 999, 999);  // reset ignores the amounts
    EXPECT_EQ(GameUtlits::CashGained, 0);
    EXPECT_EQ(GameUtlits::EXPGained, 0);
}

}  // namespace
}  // namespace lk
