// Annuity formulas on their own, without the screens.
#include <gtest/gtest.h>

#include <cmath>

#include "annuities/annuity_math.h"
#include "common/numfmt.h"
#include "common/search.h"
#include "support/expect.h"

namespace pw::annuities {
namespace {

TEST(AnnuityFormulas, WorkedFigures) {
    const float i825 = finance::monthlyRate(8.25f);
    EXPECT_EQ(numberForm(amountToPlace(finance::monthlyRate(8.5f), 120, 2000)), " 161308.9");
    EXPECT_EQ(amountToPlace(finance::monthlyRate(8.5f), 120, 2000), 161308.94f);  // cut to the cent
    EXPECT_EQ(numberForm(monthlyIncome(i825, 120, 30000)), " 367.96");
    EXPECT_EQ(numberForm(lifeYears(lifeMonths(finance::monthlyRate(8), 25000, 200))), " 22.47");
    EXPECT_EQ(numberForm(monthlyInterest(25000, finance::monthlyRate(8))), " 166.6667");
    // The first month of the payout of 30000 at 8.25 %: 29838.29 kept in
    // 32 bits lies just below it and is cut to the cent.
    const Month m = payoutMonth(i825, 30000, 367.96f);
    EXPECT_EQ(numberForm(m.balance), " 29838.28");
    EXPECT_EQ(numberForm(m.interest), " 206.25");
}

TEST(AnnuityFormulas, ARateOfZeroOrAnIncomeEqualToTheInterestDividesByZero) {
    // 12800 at 9.375 % earns exactly 100 a month.
    EXPECT_EQ(monthlyInterest(12800, finance::monthlyRate(9.375f)), 100.0f);
    EXPECT_APP_ERROR(err::DivisionByZero, lifeMonths(finance::monthlyRate(9.375f), 12800, 100));
    // 24000 at 6 % earns 120 a month once it is kept in 32 bits.
    EXPECT_EQ(monthlyInterest(24000, finance::monthlyRate(6)), 120.0f);
    EXPECT_APP_ERROR(err::DivisionByZero, lifeMonths(finance::monthlyRate(6), 24000, 120));
    EXPECT_APP_ERROR(err::DivisionByZero, amountToPlace(0, 120, 2000));
    EXPECT_APP_ERROR(err::DivisionByZero, monthlyIncome(0, 120, 30000));
    EXPECT_APP_ERROR(err::DivisionByZero, lifeMonths(0, 25000, 200));
}

TEST(RequiredRate, IsTheLoanSearchWithTheAmountPlacedAsItsTarget) {
    const auto r = requiredRate(42000, 500, 120, [] {});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(numberForm(ratePercent(r.value)), " 7.57");
    EXPECT_LE(std::fabs(42000 - finance::presentValue({.i = r.met, .m = 120, .M = 500})), finance::kTolerance);
    // No months: worth nothing at every rate, so the search gives up.
    EXPECT_FALSE(requiredRate(42000, 500, 0, [] {}).found);
}

}  // namespace
}  // namespace pw::annuities
