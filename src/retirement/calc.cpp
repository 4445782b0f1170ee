// The retirement calculations as `pennywit calc retirement ...` runs them,
// over the computations the dialogs call.
#include <string_view>

#include "common/calculation.h"
#include "common/numfmt.h"
#include "retirement/compute.h"
#include "retirement/retirement.h"

namespace pw::retirement {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

constexpr Input kLumpSum{"lump-sum", "DOLLARS", "the original lump sum invested"};
constexpr Input kRate{"rate", "PERCENT", "the annual interest earned"};
constexpr Input kWithdrawal{"withdrawal", "DOLLARS", "the amount to withdraw in the base year"};
constexpr Input kInflation{"inflation", "PERCENT", "the inflation rate expected"};
constexpr Input kYears{"years", "YEARS", "the number of years in the plan (1-100)"};

// These lists leave out the quantity their calculation solves for. The names must match the
// strings that entered() looks up; an entry it does not find becomes 0 without an error.
constexpr Input kLumpSumInputs[] = {kRate, kInflation, kWithdrawal, kYears};
constexpr Input kWithdrawalInputs[] = {kLumpSum, kRate, kInflation, kYears};
constexpr Input kLifeInputs[] = {kLumpSum, kRate, kWithdrawal, kInflation};
constexpr Input kScheduleInputs[] = {
    kLumpSum,
    kRate,
    kInflation,
    kYears,
    calc::kFromYear,
    calc::kToYear,
    calc::kOwnTitle,
};

// The entries of the dialog; those it does not ask stay 0.
Terms entered(const Values& in) {
    auto given = [&in](std::string_view o) { return in.has(o) ? in.number(o) : 0.0f; };
    return planTerms(given("lump-sum"), given("rate"), given("withdrawal"), given("inflation"), given("years"));
}

// The found sum is read only when ok() holds; otherwise the message alone is passed on. It is
// reported in whole hundreds, rounded down: 123,456 becomes 123,400.
Result lumpSum(Context&, const Values& in) {
    Result r;
    const Answer a = lumpSumAnswer(entered(in), {});
    if (!a.ok()) r.fail(a.message);
    else r.answer("lump-sum", kLumpSumLabel, "", shownLumpSum(a.found));
    return r;
}

Result withdrawal(Context&, const Values& in) {
    Result r;
    const Answer a = withdrawalAnswer(entered(in), {});
    if (!a.ok()) r.fail(a.message);
    else r.answer("withdrawal", kWithdrawalAnswerLabel, "", shownWithdrawal(static_cast<float>(a.found)));
    return r;
}

// No years are asked here, so Y in the terms is 0. That does not stop the calculation, because
// depletedAnswer, unlike the other two solvers, does not test the years.
Result life(Context&, const Values& in) {
    Result r;
    const Answer a = depletedAnswer(entered(in), {});
    if (!a.ok()) r.fail(a.message);
    else r.answer("years", kDepletedLabel, "", static_cast<float>(a.found));
    return r;
}

// Solves for the withdrawal first, since the schedule is not given one. A failure there, such as
// years out of range, returns before the year range is read against the plan's length.
Result schedule(Context& ctx, const Values& in) {
    ScheduleJob job;
    job.terms = entered(in);
    const Answer a = withdrawalAnswer(job.terms, {});
    if (!a.ok()) {
        Result r;
        r.fail(a.message);
        return r;
    }
    // The unrounded figure goes into the schedule: where `withdrawal` reports 5,600 for a found
    // 5,678, the schedule runs with 5,678.
    job.terms.W = static_cast<float>(a.found);
    job.range = in.yearRange("from", "to", job.terms.Y, "the plan");
    job.title = in.title("title");
    // The callback holds ctx and job by reference, so it has to run before this function returns.
    return calc::reportOf([&](ReportCapture& capture) { captureSchedule(ctx, job, capture); });
}

// A row's input list and function belong together: what the function reads but the list lacks is
// computed as 0.
constexpr calc::Calculation kCalculations[] = {
    {"lump-sum", "the lump sum required to fund inflation-adjusted withdrawals", kLumpSumInputs, lumpSum},
    {"withdrawal", "the allowable base-year withdrawal from a lump sum", kWithdrawalInputs, withdrawal},
    {"life", "the years until the withdrawals deplete a lump sum", kLifeInputs, life},
    {"schedule", "the withdrawals, the balance and the interest year by year", kScheduleInputs, schedule},
};
}  // namespace

}  // namespace pw::retirement

namespace pw {

calc::CalcCategory RetirementModule::calculations() const { return {"retirement", retirement::kCalculations}; }

}  // namespace pw
