#pragma once
// Formulas more than one category uses, free of any screen. Each result is
// stored into its variable's width (float 32-bit, double 64-bit) through the
// checked stores, so a division by zero or an overflow raises its error; a
// power beyond the double range inside a formula raises the overflow too.
namespace pw::finance {

// A long inner loop calls its poll once in this many steps.
inline constexpr long kPollEvery = 4096;

// The count after k. A 32-bit count stops at 2^24 (k + 1 == k), so a loop
// up to a larger count would never end: that raises an overflow.
float nextMonth(float k);

// i = R / 1200: a yearly percentage as a monthly rate.
float monthlyRate(float percent);
// M = (1 + i)^n / ((1 + i)^n - 1) * i * A, not yet cents-rounded.
float payment(float i, float n, float A);
// V = ((1 + i)^m - 1) / ((1 + i)^m * i) * M, at 64 bits.
double presentValue(double i, double m, double M);
// B' = cents rounding of (1 + i) * B - M.
float monthStep(float i, float B, float M);

// x when it is finite; an overflow otherwise.
double inRange(double x);
// a / b, a division by zero when b is 0.
double quotient(double a, double b);
// ln x, a division by zero where it is undefined (x <= 0).
double logOf(double x);

}  // namespace pw::finance
