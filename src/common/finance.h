#pragma once
// Formulas more than one category uses, free of any screen. Each result is
// stored into its variable's width (float 32-bit, double 64-bit) through the
// checked stores, so a division by zero or an overflow raises its error; a
// power beyond the double range inside a formula raises the overflow too.
#include "common/search.h"

namespace pw::finance {

// A long inner loop calls its poll once in this many steps.
inline constexpr long kPollEvery = 4096;

// The count after k. A 32-bit count stops at 2^24 (k + 1 == k), so a loop
// up to a larger count would never end: that raises an overflow.
float nextMonth(float k);

// i = R / 1200: a yearly percentage as a monthly rate.
float monthlyRate(float percent);
// n monthly payments at the monthly rate i that repay the amount A; named
// at the call, payment({.i = i, .n = n, .A = A}), so none is swapped.
struct Amortization {
    float i = 0;
    float n = 0;
    float A = 0;
};
// M = (1 + i)^n / ((1 + i)^n - 1) * i * A, not yet cents-rounded.
float payment(const Amortization& t);
// m monthly payments of M at the monthly rate i, at 64 bits; named at the
// call like the amortization.
struct Payments {
    double i = 0;
    double m = 0;
    double M = 0;
};
// V = ((1 + i)^m - 1) / ((1 + i)^m * i) * M, at 64 bits.
double presentValue(const Payments& p);
// B' = cents rounding of (1 + i) * B - M.
float monthStep(float i, float B, float M);

// Distance tolerance of the rate and payment searches, in dollars.
inline constexpr double kTolerance = 0.005;

// The monthly rate at which n payments of M are worth T (a loan's amount,
// an annuity's sum placed): starts at 0.0004 with step 0.001, reverses and
// halves the step whenever the distance grows, stops at 0.005 dollars. The
// value is one step past the rate that met it.
SearchResult rateSearch(double T, double M, double n, const Tick& tick);
// A monthly rate as an annual percentage, cents-rounded.
float ratePercent(double monthly);

// x when it is finite; an overflow otherwise.
double inRange(double x);
// a / b, a division by zero when b is 0.
double quotient(double a, double b);
// ln x, a division by zero where it is undefined (x <= 0).
double logOf(double x);

}  // namespace pw::finance
