// Selection 8: the loan's payoff by calendar year, as an annual summary or
// month by month, on the screen or the printer.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "loans/labels.h"
#include "loans/loan_math.h"
#include "loans/loans.h"
#include "console/console.h"

namespace pw {

namespace {
constexpr std::string_view kReportName = "LOAN SCHEDULE               $PENNYWIT              ";
constexpr std::string_view kRule = "---------------------------------------------------------------";
constexpr std::array<std::string_view, 3> kAnnualHeadings = {
    "            INTEREST         PRINCIPAL         BALANCE",
    "YEAR          PAID             PAID              DUE",
    "----        --------         ---------         -------",
};
constexpr std::string_view kAnnualTemplate = "####       ######.##        #######.##       #######.##";
constexpr std::array<std::string_view, 2> kMonthlyHeadings = {
    "MONTH  INTEREST PAID  PRINCIPAL PAID  BALANCE DUE",
    "=====  =============  ==============  ===========",
};
constexpr std::string_view kMonthPrinter = "##     ######.##      #######.##      #######.##";
constexpr std::string_view kMonthScreen = "##      ######.##      #######.##      #######.##";
using loans::kAmountLabel, loans::kChoiceStatus12, loans::kFirstMonthLabel, loans::kFirstYearLabel,
    loans::kLifeLabel, loans::kNeverPaidOff, loans::kPaymentLabel, loans::kRateLabel;

std::string pad(int blanks, std::string_view text) { return std::string(static_cast<size_t>(blanks), ' ') += text; }

// The number an answer begins with; nothing is dropped first, so an answer
// that starts with anything else is 0.
float leadingValue(std::string_view answer) {
    size_t end = 0;
    if (end < answer.size() && (answer[end] == '+' || answer[end] == '-')) ++end;
    const size_t digitsFrom = end;
    bool point = false, digit = false;
    for (; end < answer.size(); ++end) {
        const char c = answer[end];
        if (c == '.' && !point) point = true;
        else if (c >= '0' && c <= '9') digit = true;
        else break;
    }
    if (!digit) return 0;
    std::string number(answer.substr(digitsFrom, end - digitsFrom));
    if (number.front() == '.') number.insert(0, "0");
    double v = 0;
    std::from_chars(number.data(), number.data() + number.size(), v);
    return storeF(answer[0] == '-' ? -v : v);
}
}  // namespace

void LoanModule::scheduleDialog(Console& con) {
    destination_ = destinationChoice(con, 3);
    const std::array kinds{Choice{10, '1', " Annual Summary           "},
                           Choice{11, '2', " Detailed Monthly Schedule"}};
    kind_ = keyChoice(con, kinds, kCalcCol, kChoiceStatus12);
    inputStatusLine(con);
    rateEntry(con, 13);
    amountEntry(con, 14);
    lifeEntry(con, 15);
    con.cls();
    inputStatusLine(con);

    for (;;) {
        con.locate(5, 10);
        con.print(kFirstMonthLabel);
        m0_ = leadingValue(questionEntry(con, ""));
        // A part month would never reach December, so no year would close.
        if (m0_ >= 1 && m0_ <= 12 && m0_ == std::floor(m0_)) break;
        con.locate(5, 27);
        con.blanks(54);
        con.printAt(6, 27, "USE NUMERIC VALUE FOR MONTH (1-12)");
    }
    for (;;) {
        con.locate(6, 27);
        con.blanks(37);
        con.locate(6, 10);
        con.print(kFirstYearLabel);
        y0_ = leadingValue(questionEntry(con, ""));
        if (y0_ >= 1776) break;
        con.locate(6, 10);
        con.blanks(54);
        con.printAt(7, 27, "YEAR MUST BE GREATER THAN 1775      ");
    }
    M_ = cents(loans::payment(i_, n_, A_));

    con.locate(7, 10);
    con.blanks(49);
    con.locate(7, 10);
    con.print("Print all");
    writeNumber(con, Y_);
    con.print("years");
    rangeAnswer_ = firstCapital(questionEntry(con, ""));
    if (rangeAnswer_ == 'N') {
        for (;;) {
            con.locate(8, 10);
            S_ = storeF(numericEntry(con, "Start the Schedule with which year "));
            con.locate(9, 10);
            E_ = storeF(numericEntry(con, "End the Schedule with which year "));
            // A start after the end is let through: it prints no lines.
            if (!(S_ < y0_ || static_cast<double>(E_) > static_cast<double>(y0_) + Y_)) break;
            con.locate(8, 10);
            con.blanks(45);
            std::string error = " INPUT ERROR!";
            error.resize(45, ' ');
            con.printAt(9, 10, error);
        }
    }
    const int anchor = rangeAnswer_ == 'N' ? 11 : 9;
    con.locate(anchor, 10);
    ownTitleDialog(con, anchor, title_);
}

void LoanModule::monthlyHeadings(ReportOutput& out) {
    for (auto h : kMonthlyHeadings) out.line(pad(15, h));
}

void LoanModule::calendarYear(ReportOutput& out, float year) {
    out.line(pad(25, "FOR THE CALENDAR YEAR") + numberWord(year));
    out.line("");
}

void LoanModule::scheduleReport(Context& ctx, int& resumeFlag) {
    Console& con = ctx.con;
    ReportOutput out(ctx, destination_);
    const bool monthly = kind_ == '2';
    const bool range = rangeAnswer_ == 'N';
    if (!out.toPrinter()) {
        con.color(0, 3);
        con.cls();
    }
    out.line(headingLine(title_, kReportName));
    out.line("");
    if (!monthly) {
        out.line(pad(10, kRateLabel) + " =" + numberWord(R_));
        out.line(pad(10, kLifeLabel) + " =" + numberWord(Y_));
        out.line(pad(10, kAmountLabel) + " = $" + numberWord(A_));
        out.line(pad(10, kPaymentLabel) + " = $" + numberWord(M_));
        out.line("");
        out.line(pad(10, kRule));
        for (auto h : kAnnualHeadings) out.line(pad(10, h));
    } else {
        monthlyHeadings(out);
        calendarYear(out, range ? S_ : y0_);
    }

    bal_ = A_;
    m_ = m0_;
    y_ = y0_;
    Iy_ = Py_ = 0;
    lineCount_ = 0;
    pageYears_ = 0;
    for (;;) {
        con.poll();
        const loans::Payment pay = loans::schedulePayment(i_, bal_, M_);
        newBal_ = pay.balance;
        p_ = pay.principal;
        q_ = pay.interest;
        Iy_ = storeF(static_cast<double>(Iy_) + q_);
        Py_ = storeF(static_cast<double>(Py_) + p_);
        bool yearDone = false;
        if (monthly) {
            if (range && y_ < S_) {
                if (m_ == 12) {
                    Iy_ = Py_ = 0;
                    y_ = storeF(y_ + 1.0);
                    m_ = 0;
                    yearDone = true;
                }
            } else if (range && y_ > E_) {
                return endSchedule(ctx, out, resumeFlag);
            } else {
                monthLine(out);
            }
        }
        if (!yearDone && m_ == 12) {
            const bool ended = monthly ? yearEndBlock(ctx, out) : annualLine(ctx, out);
            if (ended) return endSchedule(ctx, out, resumeFlag);
        }
        if (newBal_ <= 0) break;
        if (newBal_ >= bal_) {
            // The payment does not lower the balance, so it never will.
            out.line(pad(monthly ? 15 : 10, kNeverPaidOff));
            if (!out.toPrinter()) pagePause(con);
            return endSchedule(ctx, out, resumeFlag);
        }
        bal_ = newBal_;
        m_ = storeF(m_ + 1.0);
    }
    // The last payment fell before December. The balance is 0 here, so the
    // annual line ends the report and makes its one closing pause itself.
    if (monthly) {
        yearEndBlock(ctx, out);
    } else {
        annualLine(ctx, out);
    }
    endSchedule(ctx, out, resumeFlag);
}

void LoanModule::monthLine(ReportOutput& out) {
    const auto tmpl = out.toPrinter() ? kMonthPrinter : kMonthScreen;
    out.line(pad(15, printUsing(tmpl, {double(m_), double(q_), double(p_), double(newBal_)})));
}

// True when the report ends here.
bool LoanModule::annualLine(Context& ctx, ReportOutput& out) {
    const bool range = rangeAnswer_ == 'N';
    if (!(range && (y_ < S_ || y_ > E_))) {
        if (!out.toPrinter()) ++lineCount_;
        out.line(pad(10, printUsing(kAnnualTemplate, {double(y_), double(Iy_), double(Py_), double(newBal_)})));
        if (!out.toPrinter() && lineCount_ == 11) {
            lineCount_ = -11;
            pagePause(ctx.con);
        }
    }
    Iy_ = Py_ = 0;
    y_ = storeF(y_ + 1.0);
    m_ = 0;
    if (newBal_ > 0) return false;
    if (!out.toPrinter() && lineCount_ != -11) pagePause(ctx.con);
    return true;
}

// True when the report ends here.
bool LoanModule::yearEndBlock(Context& ctx, ReportOutput& out) {
    // Money is shown cents-rounded; the sums carry the error of 12 additions.
    out.line(pad(15, "Interest Paid During") + numberWord(y_) + " =" + numberWord(cents(Iy_)));
    out.line(pad(15, "Principal Paid During") + numberWord(y_) + " =" + numberWord(cents(Py_)));
    out.line(pad(15, "Principal Outstanding at Year End =") + numberWord(newBal_));
    if (out.toPrinter()) out.line("");
    Iy_ = Py_ = 0;
    y_ = storeF(y_ + 1.0);
    m_ = 0;
    ++pageYears_;
    if (rangeAnswer_ == 'N' && y_ > E_) {
        if (!out.toPrinter()) pagePause(ctx.con);
        return true;
    }
    if (out.toPrinter() && pageYears_ == 3) {
        out.eject();
        pageYears_ = 0;
        if (newBal_ > 0) {
            out.line(headingLine(title_, kReportName));
            out.line("");
            monthlyHeadings(out);
        }
    }
    if (!out.toPrinter()) pagePause(ctx.con);
    if (newBal_ <= 0) return true;
    if (!out.toPrinter()) {
        out.line(headingLine(title_, kReportName));
        out.line("");
        monthlyHeadings(out);
    }
    calendarYear(out, y_);
    return false;
}

void LoanModule::endSchedule(Context& ctx, ReportOutput& out, int& resumeFlag) {
    if (out.toPrinter() && (kind_ == '1' || pageYears_ > 0)) out.eject();
    out.finish();
    Iy_ = Py_ = 0;
    pageYears_ = 0;
    ctx.con.cls();
    resumeFlag = 151;
}

}  // namespace pw
