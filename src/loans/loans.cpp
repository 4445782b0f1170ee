/*
 * Runs the loan dialogs on the console. run() clears the calculation area, stores the selection in
 * calc_ and calls one dialog, which reads its entries row by row, passes them to the loan
 * computations and writes the answers or a failure text below. terms_ lives on between dialogs, so
 * each must fill the fields its computation reads before the call. The schedule has a path of its
 * own: its dialog has to set job_ before the report is printed, and the report decides the
 * outcome. The other dialogs end with the continue prompt.
 */
#include "loans/loans.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "loans/labels.h"
#include "loans/compute.h"
#include "loans/loan_math.h"
#include "console/console.h"

namespace pw {

namespace {
using loans::kAmountLabel, loans::kBalanceLabel, loans::kChoiceStatus12, loans::kLifeLabel,
    loans::kNeverPaidOff, loans::kPaymentLabel, loans::kRateLabel, loans::kNoRate, loans::kNoPayment, loans::kTooLow,
    loans::kTooShort;

constexpr std::string_view kChoiceStatusUS =
    "{Select} U S                                        [F1] HELP   [ESC] Main Menu ";


void message(Console& con, int row, std::string_view text) {
    con.locate(row, kCalcCol);
    con.color(15);
    con.printLine(text);
}

// The tick holds a reference to con, so it is good only while the console exists; the dialogs pass
// it straight to a computation and keep no copy.
Tick pollOf(Console& con) {
    return [&con] { con.poll(); };
}
}  // namespace

// Prints from the job it is given without asking for entries, and returns Standing whatever the
// report returns, whereas run() passes the report's outcome on.
Outcome LoanModule::reprint(Context& ctx, CalcArgs&, const ScheduleJob& job) {
    scheduleReport(ctx, job);
    return Outcome::Standing;
}

Outcome LoanModule::run(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    con.color(colour::Prompt);
    clearCalcArea(con);
    calc_ = selectionOf<Calc, Calc::Schedule>(args.selection);
    inputStatusLine(con);
    switch (calc_) {
        case Calc::Payment: monthlyPayment(con); break;
        case Calc::LargestLoan: largestLoan(con); break;
        case Calc::HighestRate: highestRate(con); break;
        case Calc::Points: points(con); break;
        case Calc::YearsToRepay: yearsToRepay(con); break;
        case Calc::Accelerated: accelerated(con); break;
        case Calc::Balloon: balloon(con); break;
        case Calc::Schedule:
            scheduleDialog(con);
            con.color(colour::Menu);
            return scheduleReport(ctx, *job_);
        case Calc::None: return Outcome::Standing;
    }
    continuePrompt(con);
    return Outcome::Standing;
}

void LoanModule::rateEntry(Console& con, int row) {
    terms_.R = calcEntry(con, row, kRateLabel);
    // The monthly rate is renewed together with the yearly one, because the computations read i;
    // changing R alone would leave them on the old rate.
    terms_.i = loans::monthlyRate(terms_.R);
}

void LoanModule::amountEntry(Console& con, int row) {
    terms_.A = calcEntry(con, row, kAmountLabel);
}

void LoanModule::lifeEntry(Console& con, int row) {
    terms_.Y = calcEntry(con, row, kLifeLabel);
    // Derived just as in loanTerms, so 2.5 years give 30 months and the dialogs and the command
    // line reach the same figures.
    terms_.n = storeF(static_cast<double>(terms_.Y) * 12.0);
}

void LoanModule::monthlyPayment(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    const loans::PaymentAnswer a = loans::paymentAnswer(terms_);
    terms_.M = a.M;
    answerLine(con, 18, kPaymentLabel, " = $", a.M);
    answerLine(con, 19, "Total Interest Paid ~ $", "", a.interest);
}

void LoanModule::largestLoan(Console& con) {
    terms_.M = calcEntry(con, 6, "Desired Monthly Payment ");
    rateEntry(con, 7);
    lifeEntry(con, 8);
    answerLine(con, 18, "Largest Affordable Loan = $", "", loans::largestLoan(terms_));
}

void LoanModule::highestRate(Console& con) {
    con.locate(6, kCalcCol);
    // These entries stay in double and out of terms_, because the rate search takes doubles and a
    // float store would drop digits first.
    const double A = storeD(numericEntry(con, kAmountLabel));
    con.locate(7, kCalcCol);
    const double M = storeD(numericEntry(con, "Monthly Payment "));
    con.locate(8, kCalcCol);
    const double Y = storeD(numericEntry(con, kLifeLabel));
    const auto rate = loans::highestRate(A, M, Y, [&con] { workingIndicator(con, 18); }, pollOf(con));
    if (!rate) return message(con, 18, kNoRate);
    answerLine(con, 18, "Highest Affordable Interest Rate (%) =", "", *rate);
}

void LoanModule::points(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    const float F = calcEntry(con, 9, "Finance Charge (% = No. of Points) ");
    const loans::PointsAnswer a = loans::pointsAnswer(terms_, F, [&con] { workingIndicator(con, 18); }, pollOf(con));
    // Stored before the test because the payment is known even when no rate is found.
    terms_.M = a.M;
    if (!a.found) return message(con, 18, kNoRate);
    answerLine(con, 15, "Your TRUE Interest Rate =", "", a.trueRate, "%");
    answerLine(con, 16, "TRUE Total Interest Paid          = $", "", a.TI);
    answerLine(con, 17, "Interest Lost by Prepaying Points = $", "", a.LI);
    con.locate(18, kCalcCol);
    con.color(15);
    con.print(std::string(47, '-'));
    answerLine(con, 19, "TOTAL TRUE COST OF THIS LOAN      = $", "", a.total);
}

void LoanModule::yearsToRepay(Console& con) {
    amountEntry(con, 6);
    terms_.M = calcEntry(con, 7, "Monthly Payment ");
    rateEntry(con, 8);
    const auto years = loans::yearsToRepay(terms_);
    if (!years) return message(con, 18, kNeverPaidOff);
    answerLine(con, 18, " Years Required to Repay Loan =", "", *years);
}

void LoanModule::balloon(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    const float years = calcEntry(con, 9, "Years until Balloon Payment is Due ");
    // The payment comes from the full life, while the balance is stepped only as far as the
    // balloon: a 30-year loan with a balloon after 5 years makes 60 steps with the payment of a
    // 360-month loan.
    const loans::BalloonAnswer a = loans::balloonAnswer(terms_, years, pollOf(con));
    terms_.M = a.M;
    answerLine(con, 17, "Remaining Loan Balance = $", "", a.balance);
    answerLine(con, 18, "Required Balloon Payment = $", "", a.balloon);
    message(con, 19, "(Includes last monthly payment)");
}

void LoanModule::accelerated(Console& con) {
    const std::array options{Choice{6, '1', " Find Life of Loan with Payments Increased"},
                             Choice{7, '2', " Find Monthly Payment when Loan is Shortened"}};
    acc_.question = keyChoice(con, options, kCalcCol, kChoiceStatus12) == '1' ? Accelerated::Question::Life
                                                                               : Accelerated::Question::Payment;
    con.locate(8, kCalcCol);
    con.color(15, 0);
    con.print(" INCREASED PAYMENTS ARE TO BE MADE:");
    const std::array methods{Choice{9, 'U', " Until End of Loan"},
                             Choice{10, 'S', " Short Term only, then Normal Payments"}};
    acc_.untilEnd = keyChoice(con, methods, kCalcCol, kChoiceStatusUS) == 'U';
    con.color(colour::Prompt);
    if (acc_.untilEnd) {
        // The choices above were given status lines of their own; this puts back the one for typed
        // entries.
        inputStatusLine(con);
        increaseUntilEnd(con, acc_.question);
    } else {
        increaseShortTerm(con, acc_.question);
    }
}

void LoanModule::increaseUntilEnd(Console& con, Accelerated::Question question) {
    rateEntry(con, 11);
    if (question == Accelerated::Question::Payment) {
        // The balance takes the place of the amount borrowed, so the payment is that of a new loan
        // over the shorter life.
        terms_.A = calcEntry(con, 12, kBalanceLabel);
        con.locate(13, kCalcCol);
        // Printed first so that the shared life label reads on from it, which is why the entry
        // continues at the cursor instead of taking a row.
        con.print("New ");
        terms_.Y = storeF(numericEntry(con, kLifeLabel));
        terms_.n = storeF(static_cast<double>(terms_.Y) * 12.0);
        terms_.M = loans::shortenedPayment(terms_);
        answerLine(con, 18, " Your New Monthly Payment is $", "", terms_.M);
        return;
    }
    const float B = calcEntry(con, 12, kBalanceLabel);
    con.locate(13, kCalcCol);
    const double current = storeD(numericEntry(con, "Current Monthly Payment "));
    con.locate(14, kCalcCol);
    const double x = storeD(numericEntry(con, "Amount Added to Current Payment "));
    terms_.M = storeF(current + x);
    const loans::LifeAnswer a = loans::increasedLife(terms_.i, B, current, x, pollOf(con));
    if (a.outcome != loans::LifeAnswer::Outcome::Repaid) {
        con.locate(16, kCalcCol);
        con.printLine(a.outcome == loans::LifeAnswer::Outcome::TooLow ? kTooLow : kNeverPaidOff);
        return;
    }
    answerLine(con, 18, " Loan will be Repaid in", "", a.months, "Months");
    answerLine(con, 19, " (", "", a.years, " Years )");
}

void LoanModule::increaseShortTerm(Console& con, Accelerated::Question question) {
    rateEntry(con, 11);
    terms_.A = calcEntry(con, 12, "Original Amount Borrowed ");
    terms_.Y = calcEntry(con, 13, "Original Life of Loan (years) ");
    terms_.n = storeF(12.0 * terms_.Y);
    con.locate(14, kCalcCol);
    con.printLine("How many Months from Start of Loan are");
    loans::ShortTerm s;
    s.k = calcEntry(con, 15, " Regular Payments made ");
    s.d = calcEntry(con, 16, "Duration of Increased Payments (months) ");
    // Set before the branch, as both questions read their last entry on this row.
    con.locate(17, kCalcCol);
    float x = 0, yDesired = 0;
    if (question == Accelerated::Question::Life) {
        x = storeF(numericEntry(con, "Amount to Add to Current Payment "));
    } else {
        yDesired = storeF(numericEntry(con, "Desired Life of Loan (years) "));
    }
    // The M copied here does not count: both computations work the regular payment out again from
    // the loan. The next line stores that same payment in terms_.
    s.loan = terms_;
    terms_.M = loans::shortenedPayment(terms_);

    if (question == Accelerated::Question::Life) {
        const float years = loans::shortTermLife(s, x, pollOf(con));
        answerLine(con, 19, "Loan is Repaid in", "", years, "Years from its beginning");
        return;
    }
    // The first tick runs at the start of each search iteration and shows the indicator; the
    // second polls within an iteration, so that a long run of months does not leave the console
    // waiting.
    const loans::TemporaryAnswer a = loans::temporaryPayment(
        s, yDesired,
        [&con] {
            workingIndicator(con, 19, false);
            con.poll();
        },
        pollOf(con));
    // This is settled before the search starts: 12 regular and 24 increased months fill 3 years,
    // so a desired life of 3 leaves no month for normal payments. NoPayment comes from the search
    // itself.
    if (a.outcome == loans::TemporaryAnswer::Outcome::TooShort) return message(con, 19, kTooShort);
    if (a.outcome == loans::TemporaryAnswer::Outcome::NoPayment) return message(con, 19, kNoPayment);
    con.color(colour::Answer);
    answerLine(con, 19, "Your Temporary Monthly Payment = $", "", a.payment);
}

}  // namespace pw
