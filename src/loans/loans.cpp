#include "loans/loans.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "loans/labels.h"
#include "loans/loan_math.h"
#include "console/console.h"

namespace pw {

namespace {
using loans::kAmountLabel, loans::kBalanceLabel, loans::kChoiceStatus12, loans::kLifeLabel,
    loans::kNeverPaidOff, loans::kPaymentLabel, loans::kRateLabel;

constexpr std::string_view kChoiceStatusUS =
    "{Select} U S                                        [F1] HELP   [ESC] Main Menu ";

// Shown when a search can only go on for ever (see StepSearch::stallLimit).
constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";
constexpr std::string_view kNoPayment = "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***";
constexpr std::string_view kTooLow = "*** YOUR PAYMENTS ARE TOO LOW ***";

void message(Console& con, int row, std::string_view text) {
    con.locate(row, kCalcCol);
    con.color(15);
    con.printLine(text);
}

Tick pollOf(Console& con) {
    return [&con] { con.poll(); };
}
}  // namespace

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
    terms_.i = loans::monthlyRate(terms_.R);
}

void LoanModule::amountEntry(Console& con, int row) {
    terms_.A = calcEntry(con, row, kAmountLabel);
}

void LoanModule::lifeEntry(Console& con, int row) {
    terms_.Y = calcEntry(con, row, kLifeLabel);
    terms_.n = storeF(static_cast<double>(terms_.Y) * 12.0);
}

void LoanModule::monthlyPayment(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));
    answerLine(con, 18, kPaymentLabel, " = $", terms_.M);
    const float interest = wholeDollars(static_cast<double>(terms_.M) * terms_.n - terms_.A);
    answerLine(con, 19, "Total Interest Paid ~ $", "", interest);
}

void LoanModule::largestLoan(Console& con) {
    terms_.M = calcEntry(con, 6, "Desired Monthly Payment ");
    rateEntry(con, 7);
    lifeEntry(con, 8);
    V_ = cents(storeF(loans::presentValue({.i = terms_.i, .m = terms_.n, .M = terms_.M})));
    answerLine(con, 18, "Largest Affordable Loan = $", "", V_);
}

void LoanModule::highestRate(Console& con) {
    con.locate(6, kCalcCol);
    highest_.A = storeD(numericEntry(con, kAmountLabel));
    con.locate(7, kCalcCol);
    highest_.M = storeD(numericEntry(con, "Monthly Payment "));
    con.locate(8, kCalcCol);
    highest_.Y = storeD(numericEntry(con, kLifeLabel));
    highest_.n = storeD(12.0 * highest_.Y);
    workingIndicator(con, 18);
    const auto found = loans::rateSearch(highest_.A, highest_.M, highest_.n, pollOf(con));
    if (!found.found) return message(con, 18, kNoRate);
    highest_.rate = loans::ratePercent(found.value);
    answerLine(con, 18, "Highest Affordable Interest Rate (%) =", "", highest_.rate);
}

void LoanModule::points(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    points_.F = calcEntry(con, 9, "Finance Charge (% = No. of Points) ");
    points_.f = storeF(static_cast<double>(points_.F) / 100.0);
    terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));
    points_.net = storeD((1.0 - points_.f) * static_cast<double>(terms_.A));
    points_.M = terms_.M;
    points_.n = terms_.n;
    workingIndicator(con, 18);
    const auto found = loans::rateSearch(points_.net, points_.M, points_.n, pollOf(con));
    if (!found.found) return message(con, 18, kNoRate);
    points_.trueRate = loans::ratePercent(found.value);
    points_.TI = wholeDollars(points_.M * points_.n - points_.net);
    constexpr float kMoneyMarket = 1.0041667f;  // 5 % a year, monthly
    const double grown = std::pow(static_cast<double>(kMoneyMarket), static_cast<double>(terms_.Y) * 12.0);
    points_.LI = wholeDollars(grown * points_.f * terms_.A);
    answerLine(con, 15, "Your TRUE Interest Rate =", "", points_.trueRate, "%");
    answerLine(con, 16, "TRUE Total Interest Paid          = $", "", points_.TI);
    answerLine(con, 17, "Interest Lost by Prepaying Points = $", "", points_.LI);
    con.locate(18, kCalcCol);
    con.color(15);
    con.print(std::string(47, '-'));
    answerLine(con, 19, "TOTAL TRUE COST OF THIS LOAN      = $", "", storeF(static_cast<double>(points_.TI) + points_.LI));
}

void LoanModule::yearsToRepay(Console& con) {
    amountEntry(con, 6);
    terms_.M = calcEntry(con, 7, "Monthly Payment ");
    rateEntry(con, 8);
    if (static_cast<double>(terms_.A) * terms_.i >= terms_.M) return message(con, 18, kNeverPaidOff);
    months_ = loans::monthsToRepay(terms_.i, terms_.A, terms_.M);
    years_ = cents(storeF(static_cast<double>(months_) / 12.0));
    answerLine(con, 18, " Years Required to Repay Loan =", "", years_);
}

