// Selection 8: the loan's payoff by calendar year, as an annual summary or
// month by month, on the screen or the printer.
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/parse.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "loans/labels.h"
#include "loans/loan_math.h"
#include "loans/compute.h"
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
const Table kAnnualTable{kAnnualTemplate, 10, {"YEAR", "INTEREST PAID", "PRINCIPAL PAID", "BALANCE DUE"},
                         {{"Balance due by year", false, 1, {3}},
                          {"Interest and principal paid by year", true, 1, {1, 2}}}};
const std::vector<std::string> kMonthlyHeads = {"YEAR", "MONTH", "INTEREST PAID", "PRINCIPAL PAID", "BALANCE DUE"};
// Month by month, labelled by the year.
const std::vector<doc::Chart> kMonthlyCharts = {{"Balance due by month", false, 1, {4}, 12},
                                                {"Interest and principal paid by month", false, 1, {2, 3}, 12}};
using loans::kAmountLabel, loans::kChoiceStatus12, loans::kFirstMonthLabel, loans::kFirstYearLabel,
    loans::kLifeLabel, loans::kNeverPaidOff, loans::kPaymentLabel, loans::kRateLabel;

std::string pad(int blanks, std::string_view text) { return std::string(static_cast<size_t>(blanks), ' ') += text; }

}  // namespace

void LoanModule::scheduleDialog(Console& con) {
    ScheduleJob& job = newJob();
    // One blank, filled rather than copied: GCC 12 reports a copy of a
    // literal into a string as overlapping (-Wrestrict, a false report).
    job.title.text.assign(1, ' ');
    job.destination = destinationChoice(con, 3);
    const std::array kinds{Choice{10, '1', " Annual Summary           "},
                           Choice{11, '2', " Detailed Monthly Schedule"}};
    job.kind = keyChoice(con, kinds, kCalcCol, kChoiceStatus12) == '1' ? ScheduleKind::Annual : ScheduleKind::Monthly;
    inputStatusLine(con);
    rateEntry(con, 13);
    amountEntry(con, 14);
    lifeEntry(con, 15);
    con.cls();
    inputStatusLine(con);

    for (;;) {
        con.locate(5, 10);
        con.print(kFirstMonthLabel);
        job.m0 = storeF(answerNumber(questionEntry(con, "")));
        // A part month would never reach December, so no year would close.
        if (job.m0 >= 1 && job.m0 <= 12 && job.m0 == std::floor(job.m0)) break;
        con.locate(5, 27);
        con.blanks(54);
        con.printAt(6, 27, "USE NUMERIC VALUE FOR MONTH (1-12)");
    }
    for (;;) {
        con.locate(6, 27);
        con.blanks(37);
        con.locate(6, 10);
        con.print(kFirstYearLabel);
        job.y0 = storeF(answerNumber(questionEntry(con, "")));
        if (job.y0 >= 1776) break;
        con.locate(6, 10);
        con.blanks(54);
        con.printAt(7, 27, "YEAR MUST BE GREATER THAN 1775      ");
    }
    terms_.M = cents(loans::payment({.i = terms_.i, .n = terms_.n, .A = terms_.A}));

    con.locate(7, 10);
    con.blanks(49);
    con.locate(7, 10);
    con.print("Print all");
    writeNumber(con, terms_.Y);
    con.print("years");
    job.range = firstCapital(questionEntry(con, "")) == 'N';
    if (job.range) {
        for (;;) {
            con.locate(8, 10);
            job.S = storeF(numericEntry(con, "Start the Schedule with which year "));
            con.locate(9, 10);
            job.E = storeF(numericEntry(con, "End the Schedule with which year "));
            // A start after the end is let through: it prints no lines.
            if (!(job.S < job.y0 || static_cast<double>(job.E) > static_cast<double>(job.y0) + terms_.Y)) break;
            con.locate(8, 10);
            con.blanks(45);
            std::string error = " INPUT ERROR!";
            error.resize(45, ' ');
            con.printAt(9, 10, error);
        }
    }
    const int anchor = job.range ? 11 : 9;
    con.locate(anchor, 10);
    ownTitleDialog(con, anchor, job.title);
}

