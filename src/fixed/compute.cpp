/*
 * Turns entries into the figures shown, for the dialogs and the command line alike. fixedTerms
 * derives the periods and the fraction once, and the answer functions pass them to the formulas
 * and round to cents. growthJob carries the same terms into a schedule, while compareTaxes fills
 * in its argument.
 */
#include "fixed/compute.h"

#include "common/frequency.h"
#include "common/numfmt.h"
#include "fixed/fixed_math.h"

namespace pw::fixed {

float fraction(float percent) { return storeF(static_cast<double>(percent) / 100.0); }

Terms fixedTerms(int code, float P, float G, float Y, float percent) {
    Terms t;
    t.code = code;
    t.n = static_cast<float>(compoundingPeriods(code));
    t.P = P;
    t.G = G;
    t.Y = Y;
    t.r = fraction(percent);
    return t;
}

float valueAnswer(const Terms& t) { return cents(valueAtMaturity(t.P, t.r, t.n, t.Y)); }

float investmentAnswer(const Terms& t) { return cents(initialInvestment(t.G, t.r, t.n, t.Y)); }

float yearsAnswer(const Terms& t) { return cents(yearsToGoal(t.G, t.P, t.r, t.n)); }

float rateAnswer(const Terms& t) { return cents(rateRequired(t.G, t.P, t.n, t.Y)); }

ScheduleJob growthJob(const Terms& t) {
    ScheduleJob job;
    job.code = t.code;
    job.n = t.n;
    job.P = t.P;
    job.Y = t.Y;
    job.r = t.r;
    job.V = valueAnswer(t);
    return job;
}

void compareTaxes(TaxComparison& tax) {
    for (size_t k = 0; k < tax.alt.size(); ++k) {
        Alternative& a = tax.alt[k];
        if (!a.selected) continue;
        const Sum sum{.P = tax.P, .r = a.r, .n = a.n, .Y = tax.Y};
        // k picks the formula, so alt must keep its order: taxed yearly, at maturity, never.
        a.value = thousandths(k == 0 ? fullyTaxed(sum, tax.t) : k == 1 ? taxDeferred(sum, tax.t) : taxFree(sum));
    }
}

}  // namespace pw::fixed
