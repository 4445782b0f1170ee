/*
 * Turns the entries of a plan into terms and solves them for the lump sum, the withdrawal or the
 * years until depletion. planTerms comes first, as the solvers read the rates as fractions (7.5
 * percent is 0.075). A solver that fails returns a message instead of a value.
 */
#include "retirement/compute.h"

#include <cmath>

#include "common/numfmt.h"
#include "retirement/labels.h"

namespace pw::retirement {

Terms planTerms(float L, float R, float W, float F, float Y) {
    Terms t;
    t.L = L;
    t.R = R;
    t.W = W;
    t.F = F;
    t.Y = Y;
    t.plan.r = storeF(R / 100.0);
    t.plan.f = storeF(F / 100.0);
    // A rejected entry becomes 0, which the lump sum and withdrawal solvers report as out of
    // range.
    t.years = planYears(Y).value_or(0);
    return t;
}

Answer lumpSumAnswer(const Terms& t, const Tick& tick) {
    if (t.years == 0) return {kYearsOutOfRange};
    const auto found = lumpSumSearch(t.W, t.plan, t.years, tick);
    if (!found.found) return {kNoAnswer};
    return {{}, found.value};
}

Answer withdrawalAnswer(const Terms& t, const Tick& tick) {
    if (t.years == 0) return {kYearsOutOfRange};
    const auto found = withdrawalSearch(t.L, t.plan, t.years, tick);
    if (!found.found) return {kNoAnswer};
    return {{}, found.value};
}

Answer depletedAnswer(const Terms& t, const Tick& tick) {
    const auto years = yearsUntilDepleted(t.L, t.W, t.plan, tick);
    if (!years) return {kLastsBeyondTables};
    return {{}, static_cast<double>(*years)};
}

double shownLumpSum(double L) { return storeD(std::floor(L / 100) * 100); }

float shownWithdrawal(float W) { return storeF(std::floor(W / 100.0) * 100); }

}  // namespace pw::retirement
