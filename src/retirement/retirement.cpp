#include "retirement/retirement.h"

#include <cmath>

#include "common/entry.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"
#include "retirement/labels.h"

namespace pw {

namespace {
using retirement::kAmountLabel, retirement::kInflationLabel, retirement::kRateLabel, retirement::kWithdrawalLabel,
    retirement::kYearsLabel;
}  // namespace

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

void RetirementModule::fractions() {
    terms_.plan.r = storeF(terms_.R / 100.0);
    terms_.plan.f = storeF(terms_.F / 100.0);
}

bool RetirementModule::checkYears(Console& con) {
    const auto years = retirement::planYears(terms_.Y);
    if (!years) {
        message(con, retirement::kYearsOutOfRange);
        return false;
    }
    terms_.years = *years;
    return true;
}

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
    fractions();
    if (!checkYears(con)) return;
    const auto found = retirement::lumpSumSearch(terms_.W, terms_.plan, terms_.years, thinking(con));
    if (!found.found) return message(con, retirement::kNoAnswer);
    lumpSum_ = found.value;
    afterSearch(con);
    answerLine(con, 18, " Required Lump Sum Investment = $", "", storeD(std::floor(lumpSum_ / 100) * 100));
}

void RetirementModule::baseYearWithdrawal(Console& con) {
    amountEntry(con, 6);
    rateEntry(con, 7);
    inflationEntry(con, 8);
    yearsEntry(con, 9);
    fractions();
    if (!checkYears(con)) return;
    const auto found = retirement::withdrawalSearch(terms_.L, terms_.plan, terms_.years, thinking(con));
    if (!found.found) return message(con, retirement::kNoAnswer);
    terms_.W = found.value;
    shown_ = storeF(std::floor(terms_.W / 100.0) * 100);
    afterSearch(con);
    answerLine(con, 18, " Allowable Base Year Withdrawal = $", "", shown_);
}

void RetirementModule::lifeOfPlan(Console& con) {
    amountEntry(con, 6);
    rateEntry(con, 7);
    withdrawalEntry(con, 8);
    inflationEntry(con, 9);
    fractions();
    const auto years = retirement::yearsUntilDepleted(terms_.L, terms_.W, terms_.plan, thinking(con));
    if (!years) return message(con, retirement::kLastsBeyondTables);
    depletedIn_ = *years;
    afterSearch(con);
    answerLine(con, 18, "Years until your Investments are Depleted =", "", static_cast<float>(depletedIn_));
}

}  // namespace pw
