/*
 * Computes the annuity figures by handing most of the work to the shared loan formulas and
 * rounding the results to cents. Only the life of the annuity has a formula of its own here.
 */
#include "annuities/annuity_math.h"

#include <cmath>

#include "common/numfmt.h"

namespace pw::annuities {

float amountToPlace(float i, float n, float W) { return cents(storeF(finance::presentValue(i, n, W))); }

float monthlyIncome(float i, float n, float P) { return cents(finance::payment(i, n, P)); }

float monthlyInterest(float P, float i) { return storeF(static_cast<double>(P) * i); }

float lifeMonths(float i, float P, float W) {
    // The same 32-bit interest that the caller compares with W, so both decide on one value. With
    // P 10000, i 0.01 and W 200 it is 100, giving ln 2 / ln 1.01, about 69.66 months.
    const float interest = monthlyInterest(P, i);
    return storeF(std::log(W / (static_cast<double>(W) - interest)) / std::log(1.0 + i));
}

float lifeYears(float months) { return cents(storeF(months / 12.0)); }

SearchResult requiredRate(double P, double W, double n, const Tick& tick) { return loans::rateSearch(P, W, n, tick); }

float ratePercent(double monthly) { return loans::ratePercent(monthly); }

Month payoutMonth(float i, float B, float W) {
    return {finance::monthStep(i, B, W), cents(storeF(static_cast<double>(i) * B))};
}

}  // namespace pw::annuities
