/*
 * Takes a retirement selection from its entries to its result. Selections 1 to 3 read their
 * entries into terms_, call plan() and pass the terms to a search or count, whose figure or
 * message goes to row 18. plan() must come after the last entry and before the search, because it
 * derives the fractions and the whole years from what was typed. The schedule instead fills a job
 * that a restart can print again without asking anything.
 */
#include "retirement/retirement.h"

#include "common/entry.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"
#include "retirement/compute.h"
#include "retirement/labels.h"

namespace pw {

namespace {
using retirement::kAmountLabel, retirement::kInflationLabel, retirement::kRateLabel, retirement::kWithdrawalLabel,
    retirement::kYearsLabel;
}  // namespace

// The tick holds the console by reference and must not outlive it. The callers pass it straight to
// a search that ends before they return.
Tick RetirementModule::thinking(Console& con) {
    return [&con] {
        workingIndicator(con, 18, false);
        con.poll();
    };
}

Outcome RetirementModule::reprint(Context& ctx, CalcArgs&, const ScheduleJob& job) {
    scheduleReport(ctx, job);
    return Outcome::Standing;
}

Outcome RetirementModule::run(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    clearCalcArea(con);
    inputStatusLine(con);
    switch (selectionOf<Calc, Calc::Schedule>(args.selection)) {
        case Calc::RequiredInvestment: requiredInvestment(con); break;
        case Calc::BaseYearWithdrawal: baseYearWithdrawal(con); break;
        case Calc::LifeOfPlan: lifeOfPlan(con); break;
        case Calc::Schedule:
            // The report sees to its own ending, so its outcome goes straight back. A dialog that
            // ended with a message leaves the switch instead and gets the prompt below.
            if (scheduleDialog(con)) return scheduleReport(ctx, *job_);
            break;
        case Calc::None: return Outcome::Standing;
    }
    continuePrompt(con);
    return Outcome::Standing;
}

void RetirementModule::amountEntry(Console& con, int row) {
    terms_.L = calcEntry(con, row, kAmountLabel);
}

void RetirementModule::rateEntry(Console& con, int row) {
    terms_.R = calcEntry(con, row, kRateLabel);
}

void RetirementModule::withdrawalEntry(Console& con, int row) {
    terms_.W = calcEntry(con, row, kWithdrawalLabel);
}

void RetirementModule::inflationEntry(Console& con, int row) {
    terms_.F = calcEntry(con, row, kInflationLabel);
}

void RetirementModule::yearsEntry(Console& con, int row) {
    terms_.Y = calcEntry(con, row, kYearsLabel);
}

// All five entries are handed over, including one the selection did not ask for: lifeOfPlan passes
// whatever Y terms_ still holds.
void RetirementModule::plan() { terms_ = retirement::planTerms(terms_.L, terms_.R, terms_.W, terms_.F, terms_.Y); }

// The working indicator uses row 18 too, so cursor and colour are set again before the result goes
// there.
void RetirementModule::afterSearch(Console& con) {
    con.locate(18, kCalcCol);
    con.color(colour::Answer);
}

void RetirementModule::message(Console& con, std::string_view text) {
    afterSearch(con);
    con.printLine(text);
}

void RetirementModule::requiredInvestment(Console& con) {
    rateEntry(con, 6);
    withdrawalEntry(con, 7);
    inflationEntry(con, 8);
    yearsEntry(con, 9);
    plan();
    const auto found = retirement::lumpSumAnswer(terms_, thinking(con));
    if (!found.ok()) return message(con, found.message);
    lumpSum_ = found.found;
    afterSearch(con);
    answerLine(con, 18, retirement::kLumpSumLabel, "", retirement::shownLumpSum(lumpSum_));
}

void RetirementModule::baseYearWithdrawal(Console& con) {
    amountEntry(con, 6);
    rateEntry(con, 7);
    inflationEntry(con, 8);
    yearsEntry(con, 9);
    plan();
    const auto found = retirement::withdrawalAnswer(terms_, thinking(con));
    if (!found.ok()) return message(con, found.message);
    // terms_ keeps the W as found and only shown_ is rounded: 8,342.17 is shown as 8,300.
    terms_.W = static_cast<float>(found.found);
    shown_ = retirement::shownWithdrawal(terms_.W);
    afterSearch(con);
    answerLine(con, 18, retirement::kWithdrawalAnswerLabel, "", shown_);
}

void RetirementModule::lifeOfPlan(Console& con) {
    amountEntry(con, 6);
    rateEntry(con, 7);
    withdrawalEntry(con, 8);
    inflationEntry(con, 9);
    plan();
    const auto years = retirement::depletedAnswer(terms_, thinking(con));
    if (!years.ok()) return message(con, years.message);
    depletedIn_ = static_cast<int>(years.found);
    afterSearch(con);
    answerLine(con, 18, retirement::kDepletedLabel, "", static_cast<float>(depletedIn_));
}

}  // namespace pw
