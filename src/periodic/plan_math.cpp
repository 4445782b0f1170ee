/*
 * Does the arithmetic of the periodic plan. makePlan derives the per-period figures once;
 * planValue, requiredDeposit, yearsToGoal and walkPlan then read them from the Plan. rateSearch
 * has no fixed rate, so it calls planFactor64 afresh for each trial rate, and both routes meet in
 * factor. The code splits throughout on whether deposits come more often than compounding (d > c)
 * or not. Intermediate results are narrowed on purpose, so moving a store can change the last
 * digits.
 */
#include "periodic/plan_math.h"

#include <cmath>

#include "common/finance.h"
#include "common/numfmt.h"
#include "common/search.h"

namespace pw::periodic {

namespace {
using finance::inRange, finance::quotient, finance::logOf;

double power(double base, double e) { return inRange(std::pow(base, e)); }

// The k deposits fall at the starts of equal parts of the period and earn for k/k, (k-1)/k down to
// 1/k of it, (k+1)/2 periods together. With k = 3 and i = 0.01, W = 3 + 0.01 * 4 / 2 = 3.02.
float depositEquivalent(float k, double i) { return storeF(k + i * (static_cast<double>(k) + 1.0) / 2.0); }

// F at the rate i per period, W given.
double factor(bool perDeposit, double m, double N, double W, double i) {
    if (!perDeposit) return W * quotient(power(1.0 + i, N) - 1.0, i);
    const double g = power(1.0 + i, m);
    // g is the growth between two deposits. With i = 0.02, m = 4 and N = 2, g = 1.0824 and F = g +
    // g * g = 2.2541.
    return g * quotient(power(1.0 + i, m * N) - 1.0, g - 1.0);
}
// Whether F has a value at a rate of -100 % a period or below: a power of a
// base of 0 or less is defined only for whole exponents.
bool wholePowers(float d, float c, float N) {
    const auto whole = [](double x) { return std::trunc(x) == x; };
    if (d > c) return whole(N);
    // Rounded to 32 bits as in planFactor64, so the test sees the exponent that is really used.
    const double m = storeF(static_cast<double>(c) / d);
    return whole(m) && whole(m * N);
}
}  // namespace

Plan makePlan(float d, float c, float Y, float percent) {
    Plan p;
    p.d = d;
    p.c = c;
    // The annual percentage becomes a fraction per compounding period: 8 percent with c = 4 gives
    // 0.02.
    p.i = storeF(quotient(percent, 100.0 * c));
    p.N = storeF(static_cast<double>(Y) * (d < c ? d : c));
    p.k = storeF(quotient(d, c));
    p.W = depositEquivalent(p.k, p.i);
    p.m = storeF(quotient(c, d));
    return p;
}

float planFactor(const Plan& p) { return storeF(factor(p.perDeposit(), p.m, p.N, p.W, p.i)); }

float planValue(const Plan& p, float A) { return cents(storeF(static_cast<double>(A) * planFactor(p))); }

float requiredDeposit(const Plan& p, float G) { return cents(storeF(quotient(G, planFactor(p)))); }

float yearsToGoal(const Plan& p, float G, float A) {
    const double i = p.i;
    if (!p.perDeposit()) {
        // Solves G = A W ((1+i)^n - 1) / i for n compounding periods. With d = 12, c = 4, i = 0.02
        // and A = 100, W is 3.04; G = 1252.97 gives n = 4, which is 1 year.
        const float n = storeF(quotient(logOf(1.0 + quotient(G * i, static_cast<double>(A) * p.W)), logOf(1.0 + i)));
        return cents(storeF(quotient(n, p.c)));
    }
    // e is the effective rate per deposit; n below counts deposits, so dividing it by d gives
    // years.
    const float e = storeF(power(1.0 + i, p.m) - 1.0);
    const double growth = quotient(static_cast<double>(G) * e, static_cast<double>(A) * (1.0 + e));
    const float n = storeF(quotient(p.d * logOf(1.0 + growth), p.c * logOf(1.0 + i)));
    return cents(storeF(quotient(n, p.d < p.c ? p.d : p.c)));
}

double planFactor64(float d, float c, float N, double i) {
    const bool perDeposit = d <= c;
    const float k = storeF(static_cast<double>(d) / c);
    // factor would divide by zero here. Without interest F is just the number of deposits: k = 3
    // and N = 8 give 24.
    if (i == 0) return perDeposit ? static_cast<double>(N) : static_cast<double>(k) * N;  // the limit
    const float m = storeF(static_cast<double>(c) / d);
    return storeD(factor(perDeposit, m, N, depositEquivalent(k, i), i));
}

RateResult rateSearch(float d, float c, float N, double G, double A, const Tick& tick) {
    // The tolerance applies to the distance in money between goal and plan value, not to the rate.
    StepSearch search{0.0004, 0.001, finance::kTolerance};
    // At -100 % a period and below, only whole powers have a value.
    const bool whole = wholePowers(d, c, N);
    search.undefinedAt = [whole](double i) { return 1.0 + i <= 0 && !whole; };
    const SearchResult r = stepSearch(
        search, [&](double i) { return storeD(std::fabs(G - A * planFactor64(d, c, N, i))); }, tick);
    // The percentage is filled in even when the search fails, so callers must check found first.
    return {r.found, cents(storeF(static_cast<double>(c) * r.value * 100.0)), r.value, r.iterations};
}

void walkPlan(const Plan& p, float A, const std::function<void(const YearLine&)>& line, const Tick& tick) {
    const double g = p.perDeposit() ? power(1.0 + p.i, p.m) : 0.0;
    const float perYear = p.stepsPerYear();
    float B = 0, year = 1, steps = 0, start = 0;
    for (float t = 1; t <= p.N; t = finance::nextMonth(t)) {
        if (tick) tick();
        // The deposit is added before the growth because it is made at the start of its period; in
        // the other case W already holds the interest of the period's deposits.
        B = p.perDeposit() ? storeF((static_cast<double>(B) + A) * g)
                           : storeF((1.0 + p.i) * static_cast<double>(B) + static_cast<double>(A) * p.W);
        steps = storeF(static_cast<double>(steps) + 1.0);
        // With 12 steps a year and N = 18, lines come at t = 12 and t = 18, the second for a year
        // of 6 steps.
        if (steps != perYear && t != p.N) continue;
        const float value = cents(B);
        const double deposits = p.perDeposit() ? static_cast<double>(A) * steps
                                               : static_cast<double>(A) * p.k * steps;
        line({year, value, storeF(static_cast<double>(value) - start - deposits)});
        year = storeF(static_cast<double>(year) + 1.0);
        steps = 0;
        // The unrounded balance is carried on, so rounding to cents for the lines does not build
        // up over the years.
        start = B;
    }
}

}  // namespace pw::periodic
