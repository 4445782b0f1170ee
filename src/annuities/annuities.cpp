#include "annuities/annuities.h"

#include <string_view>

#include "annuities/annuity_math.h"
#include "annuities/labels.h"
#include "common/entry.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"

namespace pw {

namespace {
using annuities::kAmountLabel, annuities::kIncomeLabel, annuities::kLifeLabel, annuities::kRateLabel;

constexpr std::string_view kNeverExhausted = "YOU WILL NEVER EXHAUST THIS ANNUITY.";
// No income makes the annuity worth nothing at any rate; the search could
// only go on for ever.
constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";
}  // namespace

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
    terms_.P = annuities::amountToPlace(terms_.i, terms_.n, terms_.W);
    answerLine(con, 18, kAmountLabel, " = $", terms_.P);
}

void AnnuityModule::monthlyIncome(Console& con) {
    amountEntry(con, 6);
    lifeEntry(con, 7);
    rateEntry(con, 8);
    terms_.W = annuities::monthlyIncome(terms_.i, terms_.n, terms_.P);
    answerLine(con, 18, kIncomeLabel, " = $", terms_.W);
}

void AnnuityModule::life(Console& con) {
    amountEntry(con, 6);
    incomeEntry(con, 7);
    rateEntry(con, 8);
    if (annuities::monthlyInterest(terms_.P, terms_.i) > terms_.W) {
        // In the colour the entries left set.
        con.locate(18, kCalcCol);
        con.printLine(kNeverExhausted);
        return;
    }
    terms_.n = annuities::lifeMonths(terms_.i, terms_.P, terms_.W);
    terms_.L = annuities::lifeYears(terms_.n);
    answerLine(con, 18, kLifeLabel, " = ", terms_.L);
}

void AnnuityModule::requiredInterest(Console& con) {
    con.locate(6, kCalcCol);
    required_.P = storeD(numericEntry(con, kAmountLabel));
    con.locate(7, kCalcCol);
    required_.W = storeD(numericEntry(con, kIncomeLabel));
    con.locate(8, kCalcCol);
    required_.L = storeD(numericEntry(con, kLifeLabel));
    required_.n = storeD(12.0 * required_.L);
    workingIndicator(con, 18);
    const auto found = required_.W == 0 ? SearchResult{false, 0, 0, 0}
                                        : annuities::requiredRate(required_.P, required_.W, required_.n,
                                                                  [&con] { con.poll(); });
    if (!found.found) {
        con.locate(18, kCalcCol);
        con.color(15);
        con.printLine(kNoRate);
        return;
    }
    required_.rate = annuities::ratePercent(found.value);
    answerLine(con, 18, kRateLabel, " = ", required_.rate);
}

}  // namespace pw
