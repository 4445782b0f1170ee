// The periodic-plan calculations as `pennywit calc periodic ...` runs them,
// over the computations the dialogs call.
#include <string_view>

#include "common/calculation.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "periodic/compute.h"
#include "periodic/labels.h"

namespace pw::periodic {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

// The words offered here must be ones kDepositWords knows, since depositCode looks the entry up
// there. Biweekly and weekly are offered for investments only, daily for compounding only.
constexpr Input kDeposits{"deposits", "annually|semiannually|quarterly|monthly|biweekly|weekly",
                          "how often new investments are made", Kind::Word, true, kDepositWords};
constexpr Input kCompounding{"compounding", "annually|semiannually|quarterly|monthly|daily",
                             "how often the interest is compounded", Kind::Word, true, kCompoundingWords};
constexpr Input kDeposit{"deposit", "DOLLARS", "the amount invested each period"};
constexpr Input kGoal{"goal", "DOLLARS", "the value of the plan at maturity (the goal)"};
constexpr Input kYears{"years", "YEARS", "the life of the plan"};
constexpr Input kRate{"rate", "PERCENT", "the rate of interest earned a year"};

// Each list leaves out the quantity its calculation solves for: the goal here, then the deposit,
// the years and the rate. The names must match those the functions below read from their Values.
constexpr Input kValueInputs[] = {kDeposits, kCompounding, kDeposit, kYears, kRate};
constexpr Input kDepositInputs[] = {kDeposits, kCompounding, kGoal, kYears, kRate};
constexpr Input kYearsInputs[] = {kDeposits, kCompounding, kGoal, kDeposit, kRate};
constexpr Input kRateInputs[] = {kDeposits, kCompounding, kGoal, kDeposit, kYears};
constexpr Input kScheduleInputs[] = {
    kDeposits,
    kCompounding,
    kDeposit,
    kYears,
    kRate,
    calc::kFromYear,
    calc::kToYear,
    calc::kOwnTitle,
};

// From the word entered to the numeric code that enteredPlan and planJob take.
int depositCode(const Values& in) { return frequencyCode(kDepositWords, in.text("deposits")); }
int compoundingCode(const Values& in) { return frequencyCode(kCompoundingWords, in.text("compounding")); }

// The plan of a dialog's entries; the life it does not ask is 0, as an
// empty entry is.
Plan entered(const Values& in) {
    return enteredPlan(depositCode(in), compoundingCode(in), in.number("years"), in.number("rate"));
}

Result value(Context&, const Values& in) {
    Result r;
    r.answer("value", kValueLabel, " = $", planValue(entered(in), in.number("deposit")));
    return r;
}

Result deposit(Context&, const Values& in) {
    Result r;
    r.answer("deposit", kRequiredLabel, " = $", requiredDeposit(entered(in), in.number("goal")));
    return r;
}

// The years are not among kYearsInputs, so the plan goes in with a life of 0 and the goal and
// deposit are passed beside it.
Result years(Context&, const Values& in) {
    Result r;
    r.answer("years", kYearsRequiredLabel, " = ", yearsToGoal(entered(in), in.number("goal"), in.number("deposit")));
    return r;
}

// No plan is made here, as makePlan would need the rate being sought; rateAnswer takes the periods
// themselves, not the codes.
Result rate(Context&, const Values& in) {
    const float d = static_cast<float>(depositPeriods(depositCode(in)));
    const float c = static_cast<float>(compoundingPeriods(compoundingCode(in)));
    Result r;
    // The goal and deposit are read wide because rateAnswer takes them as doubles. The two empty
    // ticks mean no notice of the search and nothing to poll.
    const auto rate = rateAnswer(d, c, in.wide("goal"), in.wide("deposit"), in.number("years"), {}, {});
    // A search that finds no rate gives an empty optional, which must be tested before it is
    // dereferenced.
    if (!rate) r.fail(kNoRate);
    else r.answer("rate", kInterestRequiredLabel, " = ", *rate);
    return r;
}

Result schedule(Context& ctx, const Values& in) {
    ScheduleJob job =
        planJob(depositCode(in), compoundingCode(in), in.number("deposit"), in.number("years"), in.number("rate"));
    // The range is checked against the plan's life, so the job has to be filled first; range and
    // title must both be set before captureSchedule reads the job.
    job.range = in.yearRange("from", "to", job.Y, "the plan");
    job.title = in.title("title");
    return calc::reportOf([&](ReportCapture& capture) { captureSchedule(ctx, job, capture); });
}

// Each row pairs a function with the list of inputs it reads: one that reads a further input needs
// it added to its list too.
constexpr calc::Calculation kCalculations[] = {
    {"value", "the value of a plan of periodic investments at maturity", kValueInputs, value},
    {"deposit", "the investment required each period to reach a goal", kDepositInputs, deposit},
    {"years", "the years of periodic investments that reach a goal", kYearsInputs, years},
    {"rate", "the interest rate periodic investments require to reach a goal", kRateInputs, rate},
    {"schedule", "the plan's value and interest year by year", kScheduleInputs, schedule},
};
}  // namespace

}  // namespace pw::periodic

namespace pw {

// The table has static storage, so it outlives whatever is returned here.
calc::CalcCategory PeriodicModule::calculations() const { return {"periodic", periodic::kCalculations}; }

}  // namespace pw
