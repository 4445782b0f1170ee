/*
 * Works out compound growth, and growth after tax, in double precision, narrowing through storeF.
 * The forward formulas raise 1 + r/n to a number of periods through growth, while yearsToGoal and
 * rateRequired invert that with a logarithm and a root.
 */
#include "fixed/fixed_math.h"

#include <cmath>

#include "common/finance.h"
#include "common/numfmt.h"

namespace pw::fixed {

namespace {
using finance::inRange, finance::quotient, finance::logOf;

// (1 + r/n)^e
double growth(double r, double n, double e) { return inRange(std::pow(1.0 + quotient(r, n), e)); }
}  // namespace

float valueAtMaturity(float P, float r, float n, float Y) {
    return storeF(static_cast<double>(P) * growth(r, n, static_cast<double>(Y) * n));
}

float initialInvestment(float G, float r, float n, float Y) {
    return storeF(quotient(G, growth(r, n, static_cast<double>(Y) * n)));
}

float yearsToGoal(float G, float P, float r, float n) {
    // A goal below the investment makes the upper logarithm negative, so at a positive rate the
    // answer is a negative number of years.
    const double perPeriod = logOf(1.0 + quotient(r, n));
    return storeF(quotient(logOf(quotient(G, P)), static_cast<double>(n) * perPeriod));
}

float rateRequired(float G, float P, float n, float Y) {
    const double root = inRange(std::pow(quotient(G, P), quotient(1.0, static_cast<double>(n) * Y)));
    return storeF(100.0 * n * (root - 1.0));
}

float yearEnd(float B, float r, float n) { return cents(storeF(static_cast<double>(B) * growth(r, n, n))); }

float fullyTaxed(float P, float r, float n, float t, float Y) {
    const float f = storeF(growth(r, n, n));
    // f is one year's growth factor and g the same after tax. f - f*t + t equals 1 + (f - 1)(1 -
    // t), so only the interest is taxed: f = 1.1 and t = 0.25 give g = 1.075.
    const float g = storeF(static_cast<double>(f) - static_cast<double>(f) * t + t);
    return storeF(static_cast<double>(P) * inRange(std::pow(static_cast<double>(g), static_cast<double>(Y))));
}

float taxDeferred(float P, float r, float n, float t, float Y) {
    const float F = storeF(growth(r, n, static_cast<double>(n) * Y));
    // The same tax step, applied once to the growth of the whole term: F = 1.21 and t = 0.25 give
    // a factor of 1.1575.
    return storeF(static_cast<double>(P) * (static_cast<double>(F) - static_cast<double>(F) * t + t));
}

float taxFree(float P, float r, float n, float Y) { return valueAtMaturity(P, r, n, Y); }

float thousandths(float v) { return storeF(std::floor(static_cast<double>(v) * 1000.0) / 1000.0); }

}  // namespace pw::fixed
