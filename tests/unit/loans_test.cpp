// Loan formulas and searches on their own, without the screens.
#include <gtest/gtest.h>

#include <cmath>

#include "common/error.h"
#include "common/numfmt.h"
#include "loans/loan_math.h"
#include "support/expect.h"

namespace pw::loans {
namespace {

const Tick kNoTick = [] {};

TEST(LoanFormulas, WorkedFigures) {
    const float i = monthlyRate(10.5f);
    EXPECT_EQ(i, 0.00875f);
    EXPECT_EQ(numberForm(cents(payment({.i = i, .n = 360, .A = 50000}))), " 457.37");
    EXPECT_EQ(numberForm(cents(payment({.i = monthlyRate(9.95f), .n = 360, .A = 120000}))), " 1048.65");
    EXPECT_EQ(numberForm(cents(payment({.i = monthlyRate(11.2f), .n = 240, .A = 90000}))), " 941.25");
    EXPECT_EQ(numberForm(cents(storeF(presentValue({.i = i, .m = 360, .M = 500})))), " 54660.38");
    // 49980.13 stored as a float lies just below it and is 10000 or more,
    // so the cents rounding cuts it to 49980.12.
    EXPECT_EQ(numberForm(monthStep(i, 50000, 457.37f)), " 49980.12");
    EXPECT_EQ(numberForm(cents(storeF(monthsToRepay(i, 50000, 600) / 12.0))), " 12.49");
}

TEST(LoanFormulas, ARateOfZeroOrAnUndefinedLogarithmIsADivisionByZero) {
    EXPECT_EQ(test::errorNumber([] { payment({.i = 0, .n = 360, .A = 50000}); }), err::DivisionByZero);
    EXPECT_EQ(test::errorNumber([] { presentValue({.i = 0, .m = 360, .M = 500}); }), err::DivisionByZero);
    EXPECT_EQ(test::errorNumber([] { monthsToRepay(0, 50000, 600); }), err::DivisionByZero);
    // The payment does not cover the interest: no logarithm.
    EXPECT_EQ(test::errorNumber([] { monthsToRepay(0.00875f, 100000, 600); }), err::DivisionByZero);
    // Beyond the float range.
    EXPECT_EQ(test::errorNumber([] { payment({.i = 2, .n = 12, .A = 3e38f}); }), err::Overflow);
    // (1 + i)^m or (1 + i)^m * i beyond the double range, though the result
    // would come out as 0 or not a number.
    EXPECT_EQ(test::errorNumber([] { presentValue({.i = 5000.0 / 1200, .m = 432, .M = 500}); }), err::Overflow);
    EXPECT_EQ(test::errorNumber([] { presentValue({.i = 6.147, .m = 360, .M = 100}); }), err::Overflow);
    EXPECT_EQ(test::errorNumber([] { presentValue({.i = 5000.0 / 1200, .m = 1000, .M = 500}); }), err::Overflow);
    EXPECT_EQ(test::errorNumber([] { payment({.i = 5000.0f / 1200, .n = 1000, .A = 500}); }), err::Overflow);
}

TEST(RateSearch, FindsTheRateOneStepPastTheOneThatMetTheTolerance) {
    struct Case {
        double target, pay, months;
        const char* percent;
    };
    const Case cases[] = {
        {50000, 600, 360, " 14.19"},
        {50000, 100, 360, "-2.07"},                      // the payments fall short of the amount
        {0.975 * 120000, 1048.65f, 360, " 10.25"},      // points
        {50000, 457.37f, 360, " 10.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        long ticks = 0;
        const auto r = rateSearch(c.target, c.pay, c.months, [&] { ++ticks; });
        ASSERT_TRUE(r.found);
        EXPECT_EQ(numberForm(ratePercent(r.value)), c.percent);
        EXPECT_LE(std::fabs(c.target - presentValue({.i = r.met, .m = c.months, .M = c.pay})), kTolerance);
        EXPECT_NE(r.value, r.met);
        EXPECT_EQ(ticks, r.iterations);
        EXPECT_LT(r.iterations, kStallLimit / 5);  // far from the bound
    }
}

TEST(RateSearch, APaymentOfZeroGivesUpAtTheBound) {
    const auto r = rateSearch(50000, 0, 360, kNoTick);
    EXPECT_FALSE(r.found);
    // The first distance differs from the starting one, then each repeats.
    EXPECT_EQ(r.iterations, kStallLimit + 1);
    // A target within the tolerance is met at once, payment or not.
    EXPECT_TRUE(rateSearch(0.004, 0, 360, kNoTick).found);
}

TEST(RateSearch, GivesUpAtTheEvaluationBound) {
    // Twelve payments of 1e7 worth only 1000: a rate of about 1e4 a month,
    // ten million steps of 0.001 away.
    long ticks = 0;
    const auto r = rateSearch(1000, 1e7, 12, [&] { ++ticks; });
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.iterations, kEvaluationLimit);
    EXPECT_EQ(ticks, kEvaluationLimit + 1);
    // A rate of 50 a month is still found.
    const auto near = rateSearch(1000, 50000, 12, kNoTick);
    EXPECT_TRUE(near.found);
    EXPECT_GT(near.iterations, kEvaluationLimit / 3);
}

TEST(RateSearch, ATargetBeyondThePrecisionOfTheDistanceGivesUp) {
    // Distances of 1e15 dollars are kept to about 0.1: the tolerance can never
    // be met, the step shrinks below the rate's last digit and stays there.
    const auto r = rateSearch(1e15, 1.2e13, 360, kNoTick);
    EXPECT_FALSE(r.found);
}

TEST(PaymentSearch, FindsTheTemporaryPayment) {
    const float i = monthlyRate(10.5f);
    const float M = cents(payment({.i = i, .n = 360, .A = 75000}));
    EXPECT_EQ(numberForm(M), " 686.05");
    float B = 75000;
    for (int k = 0; k < 120; ++k) B = monthStep(i, B, M);
    const float Tb = storeF(presentValue({.i = i, .m = 240 - 120 - 24, .M = M}));
    long shown = 0;
    const auto r = paymentSearch(B, i, 24, Tb, [&] { ++shown; });
    ASSERT_TRUE(r.found);
    EXPECT_EQ(numberForm(cents(storeF(r.value))), " 1514.96");
    EXPECT_EQ(shown, r.iterations);
    EXPECT_LT(r.iterations, kStallLimit / 5);
    // No months of increased payments: the payment never enters the distance.
    const auto none = paymentSearch(B, i, 0, Tb, kNoTick);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.iterations, kStallLimit + 1);
}

// The payment walk as it was before it stepped over its runs: every value
// weighed, no bound but `most` evaluations.
SearchResult walkedPayment(double Bk, float i, float d, double Tb, long most) {
    auto distance = [&](double P) {
        double B = Bk;
        for (float k = 1; k <= d; k = nextMonth(k)) B = storeD((1.0 + i) * B - P);
        return storeD(std::fabs(Tb - B));
    };
    double x = 10, s = 20, previous = 100000000.0;
    long iterations = 0, same = 0;
    while (iterations < most) {
        ++iterations;
        const double D = distance(x);
        if (D > previous) s = -s / 2;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = x;
        x = storeD(x + s);
        if (D <= kTolerance) return {true, x, tried, iterations};
        if (same >= kStallLimit) return {false, x, tried, iterations};
    }
    return {false, 0, 0, iterations};
}

TEST(PaymentSearch, SteppingOverARunGivesTheWalksVeryPayment) {
    // Method S, option 2, as the loan screen sets it up: the regular payment,
    // k months of it, then d months of the payment sought.
    int compared = 0, stepped = 0;
    for (float percent : {0.5f, 5.0f, 10.5f, 18.0f, 36.0f})
        for (float A : {1000.0f, 75000.0f, 1e6f, 5e6f})
            for (float k : {0.0f, 12.0f, 120.0f})
                for (float d : {1.0f, 7.0f, 24.0f, 60.0f})
                    for (float extra : {1.0f, 60.0f, 240.0f}) {
                        const float i = monthlyRate(percent);
                        const float M = cents(payment({.i = i, .n = 360, .A = A}));
                        float B = A;
                        for (float t = 1; t <= k; t = nextMonth(t)) B = monthStep(i, B, M);
                        const float Tb = storeF(presentValue({.i = i, .m = extra, .M = M}));
                        SCOPED_TRACE(testing::Message() << percent << " % " << A << " k " << k << " d " << d
                                                        << " then " << extra);
                        const SearchResult old = walkedPayment(B, i, d, Tb, 50000000);
                        long ticks = 0;
                        const SearchResult now = paymentSearch(B, i, d, Tb, [&] { ++ticks; });
                        ASSERT_TRUE(old.found);
                        ASSERT_TRUE(now.found);
                        EXPECT_EQ(now.value, old.value);
                        EXPECT_EQ(now.met, old.met);
                        EXPECT_EQ(ticks, now.iterations);
                        EXPECT_LT(now.iterations, 400);
                        ++compared;
                        stepped += now.iterations < old.iterations;
                    }
    EXPECT_EQ(compared, 720);
    EXPECT_GT(stepped, 400);
}

TEST(PaymentSearch, AnswersOrGivesUpQuicklyWhateverTheAmount) {
    // 10.5 %, 30 years, 120 regular payments, 24 increased, 20 years in all.
    for (float A : {1e8f, 1e9f, 1e10f, 1e15f, 1e20f, 1e30f}) {
        SCOPED_TRACE(A);
        const float i = monthlyRate(10.5f);
        const float M = cents(payment({.i = i, .n = 360, .A = A}));
        float B = A;
        for (int t = 0; t < 120; ++t) B = monthStep(i, B, M);
        const float Tb = storeF(presentValue({.i = i, .m = 96, .M = M}));
        const SearchResult r = paymentSearch(B, i, 24, Tb, kNoTick);
        EXPECT_LE(r.iterations, kEvaluationLimit);
        if (A <= 1e8f) {
            const SearchResult old = walkedPayment(B, i, 24, Tb, 50000000);
            ASSERT_TRUE(old.found);
            EXPECT_EQ(r.found, old.found);
            EXPECT_EQ(r.value, old.value);
        }
    }
}

TEST(PaymentSearch, MoreMonthsThanA32BitCountReachesAreAnOverflow) {
    // The month counter stops at 2^24, short of 17000000.
    long polls = 0;
    EXPECT_APP_ERROR(err::Overflow, paymentSearch(60000, 1e-6f, 17000000, 0, kNoTick, [&] { ++polls; }));
    // The loop polls on its way there, often enough that Esc (a poll that
    // jumps out) ends it within a hundredth of the way.
    EXPECT_GE(polls, 100);
    struct Esc {};
    EXPECT_THROW(paymentSearch(60000, 1e-6f, 17000000, 0, kNoTick, [] { throw Esc{}; }), Esc);
}

TEST(CountMonths, UntilTheBalanceIsPaid) {
    const float i = monthlyRate(10.5f);
    long ticks = 0;
    const auto months = countMonths(i, 31500, 540, [&] { ++ticks; });
    ASSERT_TRUE(months);
    EXPECT_EQ(*months, 82);
    EXPECT_EQ(ticks, 82);
    // A payment below the balance's last digit never moves it.
    EXPECT_FALSE(countMonths(1e-9f, 1e9f, 2, kNoTick));
    // Over 2^24 months, past what the 32-bit count can tell apart.
    EXPECT_APP_ERROR(err::Overflow, countMonths(0, 6e7f, 2.5f, kNoTick));  // 22549747 months
}

TEST(NextMonth, StopsWhereA32BitCountStopsAdvancing) {
    EXPECT_EQ(nextMonth(1), 2);
    EXPECT_EQ(nextMonth(16777215), 16777216);
    EXPECT_THROW(nextMonth(16777216), AppError);
}

TEST(SchedulePayment, RegularAndLastPayment) {
    const float i = monthlyRate(10.5f);
    const Payment first = schedulePayment(i, 50000, 457.37f);
    EXPECT_FALSE(first.last);
    EXPECT_EQ(printUsing("######.## ######.## #######.##", {double(first.interest), double(first.principal),
                                                             double(first.balance)}),
              "   437.50     19.87   49980.12");
    // The last payment is the balance with its month's interest.
    const Payment last = schedulePayment(i, 200, 457.37f);
    EXPECT_TRUE(last.last);
    EXPECT_EQ(last.balance, 0);
    EXPECT_EQ(numberForm(last.principal), " 200");
    EXPECT_EQ(numberForm(last.interest), " 1.75");
}

}  // namespace
}  // namespace pw::loans
