// Selection 5: the value of the investment at the end of each year, on the
// screen or the printer.
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/finance.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "fixed/compute.h"
#include "fixed/fixed.h"
#include "fixed/fixed_math.h"
#include "fixed/labels.h"

namespace pw {

namespace {
using namespace fixed;

constexpr std::string_view kReportName = "FIXED INVESTMENT GROWTH       $PENNYWIT            ";
constexpr std::string_view kYearTemplate = "    ##         ########.##            #######.##";
constexpr std::string_view kHeads[] = {
    "--------------------------------------------------",
    "END OF YEAR    INVESTMENT VALUE    INTEREST EARNED",
    "-----------    ----------------    ---------------",
};

// The 15 equals the indent that write gives the kHeads lines; change both together, or the figures
// no longer stand under their headings. The {1} counts columns from 0, so it means INVESTMENT
// VALUE.
const Table kTable{kYearTemplate, 15, {"END OF YEAR", "INVESTMENT VALUE", "INTEREST EARNED"},
                   {{"Investment value by year", false, 1, {1}}}};

std::string indent(std::string_view text) { return std::string(15, ' ') += text; }

// One writer serves the screen, the printer and the capture. It keeps a reference to the job, so
// the job must outlive it, and it carries its own page count, so each run builds a new object.
class GrowthSchedule : public Schedule {
public:
    explicit GrowthSchedule(const FixedModule::ScheduleJob& job) : job_(job) {}

    void write(ReportOutput& out) override {
        Console& con = out.con();
        out.heading(job_.title, kReportName);
        out.line("");
        out.labelledNumber(15, kValueLabel, " = $", job_.V);
        out.labelledNumber(15, kInitialLabel, " = $", job_.P);
        out.labelledNumber(15, kYearsLabel, " =", job_.Y);
        // The rate as entered, not cents-rounded.
        const float percent = storeF(static_cast<double>(job_.r) * 100.0);
        out.labelledNumber(15, kRateLabel, " =", percent);
        const std::string_view compounded = compoundingName(job_.code);
        out.labelled(indent("Compounded ") + std::string(compounded), {labelledValue("Compounded", shown(compounded))});
        out.line("");
        for (auto h : kHeads) out.line(indent(h));
        out.table(kTable);

        // Each year compounds the rounded balance of the year before; a
        // part year at the end gets no line.
        float previous = job_.P;
        // k is a year number here. With Y = 2.5 the loop writes years 1 and 2 and ends at 3; with
        // Y below 1 it writes no line.
        for (float k = 1; k <= job_.Y; k = finance::nextMonth(k)) {
            con.poll();
            const float B = yearEnd(previous, job_.r, job_.n);
            const float interest = storeF(static_cast<double>(B) - previous);
            // The range limits what is shown, not what is computed: for years 5 to 7 the first
            // four still run, because each balance starts from the one before.
            if (job_.range.all() || (k >= job_.range.start && k <= job_.range.end)) {
                out.row({double(k), double(B), double(interest)});
                // The row is written before it is counted, so the pause comes below a full page.
                // For the printer the test ends at toPrinter and the page count stays untouched.
                if (!out.toPrinter() && pager_.add()) out.pause();
            }
            previous = B;
        }
        // A last row that filled its page has already paused in the loop; this pause is for a page
        // that is partly filled.
        if (!out.toPrinter() && !pager_.atPageEnd()) out.pause();
    }

private:
    const FixedModule::ScheduleJob& job_;
    Pager pager_{10, 20};
};
}  // namespace

// job_ is emptied first and set again as the last step, so a dialog left halfway leaves no
// half-filled job. The compounding code must already be in terms_, since its name is shown before
// the entries.
void FixedModule::scheduleDialog(Console& con) {
    job_.reset();
    for (int row = 7; row <= 11; ++row) {
        con.locate(row, 31);
        con.blanks(47);
    }
    con.locate(7, 31);
    con.print(std::string(8, ' ') + std::string(compoundingName(terms_.code)));
    const Destination destination = destinationChoice(con, 6);
    inputStatusLine(con);
    terms_.P = calcEntry(con, 14, kInitialLabel);
    terms_.Y = calcEntry(con, 15, kYearsLabel);
    terms_.r = fraction(calcEntry(con, 16, kRateLabel));
    // growthJob takes its figures from terms_, so it follows the three entries; the range dialog
    // below needs job.Y in turn.
    ScheduleJob job = growthJob(terms_);
    job.destination = destination;
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    rangeAndTitleDialogs(con, job.Y, job.range, job.title);
    job_ = std::move(job);
}

Outcome FixedModule::scheduleReport(Context& ctx, const ScheduleJob& job) {
    GrowthSchedule schedule(job);
    return runReport(ctx, job.destination, schedule);
}

void fixed::captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture) {
    GrowthSchedule schedule(job);
    captureReport(ctx, schedule, capture);
}

}  // namespace pw
