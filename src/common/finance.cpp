#include "common/finance.h"

#include <cmath>

#include "common/numfmt.h"
#include "platform/error.h"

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

float payment(float i, float n, float A) {
    const double g = inRange(std::pow(1.0 + i, static_cast<double>(n)));
    return storeF(g / (g - 1.0) * i * A);
}

double presentValue(double i, double m, double M) {
    const double g = inRange(std::pow(1.0 + i, m));
    return storeD((g - 1.0) / inRange(g * i) * M);
}

float monthStep(float i, float B, float M) { return cents(storeF((1.0 + i) * static_cast<double>(B) - M)); }

}  // namespace pw::finance
