#include "loans/loans.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/panel.h"
#include "loans/labels.h"
#include "loans/loan_math.h"
#include "loans/panel.h"
#include "console/console.h"

namespace pw {

namespace {
using loans::kAmountLabel, loans::kBalanceLabel, loans::kChoiceStatus12, loans::kLifeLabel,
    loans::kNeverPaidOff, loans::kPaymentLabel, loans::kRateLabel;

constexpr std::string_view kCodes = "RLHTYABS";
constexpr std::string_view kChoiceStatusUS =
    "{Select} U S                                        [F1] HELP   [ESC] Main Menu ";

// Shown when a search can only go on for ever (see loans::kStallLimit).
constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";
constexpr std::string_view kNoPayment = "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***";
constexpr std::string_view kTooLow = "*** YOUR PAYMENTS ARE TOO LOW ***";

void message(Console& con, int row, std::string_view text) {
    con.locate(row, kCalcCol);
    con.color(15);
    con.printLine(text);
}

loans::Tick pollOf(Console& con) {
    return [&con] { con.poll(); };
}
}  // namespace

void LoanModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), loans::panelFor(selection));
}

void LoanModule::calculate(Context& ctx, int& selection, int& resumeFlag) {
    Console& con = ctx.con;
    if (resumeFlag != 1) {
        con.color(14, 1);
        clearCalcArea(con);
    }
    code_ = selection >= 1 && selection <= static_cast<int>(kCodes.size())
                ? kCodes[static_cast<size_t>(selection - 1)]
                : 0;
    if (resumeFlag == 1) {
        con.color(0, 3);
        resumeFlag = 0;
        // Only a schedule is ever printed, so only a schedule resumes. The
        // menu draws itself after this call whatever the flag says, so the
        // flag leaves as 0 and cannot make the next calculation redraw all.
        if (kind_ != 0) scheduleReport(ctx, resumeFlag);
        resumeFlag = 0;
        return;
    }
    title_.text = " ";
    inputStatusLine(con);
    switch (code_) {
        case 'R': monthlyPayment(con); break;
        case 'L': largestLoan(con); break;
        case 'H': highestRate(con); break;
        case 'T': points(con); break;
        case 'Y': yearsToRepay(con); break;
        case 'A': accelerated(con); break;
        case 'B': balloon(con); break;
        case 'S':
            scheduleDialog(con);
            con.color(0, 3);
            scheduleReport(ctx, resumeFlag);
            return;
        default: return;
    }
    continuePrompt(con);
}

void LoanModule::rateEntry(Console& con, int row) {
    con.locate(row, kCalcCol);
    R_ = storeF(numericEntry(con, kRateLabel));
    i_ = loans::monthlyRate(R_);
}

void LoanModule::amountEntry(Console& con, int row) {
    con.locate(row, kCalcCol);
    A_ = storeF(numericEntry(con, kAmountLabel));
}

void LoanModule::lifeEntry(Console& con, int row) {
    con.locate(row, kCalcCol);
    Y_ = storeF(numericEntry(con, kLifeLabel));
    n_ = storeF(static_cast<double>(Y_) * 12.0);
}

void LoanModule::monthlyPayment(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    M_ = cents(loans::payment(i_, n_, A_));
    answerLine(con, 18, kPaymentLabel, " = $", M_);
    const float interest = storeF(std::floor(static_cast<double>(M_) * n_ - A_));
    answerLine(con, 19, "Total Interest Paid ~ $", "", interest);
}

void LoanModule::largestLoan(Console& con) {
    con.locate(6, kCalcCol);
    M_ = storeF(numericEntry(con, "Desired Monthly Payment "));
    rateEntry(con, 7);
    lifeEntry(con, 8);
    V_ = cents(storeF(loans::presentValue(i_, n_, M_)));
    answerLine(con, 18, "Largest Affordable Loan = $", "", V_);
}

void LoanModule::highestRate(Console& con) {
    con.locate(6, kCalcCol);
    aWide_ = storeD(numericEntry(con, kAmountLabel));
    con.locate(7, kCalcCol);
    mWide_ = storeD(numericEntry(con, "Monthly Payment "));
    con.locate(8, kCalcCol);
    yWide_ = storeD(numericEntry(con, kLifeLabel));
    nWide_ = storeD(12.0 * yWide_);
    workingIndicator(con, 18);
    const auto found = loans::rateSearch(aWide_, mWide_, nWide_, pollOf(con));
    if (!found.found) return message(con, 18, kNoRate);
    rate_ = loans::ratePercent(found.value);
    answerLine(con, 18, "Highest Affordable Interest Rate (%) =", "", rate_);
}