namespace {

// The report itself: the loan's payoff month by month, printed as year
// lines or as monthly blocks. What persists is the job it was given.
class LoanSchedule : public Schedule {
public:
    using Terms = LoanModule::Terms;
    using Job = LoanModule::ScheduleJob;
    LoanSchedule(const Terms& t, const Job& j) : t_(t), job_(j) {}

    void write(ReportOutput& out) override;
    bool finalEject() const override { return job_.kind == LoanModule::ScheduleKind::Annual || pageYears_ > 0; }

private:
    bool monthly() const { return job_.kind == LoanModule::ScheduleKind::Monthly; }
    bool range() const { return job_.range; }
    void monthLine(ReportOutput& out);
    bool annualLine(ReportOutput& out);
    bool yearEndBlock(ReportOutput& out);
    void yearTotals(ReportOutput& out);
    void neverPaidOff(ReportOutput& out);
    void monthlyHeadings(ReportOutput& out);
    void calendarYear(ReportOutput& out, float year);

    const Terms& t_;
    const Job& job_;
    float bal_ = 0, newBal_ = 0, m_ = 0, y_ = 0, p_ = 0, q_ = 0, Iy_ = 0, Py_ = 0;
    Pager pager_{11, 22};  // annual lines on the screen
    int pageYears_ = 0;    // monthly blocks on the printed page
};

void LoanSchedule::monthlyHeadings(ReportOutput& out) {
    for (auto h : kMonthlyHeadings) out.line(pad(15, h));
}

void LoanSchedule::calendarYear(ReportOutput& out, float year) {
    out.line(pad(25, "FOR THE CALENDAR YEAR") + numberWord(year));
    out.line("");
}

void LoanSchedule::write(ReportOutput& out) {
    Console& con = out.con();
    out.heading(job_.title, kReportName);
    out.line("");
    if (!monthly()) {
        out.labelledNumber(10, kRateLabel, " =", t_.R);
        out.labelledNumber(10, kLifeLabel, " =", t_.Y);
        out.labelledNumber(10, kAmountLabel, " = $", t_.A);
        out.labelledNumber(10, kPaymentLabel, " = $", t_.M);
        out.line("");
        out.line(pad(10, kRule));
        for (auto h : kAnnualHeadings) out.line(pad(10, h));
        out.table(kAnnualTable);
    } else {
        monthlyHeadings(out);
        out.table({out.toPrinter() ? kMonthPrinter : kMonthScreen, 15, kMonthlyHeads, kMonthlyCharts});
        calendarYear(out, range() ? job_.S : job_.y0);
    }

    bal_ = t_.A;
    m_ = job_.m0;
    y_ = job_.y0;
    bool wholeYear = false;  // the year being run started in January
    float yearStart = 0;     // the balance before its first payment
    for (;;) {
        con.poll();
        if (m_ == 1) {
            wholeYear = true;
            yearStart = bal_;
        }
        const loans::Payment pay = loans::schedulePayment(t_.i, bal_, t_.M);
        newBal_ = pay.balance;
        p_ = pay.principal;
        q_ = pay.interest;
        Iy_ = storeF(static_cast<double>(Iy_) + q_);
        Py_ = storeF(static_cast<double>(Py_) + p_);
        bool yearDone = false;
        if (monthly()) {
            if (range() && y_ < job_.S) {
                if (m_ == 12) {
                    Iy_ = Py_ = 0;
                    y_ = storeF(y_ + 1.0);
                    m_ = 0;
                    yearDone = true;
                }
            } else if (range() && y_ > job_.E) {
                return;
            } else {
                monthLine(out);
            }
        }
        if (!yearDone && m_ == 12) {
            // A whole year that left the balance where it was: every year
            // after it would too, so once no asked-for year lies ahead the
            // report ends with the message instead of running for ever. (A
            // monthly range ends by itself after its last year.)
            const bool stuck = wholeYear && newBal_ > 0 && newBal_ >= yearStart &&
                               !(range() && (monthly() || y_ < job_.S));
            if (stuck) return neverPaidOff(out);
            const bool ended = monthly() ? yearEndBlock(out) : annualLine(out);
            if (ended) return;
        }
        if (newBal_ <= 0) break;
        bal_ = newBal_;
        m_ = storeF(m_ + 1.0);
    }
    // The last payment fell before December. The balance is 0 here, so the
    // annual line ends the report and makes its one closing pause itself.
    if (monthly()) {
        yearEndBlock(out);
    } else {
        annualLine(out);
    }
}

void LoanSchedule::monthLine(ReportOutput& out) {
    out.row(whole(y_), {double(m_), double(q_), double(p_), double(newBal_)});
}

// True when the report ends here.
bool LoanSchedule::annualLine(ReportOutput& out) {
    if (!(range() && (y_ < job_.S || y_ > job_.E))) {
        out.row({double(y_), double(Iy_), double(Py_), double(newBal_)});
        if (!out.toPrinter() && pager_.add()) out.pause();
    }
    Iy_ = Py_ = 0;
    y_ = storeF(y_ + 1.0);
    m_ = 0;
    if (newBal_ > 0) return false;
    if (!pager_.atPageEnd()) out.pause();
    return true;
}

void LoanSchedule::yearTotals(ReportOutput& out) {
    // The sums as they are, with the error of their 12 additions.
    const std::string interest = "Interest Paid During" + numberWord(y_), principal = "Principal Paid During" + numberWord(y_);
    out.labelledNumber(15, interest, " =", Iy_);
    out.labelledNumber(15, principal, " =", Py_);
    out.labelledNumber(15, "Principal Outstanding at Year End", " =", newBal_);
    if (out.toPrinter()) out.line("");
}

// The year's line or totals, then the message; the report ends.
void LoanSchedule::neverPaidOff(ReportOutput& out) {
    if (monthly()) {
        yearTotals(out);
        ++pageYears_;
    } else if (!(range() && y_ > job_.E)) {
        out.row({double(y_), double(Iy_), double(Py_), double(newBal_)});
        if (!out.toPrinter() && pager_.add()) out.pause();
    }
    out.message(pad(monthly() ? 15 : 10, kNeverPaidOff));
    out.pause();
}

// True when the report ends here.
bool LoanSchedule::yearEndBlock(ReportOutput& out) {
    yearTotals(out);
    Iy_ = Py_ = 0;
    y_ = storeF(y_ + 1.0);
    m_ = 0;
    ++pageYears_;
    if (range() && y_ > job_.E) {
        out.pause();
        return true;
    }
    if (out.toPrinter() && pageYears_ == 3) {
        out.eject();
        pageYears_ = 0;
        if (newBal_ > 0) {
            out.heading(job_.title, kReportName);
            out.line("");
            monthlyHeadings(out);
        }
    }
    out.pause();
    if (newBal_ <= 0) return true;
    if (!out.toPrinter()) {
        out.heading(job_.title, kReportName);
        out.line("");
        monthlyHeadings(out);
    }
    calendarYear(out, y_);
    return false;
}

}  // namespace

Outcome LoanModule::scheduleReport(Context& ctx, const ScheduleJob& job) {
    LoanSchedule schedule(terms_, job);
    return runReport(ctx, job.destination, schedule);
}

void loans::captureSchedule(Context& ctx, const Terms& t, const ScheduleJob& job, ReportCapture& capture) {
    LoanSchedule schedule(t, job);
    captureReport(ctx, schedule, capture);
}

}  // namespace pw
