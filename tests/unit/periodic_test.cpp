// The periodic plan's formulas on their own: the worked figures, and the
// plan factor, years, rate search and schedule walk of every one of the 30
// deposit and compounding pairs against a plan summed deposit by deposit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/numfmt.h"
#include "common/search.h"
#include "periodic/plan_math.h"
#include "common/error.h"
#include "support/expect.h"

namespace pw::periodic {
namespace {

const Tick kNoTick = [] {};

TEST(PlanFormulas, WorkedFigures) {
    EXPECT_EQ(numberForm(planValue(makePlan(12, 360, 7, 9.5f), 200)), " 23954.2");
    EXPECT_EQ(numberForm(requiredDeposit(makePlan(52, 4, 8, 7.75f), 20000)), " 34.79");
    EXPECT_EQ(numberForm(yearsToGoal(makePlan(2, 12, 0, 8.5f), 35000, 1000)), " 10.59");
    EXPECT_EQ(numberForm(planValue(makePlan(1, 12, 20, 7.81f), 2000)), " 99988.69");
}

TEST(PlanFormulas, TheRateSearchOfTheWorkedExample) {
    long ticks = 0;
    const Plan p = makePlan(4, 2, 12, 0);
    const RateResult r = rateSearch(4, 2, p.N, 75000, 1000, [&] { ++ticks; });
    ASSERT_TRUE(r.found);
    EXPECT_EQ(numberForm(r.percent), " 6.95");
    EXPECT_EQ(r.evaluations, 83);
    EXPECT_EQ(ticks, 83);
    EXPECT_NEAR(2 * r.i * 100, 6.9488, 0.00005);  // one step past the rate that met the goal
}

TEST(PlanFormulas, ScheduleWalk) {
    struct Case {
        float d, c, A, Y, percent;
        std::vector<std::string> lines;  // year value interest, the first ones
        size_t count;
    };
    const std::vector<Case> cases = {
        {1, 12, 2000, 20, 7.81f, {"1 2161.91 161.91", "2 4498.85 336.94", "3 7024.98 526.13"}, 20},
        // A half year at the end has a line; its interest takes off only the
        // two deposits made in it: 1182.76 - 917.1578 - 200.
        {4, 12, 100, 2.5f, 12, {"1 431.23 31.23", "2 917.16 85.93", "3 1182.76 65.60"}, 3},
        // N = 2.5 deposits is not whole: no line for the half year.
        {1, 12, 100, 2.5f, 12, {"1 112.68 12.68", "2 239.66 26.98"}, 2},
        // 13 deposits a quarter: W = 13 + 0.025 * 14 / 2 = 13.175.
        {52, 4, 10, 1, 10, {"1 547.09 27.09"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        std::vector<std::string> got;
        walkPlan(makePlan(c.d, c.c, c.Y, c.percent), c.A,
                 [&](const YearLine& l) {
                     got.push_back(plainNumber(l.year) + " " + plainNumber(l.value) + " " +
                                   printUsing("######.##", {double(l.interest)}).substr(
                                       printUsing("######.##", {double(l.interest)}).find_first_not_of(' ')));
                 },
                 kNoTick);
        ASSERT_EQ(got.size(), c.count);
        for (size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(got[k], c.lines[k]);
    }
}

// --------------------------------------- all 30 pairs, summed one by one

constexpr float kDeposits[] = {1, 2, 4, 12, 26, 52};
constexpr float kCompounding[] = {1, 2, 4, 12, 360};

// The plan's value at maturity summed deposit by deposit, in long double.
// Deposits as rare as the compounding or rarer (d <= c): each deposit grows
// by (1 + i)^(c/d) for every deposit period from its own to the end. More
// frequent deposits (d > c), k = d/c of them in each compounding period: a
// deposit made q/k of the way through its period earns simple interest on
// the rest of that period, then compounds for the periods after it. Where
// k is not whole the deposits do not fall evenly into the periods; there
// the period's deposits are taken as k + i (k + 1) / 2 and compounded one
// period at a time.
long double summedPlan(float d, float c, int years, long double percent, long double A) {
    const long double i = percent / (100.0L * c);
    long double total = 0;
    if (d <= c) {
        const long long deposits = static_cast<long long>(years) * static_cast<long long>(d);
        for (long long j = 0; j < deposits; ++j) total += A * std::pow(1 + i, (c / d) * (deposits - j));
        return total;
    }
    const long long periods = static_cast<long long>(years) * static_cast<long long>(c);
    const long double k = static_cast<long double>(d) / c;
    const bool whole = k == std::floor(k);
    for (long long p = 0; p < periods; ++p) {
        long double atPeriodEnd = 0;
        if (whole) {
            for (int q = 0; q < static_cast<int>(k); ++q) atPeriodEnd += A * (1 + i * (k - q) / k);
        } else {
            atPeriodEnd = A * (k + i * (k + 1) / 2);
        }
        total += atPeriodEnd * std::pow(1 + i, static_cast<long double>(periods - 1 - p));
    }
    return total;
}

TEST(PlanPairs, FactorYearsRateAndWalkAgreeWithThePlanSummedDepositByDeposit) {
    constexpr int kYears = 10;
    constexpr float kPercent = 7.5f, kA = 100;
    int pairs = 0;
    for (float d : kDeposits) {
        for (float c : kCompounding) {
            ++pairs;
            SCOPED_TRACE(std::to_string(int(d)) + " deposits, " + std::to_string(int(c)) + " periods");
            const long double expected = summedPlan(d, c, kYears, kPercent, kA);
            const Plan p = makePlan(d, c, kYears, kPercent);
            const float value = planValue(p, kA);
            // The cents rounding may add up to 0.005 of its own.
            EXPECT_NEAR(value, static_cast<double>(expected), 0.006 + static_cast<double>(expected) * 2e-6);
            // A plan a tenth larger is a swapped case: each answer must tell.
            EXPECT_GT(std::fabs(value - expected * 1.001L), 0.5L);

            EXPECT_NEAR(requiredDeposit(p, static_cast<float>(expected)), kA, 0.011);

            const float years = yearsToGoal(p, static_cast<float>(expected), kA);
            EXPECT_NEAR(years, kYears, 0.011);
            // Half the goal takes a good deal more than half the years.
            const float half = yearsToGoal(p, static_cast<float>(expected / 2), kA);
            EXPECT_GT(half, kYears / 2.0);
            EXPECT_LT(half, kYears);

            const RateResult r = rateSearch(d, c, p.N, static_cast<double>(expected), kA, kNoTick);
            ASSERT_TRUE(r.found);
            EXPECT_NEAR(r.percent, kPercent, 0.011);
            EXPECT_LT(r.evaluations, kStallLimit);

            // The walk closes ten years; the last is the plan's value, and
            // the deposits and the interest of the years add up to it.
            std::vector<YearLine> lines;
            walkPlan(p, kA, [&](const YearLine& l) { lines.push_back(l); }, kNoTick);
            ASSERT_EQ(lines.size(), 10u);
            EXPECT_NEAR(lines.back().value, static_cast<double>(expected), static_cast<double>(expected) * 5e-6);
            double interest = 0;
            for (const auto& l : lines) interest += l.interest;
            EXPECT_NEAR(interest + kA * d * kYears, lines.back().value, 0.05 + kA * d * kYears * 1e-6);
            EXPECT_EQ(lines[0].year, 1);
            EXPECT_EQ(lines[9].year, 10);
        }
    }
    EXPECT_EQ(pairs, 30);
}

TEST(PlanPairs, DepositsAsOftenAsTheCompoundingAreAnAnnuityDue) {
    // One deposit of 1 a year at 10 % for 2 years: 1.1 + 1.21.
    EXPECT_NEAR(planFactor(makePlan(1, 1, 2, 10)), 2.31, 1e-6);
    EXPECT_NEAR(planFactor(makePlan(12, 12, 1, 12)), 12.8093, 1e-4);
    // Two deposits a period earn half a period of simple interest on average
    // between them: W = 2 + i 3 / 2.
    EXPECT_NEAR(planFactor(makePlan(2, 1, 1, 10)), 2.15, 1e-6);
}

// ---------------------------------------------------- open points made safe

TEST(PlanSafety, RateOfZeroNoDepositAndOverflowsRaiseTheirErrors) {
    using test::errorNumber;
    EXPECT_EQ(errorNumber([] { planValue(makePlan(12, 360, 7, 0), 200); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { planValue(makePlan(52, 4, 7, 0), 200); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { requiredDeposit(makePlan(12, 12, 7, 0), 200); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { yearsToGoal(makePlan(2, 12, 0, 8.5f), 35000, 0); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { yearsToGoal(makePlan(52, 12, 0, 8.5f), 35000, 0); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { yearsToGoal(makePlan(2, 12, 0, 0), 35000, 1000); }), err::DivisionByZero);
    EXPECT_EQ(errorNumber([] { yearsToGoal(makePlan(26, 1, 0, 0), 35000, 1000); }), err::DivisionByZero);
    // Powers beyond the double range, though a quotient of them might be 0.
    EXPECT_EQ(errorNumber([] { requiredDeposit(makePlan(1, 360, 90, 90000), 100); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { planValue(makePlan(52, 1, 900, 90000), 100); }), err::Overflow);
    EXPECT_EQ(errorNumber([] {
                  walkPlan(makePlan(1, 360, 90, 90000), 100, [](const YearLine&) {}, kNoTick);
              }),
              err::Overflow);
    // A goal of 0 is a deposit of 0, and no years at all.
    EXPECT_EQ(requiredDeposit(makePlan(12, 12, 7, 5), 0), 0);
    EXPECT_EQ(yearsToGoal(makePlan(12, 12, 0, 5), 0, 100), 0);
}

TEST(PlanSafety, ARateSearchThatCanNeverMeetItsGoalGivesUp) {
    struct Case {
        const char* name;
        float d, c, N;
        double G, A;
    };
    const Case cases[] = {
        {"no deposit", 4, 2, 24, 75000, 0},
        {"no deposit, per deposit", 2, 4, 24, 75000, 0},
        // Four deposits a period are worth at least 1.5 deposits at any rate
        // above -100 % a period, and below it a part period has no value.
        {"a goal of 0, a part period", 4, 2, 24.2f, 0, 1000},
        {"a goal beyond the precision of the distance", 12, 12, 144, 1e17, 1e14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long ticks = 0;
        const RateResult r = rateSearch(c.d, c.c, c.N, c.G, c.A, [&] { ++ticks; });
        EXPECT_FALSE(r.found);
        EXPECT_GE(ticks, r.evaluations);
        EXPECT_LE(r.evaluations, 10 * kStallLimit);
    }
}

TEST(PlanSafety, ASearchThatPassesMinus100PercentGoesOnWhereThePlanHasAValue) {
    // The walk steps past -100 % a period on its way to a goal the deposits
    // nearly lose, and comes back; where every power is whole the plan has
    // a value there and the steps go on to the tolerance.
    struct Case {
        float d, c, N;
        double G, A;
        std::string percent;
    };
    const Case cases[] = {
        {1, 1, 1, 10, 1000000, "-100"},
        {1, 1, 1, 30, 1000000, "-99.99"},
        {1, 1, 1, 100, 1000000, "-99.99"},
        {1, 1, 1, 1000, 1000000, "-99.91"},
        {1, 1, 1, 5000, 1000000, "-99.5"},
        // The k = 2 deposits of a period are worth nothing at i = -4/3.
        {4, 2, 24, 0, 1000, "-266.67"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.G);
        const RateResult r = rateSearch(c.d, c.c, c.N, c.G, c.A, kNoTick);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(numberForm(r.percent), c.percent);
        EXPECT_LT(r.evaluations, 3000);
    }
}

TEST(PlanSafety, EscEndsTheRateSearchAtOnce) {
    struct Stop {};
    long ticks = 0;
    EXPECT_THROW(rateSearch(4, 2, 24, 75000, 0,
                            [&] {
                                if (++ticks == 5) throw Stop{};
                            }),
                 Stop);
    EXPECT_EQ(ticks, 5);
}

}  // namespace
}  // namespace pw::periodic
