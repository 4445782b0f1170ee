// The fixed-investment calculations as `pennywit calc fixed ...` and the
// comparison of tax alternatives as `pennywit calc tax` run them, over the
// computations the dialogs call.
#include <string>
#include <string_view>

#include "common/calculation.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "fixed/compute.h"
#include "fixed/labels.h"

namespace pw::fixed {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

constexpr std::string_view kFrequencies = "annually|semiannually|quarterly|monthly|daily";
constexpr Input kCompounding{"compounding", kFrequencies, "how often the interest is compounded", Kind::Word, true,
                             kCompoundingWords};
constexpr Input kAmount{"amount", "DOLLARS", "the amount of the initial investment"};
constexpr Input kGoal{"goal", "DOLLARS", "the value of the investment at maturity (the goal)"};
constexpr Input kYears{"years", "YEARS", "the years to maturity"};
constexpr Input kRate{"rate", "PERCENT", "the rate of interest earned a year"};

// Each of the four answer tables leaves out the quantity its calculation solves for. enteredTerms
// then fills that one with 0, which the matching answer function never reads: valueAnswer ignores
// G, for instance.
constexpr Input kValueInputs[] = {kCompounding, kAmount, kYears, kRate};
constexpr Input kInvestmentInputs[] = {kCompounding, kGoal, kYears, kRate};
constexpr Input kYearsInputs[] = {kCompounding, kGoal, kAmount, kRate};
constexpr Input kRateInputs[] = {kCompounding, kGoal, kAmount, kYears};
constexpr Input kScheduleInputs[] = {
    kCompounding,
    kAmount,
    kYears,
    kRate,
    calc::kFromYear,
    calc::kToYear,
    calc::kOwnTitle,
};

// The entries of a dialog; one it does not ask is 0, as an empty entry is.
Terms enteredTerms(const Values& in) {
    // Amount, goal, years and rate go in as P, G, Y and percent; they are neighbouring floats, so
    // a swapped pair would still compile. The rate stays in percent here, since fixedTerms divides
    // it by 100.
    return fixedTerms(frequencyCode(kCompoundingWords, in.text("compounding")), in.number("amount"),
                      in.number("goal"), in.number("years"), in.number("rate"));
}

// 1000 at 10 percent compounded annually for 2 years is 1000 * 1.1^2, so the answer is 1210.
Result value(Context&, const Values& in) {
    Result r;
    r.answer("value", kValueLabel, " = $", valueAnswer(enteredTerms(in)));
    return r;
}

Result investment(Context&, const Values& in) {
    Result r;
    r.answer("investment", kRequiredLabel, " = $", investmentAnswer(enteredTerms(in)));
    return r;
}

// Solved with logarithms, so a goal or an amount of 0 raises an error, as does a rate of 0, which
// would divide by zero. At a positive rate, a goal below the amount gives negative years.
Result years(Context&, const Values& in) {
    Result r;
    r.answer("years", kYearsRequiredLabel, " =", yearsAnswer(enteredTerms(in)));
    return r;
}

// The answer is already a percentage, not the fraction kept in Terms::r: growing 1000 to 1210 in 2
// years, compounded annually, gives 10.
Result rate(Context&, const Values& in) {
    Result r;
    r.answer("rate", kInterestRequiredLabel, "=", rateAnswer(enteredTerms(in)));
    return r;
}

Result schedule(Context& ctx, const Values& in) {
    // growthJob works out the maturity value at once, so a power that overflows raises its error
    // before the year range is read or any line is captured.
    ScheduleJob job = growthJob(enteredTerms(in));
    job.range = in.yearRange("from", "to", job.Y, "the investment");
    job.title = in.title("title");
    return calc::reportOf([&](ReportCapture& capture) { captureSchedule(ctx, job, capture); });
}

constexpr calc::Calculation kCalculations[] = {
    {"value", "the value of an investment at maturity", kValueInputs, value},
    {"investment", "the initial investment required to reach a goal", kInvestmentInputs, investment},
    {"years", "the years an initial investment takes to reach a goal", kYearsInputs, years},
    {"rate", "the interest rate required to reach a goal", kRateInputs, rate},
    {"schedule", "the investment's value and interest year by year", kScheduleInputs, schedule},
};

// The tax comparison: each alternative is chosen by giving its rate.
struct Choice {
    // Both must be spelled as in kTaxInputs, because compare looks the options up by these names.
    std::string_view rate, compounding;  // its options
    std::string_view figure;             // its figure in the results
};
// The order is that of TaxComparison::alt: compare joins the two by index, and compareTaxes picks
// the tax formula by the same index, so moving a row would tax a rate the wrong way.
constexpr Choice kChoices[] = {
    {"taxed-rate", "taxed-compounding", "fully-taxed"},
    {"deferred-rate", "deferred-compounding", "tax-deferred"},
    {"free-rate", "free-compounding", "tax-free"},
};

// The rate and compounding of an alternative are optional, since it may be left out; compare
// itself checks that the two come as a pair.
constexpr Input kTaxInputs[] = {
    {"amount", "DOLLARS", "the amount of the initial investment"},
    {"years", "YEARS", "the years to maturity"},
    {"bracket", "PERCENT", "your income tax bracket"},
    {"taxed-rate", "PERCENT", "the fully taxed alternative: its rate of interest earned", Kind::Number, false},
    {"taxed-compounding", kFrequencies, "how often its interest is compounded", Kind::Word, false,
     kCompoundingWords},
    {"deferred-rate", "PERCENT", "the tax deferred alternative: its rate of interest earned", Kind::Number, false},
    {"deferred-compounding", kFrequencies, "how often its interest is compounded", Kind::Word, false,
     kCompoundingWords},
    {"free-rate", "PERCENT", "the tax free alternative: its rate of interest earned", Kind::Number, false},
    {"free-compounding", kFrequencies, "how often its interest is compounded", Kind::Word, false, kCompoundingWords},
};

// A row of the screen from the first alternative's column, each text at
// its alternative's column.
std::string screenRow(const std::string (&texts)[3]) {
    std::string row;
    for (size_t k = 0; k < 3; ++k) {
        if (texts[k].empty()) continue;
        // Padding counts from the first column, so a skipped alternative leaves its gap and later
        // texts keep their place. A text reaching past the next one's column is cut there by the
        // resize.
        row.resize(static_cast<size_t>(kAlternativeCols[k] - kAlternativeCols[0]), ' ');
        row += texts[k];
    }
    return row;
}

Result compare(Context&, const Values& in) {
    TaxComparison tax;
    bool any = false;
    for (size_t k = 0; k < tax.alt.size(); ++k) {
        const Choice& c = kChoices[k];
        // An alternative takes part only with both options: neither leaves it unselected, and one
        // without the other is refused.
        if (!in.has(c.rate)) {
            if (in.has(c.compounding)) in.refuse(c.compounding, "is given without --" + std::string(c.rate));
            continue;
        }
        if (!in.has(c.compounding)) in.refuse(c.rate, "is given without --" + std::string(c.compounding));
        Alternative& a = tax.alt[k];
        a.selected = any = true;
        a.n = static_cast<float>(compoundingPeriods(frequencyCode(kCompoundingWords, in.text(c.compounding))));
        a.percent = in.number(c.rate);
        a.r = fraction(a.percent);
    }
    if (!any)
        in.refuse("taxed-rate", "is missing, and so are --deferred-rate and --free-rate: no alternative is chosen");
    tax.P = in.number("amount");
    tax.Y = in.number("years");
    tax.percent = in.number("bracket");
    tax.t = fraction(tax.percent);
    // Needs P, Y, t and every chosen n and r in place; it runs before the Result is built, so an
    // overflow leaves no partial figures.
    compareTaxes(tax);

    // The rows of the screen below the entries (14, 16 and 18), from the
    // first alternative's column.
    Result r;
    std::string values[3], names[3];
    for (size_t k = 0; k < tax.alt.size(); ++k) {
        names[k] = kAlternativeNames[k];
        if (!tax.alt[k].selected) continue;
        values[k] = "$" + numberWord(tax.alt[k].value);
        r.figures.push_back({std::string(kChoices[k].figure), calc::decimal(tax.alt[k].value)});
    }
    r.lines.push_back(std::string(static_cast<size_t>(kValuesCol - kAlternativeCols[0]), ' ') += kValuesHeading);
    r.lines.push_back(screenRow(values));
    r.lines.push_back(screenRow(names));
    return r;
}

constexpr calc::Calculation kTaxCalculations[] = {
    {"", "fully taxed, tax deferred and tax free investments compared at maturity", kTaxInputs, compare},
};
constexpr calc::CalcCategory kMore[] = {{"tax", kTaxCalculations}};

}  // namespace

}  // namespace pw::fixed

namespace pw {

calc::CalcCategory FixedModule::calculations() const { return {"fixed", fixed::kCalculations}; }

// The span points into kMore, which has static storage, so it stays valid after the return.
std::span<const calc::CalcCategory> FixedModule::moreCalculations() const { return fixed::kMore; }

}  // namespace pw
