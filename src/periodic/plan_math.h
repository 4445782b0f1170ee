#pragma once
// The periodic plan on its own: how deposits of one frequency and
// compounding of another combine into the plan factor, the years a goal
// takes, the rate search and the year-by-year walk of the schedule. Free of
// any screen. Each result is stored in its variable's width through the
// checked stores, so a division by zero, a logarithm of zero or less and a
// power beyond the double range raise their errors (the division-by-zero
// screen) instead of showing inf or nan.
#include <functional>

#include "common/search.h"

namespace pw::periodic {

// A plan of deposits d times a year into an account compounding c times a
// year (all 32-bit).
struct Plan {
    float d = 0, c = 0;
    float i = 0;  // rate per compounding period
    float N = 0;  // steps: Y d when d < c, else Y c
    float k = 0;  // deposits per compounding period, d / c
    float W = 0;  // what the k deposits of one period are worth at its end
    float m = 0;  // compounding periods per deposit, c / d
    // Stepped per deposit (d <= c) or per compounding period (d > c).
    bool perDeposit() const { return d <= c; }
    float stepsPerYear() const { return perDeposit() ? d : c; }
};

// d deposits and c compounding periods a year, Y years, the annual rate in
// percent.
Plan makePlan(float d, float c, float Y, float percent);

// F(i): the value at maturity of a deposit of 1 per deposit period, each
// made at the start of its period. d > c: the k deposits of a period earn
// simple interest to its end (W), and those compound as an ordinary annuity
// of N periods. d <= c: an annuity due of N deposits at the effective rate
// of m compounding periods per deposit.
float planFactor(const Plan& p);

// A × F, cents-rounded: the value of the plan at maturity.
float planValue(const Plan& p, float A);
// G / F, cents-rounded: the deposit that reaches G.
float requiredDeposit(const Plan& p, float G);
// The years of deposits of A that reach G, solved in closed form (the
// plan's N is not used), cents-rounded.
float yearsToGoal(const Plan& p, float G, float A);

// The rate search of the interest-required question, in 64-bit values.
struct RateResult {
    bool found;    // false: no rate reaches the goal (see rateSearch)
    float percent; // c i 100 after the last step, cents-rounded
    double i;      // the rate per period after the last step
    long evaluations;
};
// Walks i from 0.0004 with the step 0.001, reversing and halving the step
// whenever the distance |G - A F(i)| grows, adding the step also in the
// iteration whose distance meets 0.005. The walk may pass -100 % a period
// and come back; it gives up there only where the plan has no value, a
// power of a negative base with a part exponent. It also gives up when the
// distance comes out exactly the same kStallLimit times in a
// row (a search on its way to the goal changes its distance at every step,
// so that only happens when the step no longer moves it), and after
// kEvaluationLimit evaluations.
RateResult rateSearch(float d, float c, float N, double G, double A, const Tick& tick);
// F(i) of the search: 64-bit, with W stored as a 32-bit value.
double planFactor64(float d, float c, float N, double i);

// One closed year of the schedule.
struct YearLine {
    float year;
    float value;     // the balance, cents-rounded
    float interest;  // value - balance at the start of the year - the year's deposits
};
// Walks the plan step by step for t = 1 .. N and hands each closed year to
// `line`: a year closes when its steps are full or at t = N, so a part year
// at the end gets a line only when N is whole.
void walkPlan(const Plan& p, float A, const std::function<void(const YearLine&)>& line, const Tick& tick);

}  // namespace pw::periodic
