/*
 * Turns a dialog's entries into the figures of selections 1 to 4. annuityTerms derives the month
 * count and monthly rate once, and the amount, income and life answers all read the resulting
 * Terms. The rate search takes plain doubles instead, since the rate is what it looks for.
 */
#include "annuities/compute.h"

#include "annuities/annuity_math.h"
#include "common/numfmt.h"

namespace pw::annuities {

Terms annuityTerms(float P, float W, float L, float R) {
    Terms t;
    t.P = P;
    t.W = W;
    t.L = L;
    // L may hold a fraction: 12.5 years give n = 150.
    t.n = storeF(12.0 * L);
    t.R = R;
    t.i = finance::monthlyRate(R);
    return t;
}

float placeAnswer(const Terms& t) { return amountToPlace(t.i, t.n, t.W); }

float incomeAnswer(const Terms& t) { return monthlyIncome(t.i, t.n, t.P); }

std::optional<Life> lifeAnswer(const Terms& t) {
    if (monthlyInterest(t.P, t.i) > t.W) return std::nullopt;
    const float months = lifeMonths(t.i, t.P, t.W);
    return Life{months, lifeYears(months)};
}

std::optional<float> rateAnswer(double P, double W, double L, const Tick& searching, const Tick& poll) {
    const double n = storeD(12.0 * L);
    if (searching) searching();
    const auto found = W == 0 ? SearchResult{false, 0, 0, 0} : requiredRate(P, W, n, poll ? poll : Tick([] {}));
    if (!found.found) return std::nullopt;
    return ratePercent(found.value);
}

}  // namespace pw::annuities
