#include "common/finance.h"

#include <cmath>

#include "common/numfmt.h"
#include "common/error.h"

namespace pw::finance {

// An intermediate beyond the double range is an overflow, even where the
// formula would carry on to a finite result (x / inf is 0).
double inRange(double v) {
    if (!std::isfinite(v)) throw AppError(err::Overflow);
    return v;
}

double quotient(double a, double b) {
    if (b == 0) throw AppError(err::DivisionByZero);
    return inRange(a / b);
}

double logOf(double x) {
    if (!(x > 0)) throw AppError(err::DivisionByZero);
    return std::log(x);
}

float nextMonth(float k) {
    const float next = storeF(static_cast<double>(k) + 1.0);
    if (next == k) throw AppError(err::Overflow);
    return next;
}

float monthlyRate(float percent) { return storeF(static_cast<double>(percent) / 1200.0); }

float payment(const Amortization& t) {
    const double g = inRange(std::pow(1.0 + t.i, static_cast<double>(t.n)));
    return storeF(g / (g - 1.0) * t.i * t.A);
}

double presentValue(const Payments& p) {
    const double g = inRange(std::pow(1.0 + p.i, p.m));
    return storeD((g - 1.0) / inRange(g * p.i) * p.M);
}

float monthStep(float i, float B, float M) { return cents(storeF((1.0 + i) * static_cast<double>(B) - M)); }

SearchResult rateSearch(double T, double M, double n, const Tick& tick) {
    return stepSearch({0.0004, 0.001, kTolerance},
                      [&](double j) { return storeD(std::fabs(T - presentValue({.i = j, .m = n, .M = M}))); }, tick);
}

float ratePercent(double monthly) { return cents(storeF(monthly * 1200.0)); }

}  // namespace pw::finance
