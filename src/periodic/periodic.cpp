/*
 * Runs the five periodic-plan selections: it turns the menu codes into two frequencies, asks for
 * the entries a selection needs, and shows one figure or hands over to the schedule report. run
 * fills the codes and frequencies in terms_ first, and the dialogs read them there, so they depend
 * on that order. The single answers leave their plan and result in terms_, while the rate search
 * keeps its wider entries in rate_. The schedule builds a job in job_, and the report works from
 * that.
 */
#include "periodic/periodic.h"

#include "common/entry.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "console/colours.h"
#include "console/console.h"
#include "periodic/compute.h"
#include "periodic/labels.h"

namespace pw {

using namespace periodic;

// Works from the job alone: no dialog runs and terms_ is left as it was. The report's own outcome
// is dropped for Standing.
Outcome PeriodicModule::reprint(Context& ctx, CalcArgs&, const ScheduleJob& job) {
    scheduleReport(ctx, job);
    return Outcome::Standing;
}

Outcome PeriodicModule::run(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    // Codes and frequencies are both kept: enteredPlan and planJob take the codes, rateAnswer
    // takes d and c.
    terms_.depositCode = args.deposit;
    terms_.compoundingCode = args.compounding;
    terms_.d = static_cast<float>(depositPeriods(args.deposit));
    terms_.c = static_cast<float>(compoundingPeriods(args.compounding));
    // The deposit menu's heading and choice stay; the compounding choices
    // give way to the name of the one chosen.
    con.color(colour::Prompt);
    for (int row = 10; row <= 14; ++row) {
        con.locate(row, kCalcCol);
        con.blanks(49);
    }
    con.printAt(10, 39, compoundingName(args.compounding));
    inputStatusLine(con);
    switch (const Calc calc = selectionOf<Calc, Calc::Schedule>(args.selection)) {
        case Calc::Value:
        case Calc::Deposit:
        case Calc::Years:
            singleAnswer(con, calc);
            continuePrompt(con);
            break;
        case Calc::Rate:
            rateRequired(con);
            continuePrompt(con);
            break;
        case Calc::Schedule:
            scheduleDialog(con);
            // scheduleDialog has just filled job_, so it can be dereferenced. The report's outcome
            // goes back to the caller, and no continuePrompt follows.
            return scheduleReport(ctx, *job_);
        case Calc::None: break;
    }
    return Outcome::Standing;
}

// Selections 1-3: three entries, one answer.
void PeriodicModule::singleAnswer(Console& con, Calc calc) {
    Terms& t = terms_;
    if (calc == Calc::Value) {
        t.A = calcEntry(con, 12, kDepositLabel);
        t.Y = calcEntry(con, 13, kLifeLabel);
    } else {
        t.G = calcEntry(con, 12, kValueLabel);
        if (calc == Calc::Deposit) t.Y = calcEntry(con, 13, kLifeLabel);
        else t.A = calcEntry(con, 13, kDepositLabel);
    }
    t.percent = calcEntry(con, 14, kRateLabel);
    // For the years question t.Y is still an earlier entry, or 0. That does not change the answer,
    // as yearsToGoal leaves the plan's N unused.
    t.plan = enteredPlan(t.depositCode, t.compoundingCode, t.Y, t.percent);
    switch (calc) {
        case Calc::Value:
            t.result = planValue(t.plan, t.A);
            return answerLine(con, 18, kValueLabel, " = $", t.result);
        case Calc::Deposit:
            t.result = requiredDeposit(t.plan, t.G);
            return answerLine(con, 18, kRequiredLabel, " = $", t.result);
        case Calc::Years:
            t.result = yearsToGoal(t.plan, t.G, t.A);
            return answerLine(con, 18, kYearsRequiredLabel, " = ", t.result);
        default: return;
    }
}

// Selection 4: the rate search, 64-bit.
void PeriodicModule::rateRequired(Console& con) {
    RateQuestion& q = rate_;
    con.locate(12, kCalcCol);
    q.G = storeD(numericEntry(con, kValueLabel));
    con.locate(13, kCalcCol);
    q.A = storeD(numericEntry(con, kDepositLabel));
    q.Y = calcEntry(con, 14, kLifeLabel);
    const auto rate =
        rateAnswer(terms_.d, terms_.c, q.G, q.A, q.Y, [&con] { workingIndicator(con, 18); }, [&con] { con.poll(); });
    // After a failed search terms_.result keeps the previous answer.
    if (!rate) {
        con.locate(18, kCalcCol);
        con.color(15);
        con.printLine(kNoRate);
        return;
    }
    terms_.result = *rate;
    answerLine(con, 18, kInterestRequiredLabel, " = ", *rate);
}

}  // namespace pw
