/*
 * Runs the selections of the fixed-investment dialogs. The tax comparison branches off first with
 * its own entries; the others store the compounding choice in terms_, which singleAnswer completes
 * and solves, or go on to the schedule dialog and its report. A reprint skips the entries and
 * reports from a job already filled.
 */
#include "fixed/fixed.h"

#include "common/entry.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"
#include "fixed/compute.h"
#include "fixed/labels.h"

namespace pw {

using namespace fixed;

Outcome FixedModule::reprint(Context& ctx, CalcArgs&, const ScheduleJob& job) {
    scheduleReport(ctx, job);
    return Outcome::Standing;
}

Outcome FixedModule::run(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    con.color(colour::Prompt);
    const Calc calc = calcOf(args);
    if (calc == Calc::TaxAlternatives) {
        const Outcome outcome = taxAlternatives(ctx);
        // reprints() is false for this selection, so a reprint asked for meanwhile is dropped
        // here.
        args.resume = Resume::None;
        return outcome;
    }
    inputStatusLine(con);
    terms_.code = args.compounding;
    terms_.n = static_cast<float>(compoundingPeriods(args.compounding));
    // Relies on the enum keeping Value to Rate together in menu order.
    if (calc >= Calc::Value && calc <= Calc::Rate) {
        singleAnswer(con, calc);
        continuePrompt(con);
    } else if (calc == Calc::Schedule) {
        scheduleDialog(con);
        // scheduleDialog must have filled job_ before it is dereferenced.
        return scheduleReport(ctx, *job_);
    }
    return Outcome::Standing;
}

// Selections 1-4: three entries below the compounding menu, one answer.
void FixedModule::singleAnswer(Console& con, Calc calc) {
    // terms_ outlives the run, so a field this selection does not ask for keeps its earlier value.
    // Each case therefore enters every term its answer function reads, apart from n, which run has
    // set.
    Terms& t = terms_;
    auto rate = [&](int row) { t.r = fraction(calcEntry(con, row, kRateLabel)); };
    switch (calc) {
        case Calc::Value:
            t.P = calcEntry(con, 13, kInitialLabel);
            t.Y = calcEntry(con, 14, kYearsLabel);
            rate(15);
            t.result = valueAnswer(t);
            return answerLine(con, 18, kValueLabel, " = $", t.result);
        case Calc::Investment:
            t.G = calcEntry(con, 13, kValueLabel);
            t.Y = calcEntry(con, 14, kYearsLabel);
            rate(15);
            t.result = investmentAnswer(t);
            return answerLine(con, 18, kRequiredLabel, " = $", t.result);
        case Calc::Years:
            t.G = calcEntry(con, 13, kValueLabel);
            t.P = calcEntry(con, 14, kInitialLabel);
            rate(15);
            t.result = yearsAnswer(t);
            return answerLine(con, 18, kYearsRequiredLabel, " =", t.result);
        case Calc::Rate:
            t.G = calcEntry(con, 13, kValueLabel);
            t.P = calcEntry(con, 14, kInitialLabel);
            t.Y = calcEntry(con, 15, kYearsLabel);
            t.result = rateAnswer(t);
            return answerLine(con, 18, kInterestRequiredLabel, "=", t.result);
        default: return;
    }
}

}  // namespace pw
