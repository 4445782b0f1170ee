// The annuity calculations as `pennywit calc annuity ...` runs them, over
// the computations the dialogs call.
#include <string_view>

#include "annuities/compute.h"
#include "annuities/labels.h"
#include "common/calculation.h"
#include "common/numfmt.h"

namespace pw::annuities {

namespace {
using calc::Input, calc::Result, calc::Values;

// The first string is the key the functions below pass to in.number or in.wide, so a renamed input
// must change in both places.
constexpr Input kAmount{"amount", "DOLLARS", "the amount placed in the annuity"};
constexpr Input kIncome{"income", "DOLLARS", "the monthly income from the annuity"};
constexpr Input kYears{"years", "YEARS", "the life of the annuity"};
constexpr Input kRate{"rate", "PERCENT", "the rate of interest earned a year"};

// Each list leaves out the figure being solved for and keeps the order in which the dialog asks.
constexpr Input kPlaceInputs[] = {kIncome, kYears, kRate};
constexpr Input kIncomeInputs[] = {kAmount, kYears, kRate};
constexpr Input kLifeInputs[] = {kAmount, kIncome, kRate};
constexpr Input kRateInputs[] = {kAmount, kIncome, kYears};
constexpr Input kScheduleInputs[] = {
    kAmount,
    kYears,
    kRate,
    calc::kFromYear,
    calc::kToYear,
    calc::kOwnTitle,
};

// The zero fills the amount's place, the unknown here. An income of 500 for 10 years at 6 %
// becomes annuityTerms(0, 500, 10, 6).
Result place(Context&, const Values& in) {
    Result r;
    const Terms t = annuityTerms(0, in.number("income"), in.number("years"), in.number("rate"));
    r.answer("amount", kAmountLabel, " = $", placeAnswer(t));
    return r;
}

Result income(Context&, const Values& in) {
    Result r;
    const Terms t = annuityTerms(in.number("amount"), 0, in.number("years"), in.number("rate"));
    r.answer("income", kIncomeLabel, " = $", incomeAnswer(t));
    return r;
}

// Years are passed as 0 because they are the answer. When lifeAnswer gives none, the result fails
// with the same text the dialog prints.
Result life(Context&, const Values& in) {
    Result r;
    const Terms t = annuityTerms(in.number("amount"), in.number("income"), 0, in.number("rate"));
    const auto life = lifeAnswer(t);
    if (!life) r.fail(kNeverExhausted);
    else r.answer("years", kLifeLabel, " = ", life->years);
    return r;
}

// Reads the inputs with wide(), as the dialog's search also takes doubles. Both callbacks are
// empty: there is no console here to show progress on or to poll.
Result rate(Context&, const Values& in) {
    Result r;
    const auto rate = rateAnswer(in.wide("amount"), in.wide("income"), in.wide("years"), {}, {});
    if (!rate) r.fail(kNoRate);
    else r.answer("rate", kRateLabel, " = ", *rate);
    return r;
}

// Builds the job from the inputs and captures its report instead of asking through the dialog. The
// job's destination keeps its default.
Result schedule(Context& ctx, const Values& in) {
    ScheduleJob job;
    job.terms = annuityTerms(in.number("amount"), 0, in.number("years"), in.number("rate"));
    // The income is derived, not an input, and must be in the terms before the capture below uses
    // the job.
    job.terms.W = incomeAnswer(job.terms);
    // The year range is read against the life in the terms, so they must be filled first.
    job.range = in.yearRange("from", "to", job.terms.L, "the annuity");
    job.title = in.title("title");
    return calc::reportOf([&](ReportCapture& capture) { captureSchedule(ctx, job, capture); });
}

// Each row ties a name to its input list and function. The function must read no key its list
// lacks.
constexpr calc::Calculation kCalculations[] = {
    {"amount", "the lump sum to place for a monthly income", kPlaceInputs, place},
    {"income", "the monthly income a lump sum pays", kIncomeInputs, income},
    {"life", "the years a lump sum pays a monthly income", kLifeInputs, life},
    {"rate", "the interest rate a lump sum must earn for an income", kRateInputs, rate},
    {"schedule", "the annuity's balance and interest year by year", kScheduleInputs, schedule},
};
}  // namespace

}  // namespace pw::annuities

namespace pw {

// The table has static storage, so it stays valid for the whole run.
calc::CalcCategory AnnuityModule::calculations() const { return {"annuity", annuities::kCalculations}; }

}  // namespace pw
