// Selection 4: the withdrawals, the balance and the interest year by year,
// on the screen or the printer.
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "retirement/labels.h"
#include "retirement/retirement.h"
#include "retirement/retirement_math.h"

namespace pw {

namespace {
// The report names of the screen and the printer differ by one blank.
constexpr std::string_view kScreenName = "       RETIREMENT PLANNING             $PENNYWIT              ";
constexpr std::string_view kPrinterName = "       RETIREMENT PLANNING            $PENNYWIT              ";
constexpr std::string_view kHeadings[] = {
    "                            Principal        Amount        Interest  ",
    "        Year    Annual      Withdrawn       Remaining       Earned    ",
    "                Income   (First of Year)  (End of Year)  (For the Year)",
};
constexpr std::string_view kScreenRule = "       ------  -------- ----------------  -------------  -------------- ";
constexpr std::string_view kPrinterRule = "       ------  -------- ---------------   -------------  --------------";
// Its sixth field gets no value, so the line ends after the fifth.
constexpr std::string_view kLine =
    "         ##     ######.     ######.##       #######.##      ######.##      #######.";
constexpr std::string_view kLackOfFunds = "       You lack sufficient funds for the next year's requirement.";
constexpr std::string_view kMore = "   Press any key to see rest of schedule";

class WithdrawalSchedule : public Schedule {
public:
    explicit WithdrawalSchedule(const RetirementModule::ScheduleJob& job) : job_(job) {}
    void write(ReportOutput& out) override;

private:
    void heading(ReportOutput& out);
    // The pause between screen pages: row 25, a key, a cleared screen.
    static void morePause(Console& con);

    const RetirementModule::ScheduleJob& job_;
    retirement::YearTables t_;
};

void WithdrawalSchedule::heading(ReportOutput& out) {
    const RetirementModule::Terms& t = job_.terms;
    const bool printer = out.toPrinter();
    std::string first = out.heading(job_.title, printer ? kPrinterName : kScreenName);
    // Unlike the other reports, the name is not set in by 10 blanks.
    if (job_.title.answer != 'Y') first.erase(0, 10);
    out.line(first);
    out.line("");
    out.line("       Original Lump Sum Invested = $" + numberWord(t.L));
    out.line("       Annual Interest Earned on this Investment (%) =" + numberWord(storeF(t.plan.r * 100.0)));
    out.line("       Amount to Withdraw in Base Year = $" + numberWord(t.W));
    out.line("       Inflation Rate expected during Life of Plan (%) =" + numberWord(storeF(t.plan.f * 100.0)));
    out.line("       Number of Years in Your Plan =" + numberWord(t.Y));
    out.line("");
    for (auto h : kHeadings) out.line(h);
    out.line(printer ? kPrinterRule : kScreenRule);
    if (printer) out.line("");
}

void WithdrawalSchedule::morePause(Console& con) {
    std::string text(kMore);
    text.resize(80, ' ');
    con.color(colour::KeyLine);
    con.printAt(25, 1, text);
    con.color(colour::Menu);
    con.waitKey();
    con.cls();
}

void WithdrawalSchedule::write(ReportOutput& out) {
    const RetirementModule::Terms& t = job_.terms;
    Console& con = out.con();
    heading(out);
    // The tables are rebuilt from the lump sum on every run.
    t_.start(t.L);
    bool lack = false;
    int count = 0;
    for (int y = 1; y <= t.years; ++y) {
        con.poll();
        t_.year(y, t.W, t.plan);
        const auto k = static_cast<size_t>(y);
        if (t_.B[k] < retirement::kLackOfFunds) {
            lack = true;
            break;
        }
        const auto yf = static_cast<float>(y);
        if (!job_.range.all() && (yf < job_.range.start || yf > job_.range.end)) continue;
        out.line(printUsing(kLine, {double(y), double(t_.I[k]), double(t_.P[k]), double(t_.B[k]), double(t_.E[k])}));
        if (++count == 10 && !out.toPrinter()) {
            count = -10;
            morePause(con);
        }
    }
    if (lack) {
        out.line("");
        out.line(kLackOfFunds);
    }
    if (out.toPrinter()) return;  // the runner ejects the page
    // A pause that has just been made ends the report, unless the lack of
    // funds was shown after it.
    if (count == -10 && !lack) return;
    continuePrompt(con);
}

}  // namespace

bool RetirementModule::scheduleDialog(Console& con) {
    const int destination = destinationChoice(con, 3);
    con.color(colour::Prompt);
    amountEntry(con, 10);
    rateEntry(con, 11);
    inflationEntry(con, 12);
    yearsEntry(con, 13);
    fractions();
    if (!checkYears(con)) return false;
    const auto found = retirement::withdrawalSearch(terms_.L, terms_.plan, terms_.years, thinking(con));
    if (!found.found) {
        message(con, retirement::kNoAnswer);
        return false;
    }
    terms_.W = found.value;
    afterSearch(con);
    job_.destination = destination;
    job_.terms = terms_;
    con.cls();
    inputStatusLine(con);
    rangeAndTitleDialogs(con, terms_.Y, job_.range, job_.title);
    con.color(colour::Menu);
    return true;
}

Outcome RetirementModule::scheduleReport(Context& ctx) {
    WithdrawalSchedule schedule(job_);
    return runReport(ctx, job_.destination, schedule);
}

}  // namespace pw
