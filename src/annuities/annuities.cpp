/*
 * Runs the annuity selections on the console. run() clears the calculation area, picks one
 * calculation and hands it the console. Its entries fill terms_, the formulas in the annuities
 * namespace work out the missing figure, and the answer goes on row 18. terms_ outlives a run, so
 * figures from an earlier calculation stay until they are overwritten. The schedule is a dialog
 * followed by a report, and that report can be repeated from its stored job.
 */
#include "annuities/annuities.h"

#include <string_view>

#include "annuities/annuity_math.h"
#include "annuities/compute.h"
#include "annuities/labels.h"
#include "common/entry.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"

namespace pw {

namespace {
using annuities::kAmountLabel, annuities::kIncomeLabel, annuities::kLifeLabel, annuities::kRateLabel;

using annuities::kNeverExhausted, annuities::kNoRate;
}  // namespace

// Prints from the job handed in and asks nothing again. The report's own outcome is dropped, so
// the result is Standing however it ends.
Outcome AnnuityModule::reprint(Context& ctx, CalcArgs&, const ScheduleJob& job) {
    scheduleReport(ctx, job);
    return Outcome::Standing;
}

Outcome AnnuityModule::run(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    con.color(colour::Prompt);
    clearCalcArea(con);
    calc_ = selectionOf<Calc, Calc::Schedule>(args.selection);
    inputStatusLine(con);
    switch (calc_) {
        case Calc::AmountToPlace: amountToPlace(con); break;
        case Calc::MonthlyIncome: monthlyIncome(con); break;
        case Calc::Life: life(con); break;
        case Calc::RequiredInterest: requiredInterest(con); break;
        case Calc::Schedule:
            scheduleDialog(con);
            // Returns the report's outcome and skips continuePrompt. job_ must hold a value once
            // the dialog returns, since it is dereferenced unchecked.
            return scheduleReport(ctx, *job_);
        case Calc::None: return Outcome::Standing;
    }
    continuePrompt(con);
    return Outcome::Standing;
}

void AnnuityModule::amountEntry(Console& con, int row) {
    terms_.P = calcEntry(con, row, kAmountLabel);
}

void AnnuityModule::incomeEntry(Console& con, int row) {
    terms_.W = calcEntry(con, row, kIncomeLabel);
}

// Keeps years and months in step: 2.5 years stores n = 30.
void AnnuityModule::lifeEntry(Console& con, int row) {
    terms_.L = calcEntry(con, row, kLifeLabel);
    terms_.n = storeF(12.0 * terms_.L);
}

void AnnuityModule::rateEntry(Console& con, int row) {
    terms_.R = calcEntry(con, row, kRateLabel);
    terms_.i = finance::monthlyRate(terms_.R);
}

void AnnuityModule::amountToPlace(Console& con) {
    incomeEntry(con, 6);
    lifeEntry(con, 7);
    rateEntry(con, 8);
    terms_.P = annuities::placeAnswer(terms_);
    answerLine(con, 18, kAmountLabel, " = $", terms_.P);
}

void AnnuityModule::monthlyIncome(Console& con) {
    amountEntry(con, 6);
    lifeEntry(con, 7);
    rateEntry(con, 8);
    terms_.W = annuities::incomeAnswer(terms_);
    answerLine(con, 18, kIncomeLabel, " = $", terms_.W);
}

void AnnuityModule::life(Console& con) {
    amountEntry(con, 6);
    incomeEntry(con, 7);
    rateEntry(con, 8);
    const auto life = annuities::lifeAnswer(terms_);
    // With no answer, n and L keep their earlier values.
    if (!life) {
        // In the colour the entries left set.
        con.locate(18, kCalcCol);
        con.printLine(kNeverExhausted);
        return;
    }
    // The months come from the answer itself, not from 12 * L as in lifeEntry.
    terms_.n = life->months;
    terms_.L = life->years;
    answerLine(con, 18, kLifeLabel, " = ", terms_.L);
}

// Works on local doubles for the search and leaves terms_ untouched, unlike the other
// calculations.
void AnnuityModule::requiredInterest(Console& con) {
    con.locate(6, kCalcCol);
    const double P = storeD(numericEntry(con, kAmountLabel));
    con.locate(7, kCalcCol);
    const double W = storeD(numericEntry(con, kIncomeLabel));
    con.locate(8, kCalcCol);
    const double L = storeD(numericEntry(con, kLifeLabel));
    const auto rate =
        annuities::rateAnswer(P, W, L, [&con] { workingIndicator(con, 18); }, [&con] { con.poll(); });
    if (!rate) {
        con.locate(18, kCalcCol);
        con.color(15);
        con.printLine(kNoRate);
        return;
    }
    answerLine(con, 18, kRateLabel, " = ", *rate);
}

}  // namespace pw
