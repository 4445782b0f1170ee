#pragma once
// Compound growth of one sum, free of any screen. Each result is stored as a
// 32-bit value through the checked store; a division by zero, a logarithm
// of zero or less, and a power beyond the double range raise their errors
// (the division-by-zero screen), so no inf or nan is ever shown.
namespace pw::fixed {

// n compounding periods a year, r the annual rate as a fraction.
// V = P (1 + r/n)^(Y n), not yet cents-rounded.
float valueAtMaturity(float P, float r, float n, float Y);
// P = G / (1 + r/n)^(Y n).
float initialInvestment(float G, float r, float n, float Y);
// Y = ln(G / P) / (n ln(1 + r/n)). A goal or an investment of 0 has no
// logarithm, a rate of 0 divides by zero.
float yearsToGoal(float G, float P, float r, float n);
// The nominal annual percentage compounding n times a year that grows P to
// G in Y years: 100 n ((G / P)^(1 / (n Y)) - 1).
float rateRequired(float G, float P, float n, float Y);
// One year of the growth schedule: cents rounding of B (1 + r/n)^n.
float yearEnd(float B, float r, float n);

// The tax comparison: what P is worth after Y years at the annual rate r,
// compounding n times a year, with tax at the rate t (a fraction) when the
// interest is taxed every year, once at maturity, or never. Named at the
// call, {.P = P, .r = r, .n = n, .Y = Y}, so none is swapped.
struct Sum {
    float P = 0;
    float r = 0;
    float n = 0;
    float Y = 0;
};
float fullyTaxed(const Sum& s, float t);
float taxDeferred(const Sum& s, float t);
float taxFree(const Sum& s);
// floor(v * 1000) / 1000: the comparison cuts its figures to thousandths.
float thousandths(float v);

}  // namespace pw::fixed
