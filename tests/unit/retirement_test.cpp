// The retirement year model and its searches on their own.
#include <gtest/gtest.h>

#include <cmath>

#include "common/numfmt.h"
#include "retirement/retirement_math.h"
#include "support/expect.h"

namespace pw::retirement {
namespace {

Plan plan(float ratePercent, float inflationPercent) {
    return {storeF(ratePercent / 100.0), storeF(inflationPercent / 100.0)};
}

TEST(YearModel, TakesPrincipalOnlyWhenTheInterestDoesNotCoverTheIncome) {
    // The schedule's plan: 400000 at 6 % with 5 % inflation, the base-year
    // withdrawal its search finds.
    YearTables t;
    const float last = t.run(400000, 20385.74f, plan(6, 5), 22);
    // Year 1 takes principal: there is no interest of a year before.
    EXPECT_EQ(numberForm(t.P[1]), " 8645.094");
    EXPECT_EQ(numberForm(t.B[1]), " 403095.6");
    EXPECT_EQ(numberForm(t.E[1]), " 23481.29");
    // Years 2 and 3: the interest covers the income, compounded twice a year.
    EXPECT_EQ(t.P[2], 0);
    EXPECT_EQ(t.P[3], 0);
    EXPECT_EQ(numberForm(t.B[2]), " 404935.5");
    EXPECT_GT(t.P[4], 0);
    // The income grows with inflation from the base year.
    EXPECT_EQ(numberForm(t.I[1]), " 20385.74");
    EXPECT_EQ(numberForm(t.I[2]), " 21405.03");
    // The last year ends just below zero, with no interest below 0.
    EXPECT_EQ(last, t.B[22]);
    EXPECT_GT(last, kLackOfFunds);
    EXPECT_LT(last, -900);
    EXPECT_EQ(t.E[22], 0);
}

TEST(YearModel, ARateOf200PercentDividesByZero) {
    YearTables t;
    EXPECT_APP_ERROR(err::DivisionByZero, t.run(100000, 5000, plan(200, 0), 1));
}

TEST(PlanYears, WholeYearsTheTablesHold) {
    const std::pair<float, int> cases[] = {{1, 1}, {20, 20}, {20.5f, 20}, {100, 100}, {100.9f, 100}};
    for (auto [typed, years] : cases) EXPECT_EQ(planYears(typed), years) << typed;
    for (float typed : {0.0f, 0.5f, 101.0f, 1e30f}) EXPECT_FALSE(planYears(typed)) << typed;
}

TEST(RetirementSearch, WorkedFigures) {
    long ticks = 0;
    const auto lump = lumpSumSearch(20000, plan(7, 5), 20, [&] { ++ticks; });
    ASSERT_TRUE(lump.found);
    EXPECT_GE(lump.value, 330000);
    EXPECT_LT(lump.value, 330100);
    EXPECT_EQ(ticks, lump.iterations);
    EXPECT_NE(lump.value, lump.met);  // one step past the one that met it
    YearTables t;
    EXPECT_LE(std::fabs(t.run(storeF(lump.met), 20000, plan(7, 5), 20)), kTolerance);

    ticks = 0;
    const auto w = withdrawalSearch(300000, plan(8.5f, 6), 20, [&] { ++ticks; });
    ASSERT_TRUE(w.found);
    EXPECT_GE(w.value, 18900);
    EXPECT_LT(w.value, 19000);
    EXPECT_EQ(ticks, w.iterations);

    const auto w22 = withdrawalSearch(400000, plan(6, 5), 22, [] {});
    ASSERT_TRUE(w22.found);
    EXPECT_EQ(numberForm(w22.value), " 20385.74");

    ticks = 0;
    EXPECT_EQ(yearsUntilDepleted(420000, 35000, plan(7.5f, 4), [&] { ++ticks; }), 16);
    EXPECT_EQ(ticks, 16);
}

// The withdrawal is walked as a 32-bit variable: every step is stored as a
// float, so the search must land where a walk of float steps lands, step
// for step. A walk in 64 bits ends elsewhere (or after other steps).
TEST(RetirementSearch, TheWithdrawalWalksInFloatSteps) {
    struct Case {
        float L, rate, inflation;
        int years;
    };
    const Case cases[] = {{300000, 8.5f, 6, 20}, {400000, 6, 5, 22}, {1000000, 10, 0, 40},
                          {50000, 3, 7, 10},     {123456.78f, 7.25f, 3.5f, 33}, {1e12f, 7, 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.L);
        const Plan p = plan(c.rate, c.inflation);
        YearTables t;
        float W = storeF(c.L / 2.0);
        double s = storeD(4.0 * W), previous = 100000000.0;
        long iterations = 0, same = 0;
        bool found = false;
        for (;;) {
            ++iterations;
            const double e = std::fabs(static_cast<double>(t.run(c.L, W, p, c.years)));
            if (e > previous) s = -s / 2;
            same = e == previous ? same + 1 : 0;
            previous = e;
            W = storeF(W + s);
            if (e <= kTolerance) found = true;
            if (found || same >= kStallLimit) break;
        }
        const auto w = withdrawalSearch(c.L, p, c.years, [] {});
        EXPECT_EQ(w.found, found);
        EXPECT_EQ(w.value, W);
        EXPECT_EQ(w.iterations, iterations);
    }
}

TEST(RetirementSearch, NoWithdrawalNeedsNoLumpSum) {
    const auto lump = lumpSumSearch(0, plan(7, 5), 20, [] {});
    ASSERT_TRUE(lump.found);
    EXPECT_EQ(lump.value, 0);
}

TEST(RetirementSearch, StopsByItselfWhenItCannotMeetTheTolerance) {
    // Balances of this size are kept to steps of far more than 50 dollars.
    const auto lump = lumpSumSearch(1e9f, plan(7, 5), 20, [] {});
    EXPECT_FALSE(lump.found);
    const auto w = withdrawalSearch(1e12f, plan(7, 5), 20, [] {});
    EXPECT_FALSE(w.found);
    EXPECT_GE(w.iterations, kStallLimit);
}

TEST(RetirementSearch, ACountThatPassesTheTablesGivesNothing) {
    long ticks = 0;
    EXPECT_FALSE(yearsUntilDepleted(1000000, 10000, plan(10, 0), [&] { ++ticks; }));
    EXPECT_EQ(ticks, kMostYears);
    EXPECT_EQ(yearsUntilDepleted(1000, 2000, plan(5, 0), [] {}), 1);
}

}  // namespace
}  // namespace pw::retirement
