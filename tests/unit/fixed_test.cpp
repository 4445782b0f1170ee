// Fixed-investment formulas on their own, without the screens.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numfmt.h"
#include "fixed/fixed_math.h"
#include "common/error.h"
#include "support/expect.h"

namespace pw::fixed {
namespace {

TEST(FixedFormulas, WorkedFigures) {
    EXPECT_EQ(numberForm(cents(valueAtMaturity(10000, 0.0735f, 360, 5))), " 14440.65");
    EXPECT_EQ(numberForm(cents(initialInvestment(20000, 0.0875f, 2, 12))), " 7156.72");
    EXPECT_EQ(numberForm(cents(yearsToGoal(30000, 15000, 0.0985f, 12))), " 7.07");
    EXPECT_EQ(numberForm(cents(rateRequired(60000, 24000, 4, 12))), " 7.71");
    // Before the cents rounding: 14440.656 is cut, 7156.7241 and 7.0658 round.
    EXPECT_NEAR(valueAtMaturity(10000, 0.0735f, 360, 5), 14440.656, 0.001);
    EXPECT_NEAR(initialInvestment(20000, 0.0875f, 2, 12), 7156.7241, 0.0005);
    EXPECT_NEAR(yearsToGoal(30000, 15000, 0.0985f, 12), 7.0659, 0.00005);
}

TEST(FixedFormulas, GrowthScheduleCompoundsTheRoundedBalance) {
    const char* expected[] = {" 28062.5", " 31500.15", " 35358.91", " 39690.37", " 44552.44", " 50010.11"};
    float B = 25000;
    for (const char* e : expected) {
        B = yearEnd(B, 0.1225f, 1);
        EXPECT_EQ(numberForm(B), e);
    }
    EXPECT_EQ(numberForm(cents(valueAtMaturity(25000, 0.1225f, 1, 6))), " 50010.14");
}

TEST(FixedFormulas, TaxAlternatives) {
    EXPECT_EQ(numberForm(thousandths(fullyTaxed({.P = 10000, .r = 0.09f, .n = 360, .Y = 5}, 0.28f))), " 13881.7");
    EXPECT_EQ(numberForm(thousandths(taxDeferred({.P = 10000, .r = 0.0825f, .n = 4, .Y = 5}, 0.28f))), " 13630.7");
    EXPECT_EQ(numberForm(thousandths(taxFree({.P = 10000, .r = 0.065f, .n = 2, .Y = 5}))), " 13768.94");
    EXPECT_EQ(numberForm(thousandths(1234.5678f)), " 1234.567");
    // With no tax, taxed every year or once at the end shows the same...
    EXPECT_EQ(numberForm(thousandths(fullyTaxed({.P = 10000, .r = 0.1f, .n = 1, .Y = 5}, 0))), " 16105.1");
    EXPECT_EQ(numberForm(thousandths(taxDeferred({.P = 10000, .r = 0.1f, .n = 1, .Y = 5}, 0))), " 16105.1");
    // ...up to the last digit: the growth of one year is a 32-bit value
    // before its fifth power is taken.
    EXPECT_EQ(numberForm(thousandths(fullyTaxed({.P = 10000, .r = 0.09f, .n = 4, .Y = 5}, 0))), " 15605.1");
    EXPECT_EQ(numberForm(thousandths(taxDeferred({.P = 10000, .r = 0.09f, .n = 4, .Y = 5}, 0))), " 15605.09");
}

TEST(FixedFormulas, UndefinedInputsRaiseTheDivisionByZeroError) {
    using test::errorNumber;
    EXPECT_EQ(errorNumber([] { yearsToGoal(30000, 0, 0.0985f, 12); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { yearsToGoal(0, 15000, 0.0985f, 12); }), err::DivisionByZero);  // no logarithm
    EXPECT_EQ(errorNumber([] { yearsToGoal(30000, 15000, 0, 12); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { rateRequired(60000, 0, 4, 12); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { rateRequired(60000, 24000, 4, 0); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { rateRequired(24000, 24000, 4, 0); }), err::DivisionByZero);
    // A power beyond the double range, though the quotient would be 0.
    EXPECT_EQ(errorNumber([] { initialInvestment(20000, 900, 1, 400); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { valueAtMaturity(10000, 900, 1, 400); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { valueAtMaturity(1e30f, 9, 1, 30); }), err::Overflow);  // beyond the float range
    EXPECT_EQ(errorNumber([] { fullyTaxed({.P = 10000, .r = 900, .n = 1, .Y = 400}, 0.28f); }), err::Overflow);
    // A goal below the investment is a negative answer, not an error.
    EXPECT_LT(yearsToGoal(10000, 15000, 0.0985f, 12), 0);
    EXPECT_EQ(cents(initialInvestment(0, 0.0875f, 2, 12)), 0);
}

}  // namespace
}  // namespace pw::fixed
