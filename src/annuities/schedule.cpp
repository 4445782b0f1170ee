// Selection 5: the annuity's payout year by year, on the screen or the
// printer.
#include <string>
#include <string_view>

#include "annuities/annuities.h"
#include "annuities/annuity_math.h"
#include "annuities/compute.h"
#include "annuities/labels.h"
#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"

namespace pw {

namespace {
using annuities::kAmountLabel, annuities::kIncomeLabel, annuities::kLifeLabel, annuities::kRateLabel;

constexpr std::string_view kReportName = "ANNUITY SCHEDULE            $PENNYWIT              ";
constexpr std::string_view kRule = "---------------------------------------------------";
constexpr std::string_view kHeadings[] = {
    "END OF YEAR    BALANCE REMAINING    ANNUAL INTEREST",
    "-----------    -----------------    ---------------",
};
// Three number fields, filled in the order write passes them: year, balance, interest. The blanks
// between them keep each field under its heading in kHeadings.
constexpr std::string_view kLine = "    ##           ########.##          #######.##";
const Table kTable{kLine, 15, {"END OF YEAR", "BALANCE REMAINING", "ANNUAL INTEREST"},
                   {{"Balance remaining by year", false, 1, {1}}}};

std::string indent(std::string_view text) { return std::string(15, ' ') += text; }

// The report itself, from the job it was given.
class AnnuitySchedule : public Schedule {
public:
    explicit AnnuitySchedule(const AnnuityModule::ScheduleJob& job) : job_(job) {}
    void write(ReportOutput& out) override;

private:
    // Held by reference, so the job must outlive the schedule; both functions that build one use
    // it only within their own call.
    const AnnuityModule::ScheduleJob& job_;
};

// Replays the annuity payment by payment from the full amount, summing interest as it goes, and
// turns every twelfth month into one table row.
void AnnuitySchedule::write(ReportOutput& out) {
    const AnnuityModule::Terms& t = job_.terms;
    const bool printer = out.toPrinter();
    out.heading(job_.title, kReportName);
    out.line("");
    out.labelledNumber(15, kAmountLabel, " = $", t.P);
    out.labelledNumber(15, kIncomeLabel, " = $", t.W);
    out.labelledNumber(15, kLifeLabel, " = ", t.L, printer ? "" : " years");
    out.labelledNumber(15, kRateLabel, " = ", t.R);
    if (printer) out.line("");
    out.line(indent(kRule));
    for (auto h : kHeadings) out.line(indent(h));
    out.table(kTable);

    Console& con = out.con();
    float B = t.P, Iy = 0, year = 1;
    int month = 0;
    Pager pager(12, 20);
    // Whole months only: the part of a month after the last is dropped.
    long steps = 0;
    // A last year that is not full gets no row: L = 2.5 gives n = 30, so rows fall due after
    // months 12 and 24 and the remaining six months show nothing.
    for (float k = 1; k <= t.n; k = finance::nextMonth(k)) {
        if (++steps % finance::kPollEvery == 0) con.poll();
        const annuities::Month m = annuities::payoutMonth(t.i, B, t.W);
        Iy = storeF(static_cast<double>(Iy) + m.interest);
        ++month;
        // Next month's interest is worked out on this balance, so it must be carried over before
        // the year-end test skips the rest of the loop.
        B = m.balance;
        if (month < 12) continue;
        // The range only hides rows. For years 3 to 5, years 1 and 2 are still computed, because
        // the balance of year 3 depends on them.
        if (job_.range.all() || (year >= job_.range.start && year <= job_.range.end)) {
            out.row({double(year), double(B), double(Iy)});
            // On the printer the test stops before pager.add(), so rows are neither counted nor
            // paused for.
            if (!printer && pager.add()) out.pause();
        }
        month = 0;
        // Interest restarts and the year advances whether or not the row was shown, which keeps
        // the year numbers right under a range.
        Iy = 0;
        year = storeF(static_cast<double>(year) + 1.0);
    }
    // A page that has just filled has had its pause.
    if (!pager.atPageEnd()) out.pause();
}

}  // namespace

void AnnuityModule::scheduleDialog(Console& con) {
    ScheduleJob& job = newJob();
    job.destination = destinationChoice(con, 3);
    inputStatusLine(con);
    amountEntry(con, 10);
    lifeEntry(con, 11);
    rateEntry(con, 12);
    // The schedule's income is computed, not asked for, so this follows the three entries and
    // comes before the copy into the job; otherwise the job would carry an earlier W.
    terms_.W = annuities::incomeAnswer(terms_);
    job.terms = terms_;
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    rangeAndTitleDialogs(con, terms_.L, job.range, job.title);
    con.color(colour::Menu);
}

Outcome AnnuityModule::scheduleReport(Context& ctx, const ScheduleJob& job) {
    AnnuitySchedule schedule(job);
    return runReport(ctx, job.destination, schedule);
}

// Uses the same AnnuitySchedule as scheduleReport, so a change to write reaches both;
// job.destination plays no part here.
void annuities::captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture) {
    AnnuitySchedule schedule(job);
    captureReport(ctx, schedule, capture);
}

}  // namespace pw