void LoanModule::points(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    con.locate(9, kCalcCol);
    F_ = storeF(numericEntry(con, "Finance Charge (% = No. of Points) "));
    f_ = storeF(static_cast<double>(F_) / 100.0);
    M_ = cents(loans::payment(i_, n_, A_));
    net_ = storeD((1.0 - f_) * static_cast<double>(A_));
    mPoints_ = M_;
    nPoints_ = n_;
    workingIndicator(con, 18);
    const auto found = loans::rateSearch(net_, mPoints_, nPoints_, pollOf(con));
    if (!found.found) return message(con, 18, kNoRate);
    trueRate_ = loans::ratePercent(found.value);
    TI_ = storeF(std::floor(mPoints_ * nPoints_ - net_));
    constexpr float kMoneyMarket = 1.0041667f;  // 5 % a year, monthly
    const double grown = std::pow(static_cast<double>(kMoneyMarket), static_cast<double>(Y_) * 12.0);
    LI_ = storeF(std::floor(grown * f_ * A_));
    answerLine(con, 15, "Your TRUE Interest Rate =", "", trueRate_, "%");
    answerLine(con, 16, "TRUE Total Interest Paid          = $", "", TI_);
    answerLine(con, 17, "Interest Lost by Prepaying Points = $", "", LI_);
    con.locate(18, kCalcCol);
    con.color(15);
    con.print(std::string(47, '-'));
    answerLine(con, 19, "TOTAL TRUE COST OF THIS LOAN      = $", "", storeF(static_cast<double>(TI_) + LI_));
}

void LoanModule::yearsToRepay(Console& con) {
    amountEntry(con, 6);
    con.locate(7, kCalcCol);
    M_ = storeF(numericEntry(con, "Monthly Payment "));
    rateEntry(con, 8);
    if (static_cast<double>(A_) * i_ >= M_) return message(con, 18, kNeverPaidOff);
    months_ = loans::monthsToRepay(i_, A_, M_);
    years_ = cents(storeF(static_cast<double>(months_) / 12.0));
    answerLine(con, 18, " Years Required to Repay Loan =", "", years_);
}

void LoanModule::balloon(Console& con) {
    rateEntry(con, 6);
    amountEntry(con, 7);
    lifeEntry(con, 8);
    con.locate(9, kCalcCol);
    yBalloon_ = storeF(numericEntry(con, "Years until Balloon Payment is Due "));
    M_ = cents(loans::payment(i_, n_, A_));
    B_ = A_;
    const float months = storeF(12.0 * yBalloon_);
    for (float k = 1; k <= months; k = loans::nextMonth(k)) {
        con.poll();
        B_ = loans::monthStep(i_, B_, M_);
    }
    answerLine(con, 17, "Remaining Loan Balance = $", "", B_);
    answerLine(con, 18, "Required Balloon Payment = $", "", storeF(static_cast<double>(B_) + M_));
    message(con, 19, "(Includes last monthly payment)");
}

void LoanModule::accelerated(Console& con) {
    const std::array options{Choice{6, '1', " Find Life of Loan with Payments Increased"},
                             Choice{7, '2', " Find Monthly Payment when Loan is Shortened"}};
    option_ = keyChoice(con, options, kCalcCol, kChoiceStatus12);
    con.locate(8, kCalcCol);
    con.color(15, 0);
    con.print(" INCREASED PAYMENTS ARE TO BE MADE:");
    const std::array methods{Choice{9, 'U', " Until End of Loan"},
                             Choice{10, 'S', " Short Term only, then Normal Payments"}};
    method_ = keyChoice(con, methods, kCalcCol, kChoiceStatusUS);
    con.color(14, 1);
    if (method_ == 'U') {
        inputStatusLine(con);
        increaseUntilEnd(con, option_);
    } else {
        increaseShortTerm(con, option_);
    }
}