void LoanModule::balloon(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    yBalloon_ = calcEntry(con, 9, "Years until Balloon Payment is Due ");
    terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));
    B_ = terms_.A;
    const float months = storeF(12.0 * yBalloon_);
    for (float k = 1; k <= months; k = loans::nextMonth(k)) {
        con.poll();
        B_ = loans::monthStep(terms_.i, B_, terms_.M);
    }
    answerLine(con, 17, "Remaining Loan Balance = $", "", B_);
    answerLine(con, 18, "Required Balloon Payment = $", "", storeF(static_cast<double>(B_) + terms_.M));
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
        inputStatusLine(con);
        increaseUntilEnd(con, acc_.question);
    } else {
        increaseShortTerm(con, acc_.question);
    }
}

void LoanModule::increaseUntilEnd(Console& con, Accelerated::Question question) {
    rateEntry(con, 11);
    if (question == Accelerated::Question::Payment) {
        terms_.A = calcEntry(con, 12, kBalanceLabel);
        con.locate(13, kCalcCol);
        con.print("New ");
        terms_.Y = storeF(numericEntry(con, kLifeLabel));
        terms_.n = storeF(static_cast<double>(terms_.Y) * 12.0);
        terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));
        answerLine(con, 18, " Your New Monthly Payment is $", "", terms_.M);
        return;
    }
    B_ = calcEntry(con, 12, kBalanceLabel);
    con.locate(13, kCalcCol);
    acc_.mCurrent = storeD(numericEntry(con, "Current Monthly Payment "));
    con.locate(14, kCalcCol);
    acc_.x = storeD(numericEntry(con, "Amount Added to Current Payment "));
    terms_.M = storeF(acc_.mCurrent + acc_.x);
    if (static_cast<double>(terms_.i) * B_ >= terms_.M) {
        con.locate(16, kCalcCol);
        con.printLine(kTooLow);
        return;
    }
    const auto months = loans::countMonths(terms_.i, B_, terms_.M, pollOf(con));
    if (!months) {
        // The payment covers the interest but moves the balance by less than
        // its last digit: it is never paid off, though the payment is not low.
        con.locate(16, kCalcCol);
        con.printLine(kNeverPaidOff);
        return;
    }
    acc_.count = *months;
    answerLine(con, 18, " Loan will be Repaid in", "", acc_.count, "Months");
    answerLine(con, 19, " (", "", storeF(std::floor(static_cast<double>(acc_.count) * 100.0 / 12.0) / 100.0), " Years )");
}

void LoanModule::increaseShortTerm(Console& con, Accelerated::Question question) {
    rateEntry(con, 11);
    terms_.A = calcEntry(con, 12, "Original Amount Borrowed ");
    terms_.Y = calcEntry(con, 13, "Original Life of Loan (years) ");
    terms_.n = storeF(12.0 * terms_.Y);
    con.locate(14, kCalcCol);
    con.printLine("How many Months from Start of Loan are");
    acc_.k = calcEntry(con, 15, " Regular Payments made ");
    acc_.d = calcEntry(con, 16, "Duration of Increased Payments (months) ");
    con.locate(17, kCalcCol);
    if (question == Accelerated::Question::Life) {
        acc_.xShort = storeF(numericEntry(con, "Amount to Add to Current Payment "));
    } else {
        acc_.yDesired = storeF(numericEntry(con, "Desired Life of Loan (years) "));
        acc_.nDesired = storeF(12.0 * acc_.yDesired);
    }
    terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));
    float balance = terms_.A;
    for (float t = 1; t <= acc_.k; t = loans::nextMonth(t)) {
        con.poll();
        balance = loans::monthStep(terms_.i, balance, terms_.M);
    }
    acc_.bk = balance;

    if (question == Accelerated::Question::Life) {
        balance = storeF(acc_.bk);
        const float increased = storeF(static_cast<double>(acc_.xShort) + terms_.M);
        bool repaid = false;
        for (float t = 1; t <= acc_.d; t = loans::nextMonth(t)) {
            con.poll();
            balance = loans::monthStep(terms_.i, balance, increased);
            if (balance < 0) {
                acc_.total = storeF(static_cast<double>(t) - 1.0 + acc_.k);
                repaid = true;
                break;
            }
        }
        if (!repaid) {
            const float rest = loans::monthsToRepay(terms_.i, balance, terms_.M);
            acc_.total = storeF(static_cast<double>(rest) + acc_.k + acc_.d);
        }
        years_ = cents(storeF(static_cast<double>(acc_.total) / 12.0));
        answerLine(con, 19, "Loan is Repaid in", "", years_, "Years from its beginning");
        return;
    }

    if (static_cast<double>(acc_.k) + acc_.d >= acc_.nDesired)
        return message(con, 19, "*** DESIRED LIFE OF LOAN IS TOO SHORT ***");
    const float left = storeF(static_cast<double>(acc_.nDesired) - acc_.k - acc_.d);
    acc_.tb = storeF(loans::presentValue({.i = terms_.i, .m = left, .M = terms_.M}));
    const auto found = loans::paymentSearch(
        acc_.bk, terms_.i, acc_.d, acc_.tb,
        [&con] {
            workingIndicator(con, 19, false);
            con.poll();
        },
        pollOf(con));
    if (!found.found) return message(con, 19, kNoPayment);
    acc_.P = found.value;
    con.color(colour::Answer);
    answerLine(con, 19, "Your Temporary Monthly Payment = $", "", cents(storeF(acc_.P)));
}

}  // namespace pw
