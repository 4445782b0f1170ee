// Selection 4: the withdrawals, the balance and the interest year by year,
// on the screen or the printer.
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "retirement/compute.h"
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
// The names stand in the order of the values that write passes to row. The 3 counts from zero and
// picks the amount remaining, so moving a column means changing it as well.
const Table kTable{kLine, 0,
                   {"Year", "Annual Income", "Principal Withdrawn (First of Year)", "Amount Remaining (End of Year)",
                    "Interest Earned (For the Year)"},
                   {{"Amount remaining by year", false, 1, {3}}}};
constexpr std::string_view kLackOfFunds = "       You lack sufficient funds for the next year's requirement.";
constexpr std::string_view kMore = "   Press any key to see rest of schedule";

// Writes the report from a finished job and searches nothing itself. The job is held by reference
// and must outlive the schedule, which is why both users build one for a single call.
class WithdrawalSchedule : public Schedule {
public:
    explicit WithdrawalSchedule(const RetirementModule::ScheduleJob& job) : job_(job) {}
    void write(ReportOutput& out) override;

private:
    void heading(ReportOutput& out);

    const RetirementModule::ScheduleJob& job_;
    retirement::YearTables t_;
};

// The rates are turned back from the plan's fractions, so an r of 0.07 is given as 7. W is the
// withdrawal the search found, not an entry.
void WithdrawalSchedule::heading(ReportOutput& out) {
    const RetirementModule::Terms& t = job_.terms;
    const bool printer = out.toPrinter();
    // Unlike the other reports, the name is not set in by 10 blanks.
    out.heading(job_.title, printer ? kPrinterName : kScreenName, 0);
    out.line("");
    auto input = [&out](std::string_view label, std::string_view equals, float v) {
        out.labelledNumber(7, label, equals, v);
    };
    input("Original Lump Sum Invested", " = $", t.L);
    input("Annual Interest Earned on this Investment (%)", " =", storeF(t.plan.r * 100.0));
    input("Amount to Withdraw in Base Year", " = $", t.W);
    input("Inflation Rate expected during Life of Plan (%)", " =", storeF(t.plan.f * 100.0));
    input("Number of Years in Your Plan", " =", t.Y);
    out.line("");
    for (auto h : kHeadings) out.line(h);
    out.line(printer ? kPrinterRule : kScreenRule);
    if (printer) out.line("");
    out.table(kTable);
}

void WithdrawalSchedule::write(ReportOutput& out) {
    const RetirementModule::Terms& t = job_.terms;
    Console& con = out.con();
    heading(out);
    // The tables are rebuilt from the lump sum on every run.
    t_.start(t.L);
    bool lack = false;
    Pager pager(10, 20);
    // Only whole years are run: an entry of 20.5 gives 20 rows at most.
    for (int y = 1; y <= t.years; ++y) {
        con.poll();
        t_.year(y, t.W, t.plan);
        const auto k = static_cast<size_t>(y);
        // This test comes before the range test, so a shortfall in a year outside the range ends
        // the report too. The failing year gets no row. A smaller overdraft does not stop it: a
        // balance of -400 is still listed, one of -1,000 is not.
        if (t_.B[k] < retirement::kLackOfFunds) {
            lack = true;
            break;
        }
        const auto yf = static_cast<float>(y);
        // Years outside the range are skipped only after they are computed, since each year
        // follows from the one before. A range of 5 to 10 still needs years 1 to 4. Both ends are
        // included.
        if (!job_.range.all() && (yf < job_.range.start || yf > job_.range.end)) continue;
        out.row({double(y), double(t_.I[k]), double(t_.P[k]), double(t_.B[k]), double(t_.E[k])});
        // Rows are counted for the screen alone, so a printed schedule never stops for a key.
        if (!out.toPrinter() && pager.add()) pagePause(con, kMore);
    }
    if (lack) {
        out.line("");
        out.message(kLackOfFunds);
    }
    if (out.toPrinter()) return;  // the runner ejects the page
    // A pause that has just been made ends the report, unless the lack of
    // funds was shown after it.
    if (pager.atPageEnd() && !lack) return;
    continuePrompt(con);
}

}  // namespace

// The search runs before the range and title are asked for, so inputs without an answer end the
// dialog early and the caller skips the report.
bool RetirementModule::scheduleDialog(Console& con) {
    const Destination destination = destinationChoice(con, 3);
    con.color(colour::Prompt);
    amountEntry(con, 10);
    rateEntry(con, 11);
    inflationEntry(con, 12);
    yearsEntry(con, 13);
    plan();
    const auto found = retirement::withdrawalAnswer(terms_, thinking(con));
    if (!found.ok()) {
        message(con, found.message);
        return false;
    }
    // The schedule runs on the W as found, not on the whole hundreds selection 2 shows: where that
    // shows 8,300, the first year here may start from 8,342.17.
    terms_.W = static_cast<float>(found.found);
    afterSearch(con);
    // The job is asked for only once there is an answer, so a failed search does not get this far.
    // It takes a copy of the terms, and later entries in terms_ cannot change what a restart
    // prints.
    ScheduleJob& job = newJob();
    job.destination = destination;
    job.terms = terms_;
    con.cls();
    inputStatusLine(con);
    rangeAndTitleDialogs(con, terms_.Y, job.range, job.title);
    con.color(colour::Menu);
    return true;
}

// Both a first run and a restart come through here, each with a fresh schedule that lives until
// runReport returns.
Outcome RetirementModule::scheduleReport(Context& ctx, const ScheduleJob& job) {
    WithdrawalSchedule schedule(job);
    return runReport(ctx, job.destination, schedule);
}

// No dialog or search runs here: the job must already hold the plan, the whole years and the W
// found, or write has nothing right to work from.
void retirement::captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture) {
    WithdrawalSchedule schedule(job);
    captureReport(ctx, schedule, capture);
}

}  // namespace pw