void LoanModule::increaseUntilEnd(Console& con, char option) {
    rateEntry(con, 11);
    if (option == '2') {
        con.locate(12, kCalcCol);
        A_ = storeF(numericEntry(con, kBalanceLabel));
        con.locate(13, kCalcCol);
        con.print("New ");
        Y_ = storeF(numericEntry(con, kLifeLabel));
        n_ = storeF(static_cast<double>(Y_) * 12.0);
        M_ = cents(loans::payment(i_, n_, A_));
        answerLine(con, 18, " Your New Monthly Payment is $", "", M_);
        return;
    }
    con.locate(12, kCalcCol);
    B_ = storeF(numericEntry(con, kBalanceLabel));
    con.locate(13, kCalcCol);
    mCurrent_ = storeD(numericEntry(con, "Current Monthly Payment "));
    con.locate(14, kCalcCol);
    xWide_ = storeD(numericEntry(con, "Amount Added to Current Payment "));
    M_ = storeF(mCurrent_ + xWide_);
    if (static_cast<double>(i_) * B_ >= M_) {
        con.locate(16, kCalcCol);
        con.printLine(kTooLow);
        return;
    }
    const auto months = loans::countMonths(i_, B_, M_, pollOf(con));
    if (!months) {
        // The payment moves the balance by less than its last digit.
        con.locate(16, kCalcCol);
        con.printLine(kTooLow);
        return;
    }
    count_ = *months;
    answerLine(con, 18, " Loan will be Repaid in", "", count_, "Months");
    answerLine(con, 19, " (", "", storeF(std::floor(static_cast<double>(count_) * 100.0 / 12.0) / 100.0), " Years )");
}

void LoanModule::increaseShortTerm(Console& con, char option) {
    rateEntry(con, 11);
    con.locate(12, kCalcCol);
    A_ = storeF(numericEntry(con, "Original Amount Borrowed "));
    con.locate(13, kCalcCol);
    Y_ = storeF(numericEntry(con, "Original Life of Loan (years) "));
    n_ = storeF(12.0 * Y_);
    con.locate(14, kCalcCol);
    con.printLine("How many Months from Start of Loan are");
    con.locate(15, kCalcCol);
    k_ = storeF(numericEntry(con, " Regular Payments made "));
    con.locate(16, kCalcCol);
    d_ = storeF(numericEntry(con, "Duration of Increased Payments (months) "));
    con.locate(17, kCalcCol);
    if (option == '1') {
        x_ = storeF(numericEntry(con, "Amount to Add to Current Payment "));
    } else {
        yDesired_ = storeF(numericEntry(con, "Desired Life of Loan (years) "));
        nDesired_ = storeF(12.0 * yDesired_);
    }
    M_ = cents(loans::payment(i_, n_, A_));
    float balance = A_;
    for (float t = 1; t <= k_; t = loans::nextMonth(t)) {
        con.poll();
        balance = loans::monthStep(i_, balance, M_);
    }
    bk_ = balance;

    if (option == '1') {
        balance = storeF(bk_);
        const float increased = storeF(static_cast<double>(x_) + M_);
        bool repaid = false;
        for (float t = 1; t <= d_; t = loans::nextMonth(t)) {
            con.poll();
            balance = loans::monthStep(i_, balance, increased);
            if (balance < 0) {
                total_ = storeF(static_cast<double>(t) - 1.0 + k_);
                repaid = true;
                break;
            }
        }
        if (!repaid) {
            const float rest = loans::monthsToRepay(i_, balance, M_);
            total_ = storeF(static_cast<double>(rest) + k_ + d_);
        }
        years_ = cents(storeF(static_cast<double>(total_) / 12.0));
        answerLine(con, 19, "Loan is Repaid in", "", years_, "Years from its beginning");
        return;
    }

    if (static_cast<double>(k_) + d_ >= nDesired_)
        return message(con, 19, "*** DESIRED LIFE OF LOAN IS TOO SHORT ***");
    const float left = storeF(static_cast<double>(nDesired_) - k_ - d_);
    tb_ = storeF(loans::presentValue(i_, left, M_));
    const auto found = loans::paymentSearch(
        bk_, i_, d_, tb_,
        [&con] {
            workingIndicator(con, 19, false);
            con.poll();
        },
        pollOf(con));
    if (!found.found) return message(con, 19, kNoPayment);
    P_ = found.value;
    con.color(15, 1);
    answerLine(con, 19, "Your Temporary Monthly Payment = $", "", cents(storeF(P_)));
}

}  // namespace pw
