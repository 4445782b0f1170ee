// Selection 5: the value of the plan and its interest at the end of each
// year, on the screen or the printer.
#include <array>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "periodic/compute.h"
#include "periodic/labels.h"
#include "periodic/periodic.h"
#include "periodic/plan_math.h"

namespace pw {

namespace {
using namespace periodic;

constexpr std::string_view kReportName = "PERIODIC INVESTMENT PLAN     $PENNYWIT             ";
// The year has room for two digits, the value for eight before the point and the interest for
// seven.
constexpr std::string_view kYearTemplate = "    ##           ########.##            #######.##";
// The screen's column heads are four columns wider than the printer's.
constexpr std::array<std::string_view, 3> kPrinterHeads = {
    "--------------------------------------------------",
    "END OF YEAR  VALUE OF INVESTMENTS  INTEREST EARNED",
    "-----------  --------------------  ---------------",
};
constexpr std::array<std::string_view, 3> kScreenHeads = {
    "------------------------------------------------------",
    "END OF YEAR    VALUE OF INVESTMENTS    INTEREST EARNED",
    "-----------    --------------------    ---------------",
};

const Table kTable{kYearTemplate, 15, {"END OF YEAR", "VALUE OF INVESTMENTS", "INTEREST EARNED"},
                   {{"Value of investments by year", false, 1, {1}}}};

// The same 15 is given to labelledNumber and kTable, so change them together.
std::string indent(std::string_view text) { return std::string(15, ' ') += text; }

// Writes the report once: the entries from the job, then a row for each closed year that walkPlan
// hands over. It holds a reference, so the job must outlive it; both users build it as a local
// around a single run, which also gives every run a fresh pager.
class PlanSchedule : public Schedule {
public:
    explicit PlanSchedule(const PeriodicModule::ScheduleJob& job) : job_(job) {}

    void write(ReportOutput& out) override {
        Console& con = out.con();
        out.heading(job_.title, kReportName);
        out.line("");
        out.labelledNumber(15, kValueLabel, " = $", job_.value);
        const std::string_view deposits = depositName(job_.depositCode);
        out.labelledNumber(15, kDepositLabel, " = $", job_.A, deposits, deposits);
        out.labelledNumber(15, kLifeLabel, " = ", job_.Y);
        out.labelledNumber(15, kRateLabel, " = ", job_.percent);
        const std::string_view compounded = compoundingName(job_.compoundingCode);
        out.labelled(indent("Compounded ") + std::string(compounded), {labelledValue("Compounded", shown(compounded))});
        out.line("");
        // Both head arrays have the same type, three string views, which lets one conditional
        // choose between them.
        for (auto h : out.toPrinter() ? kPrinterHeads : kScreenHeads) out.line(indent(h));
        out.table(kTable);

        walkPlan(
            job_.plan, job_.A,
            [&](const YearLine& l) {
                // The walk covers the whole plan even when a range is set, because a year's
                // balance builds on the one before. With a range of 3 to 5, years 1 and 2 are
                // computed but dropped here, and they take no line of the pager; years 3 and 5
                // themselves are printed.
                if (!job_.range.all() && (l.year < job_.range.start || l.year > job_.range.end)) return;
                out.row({double(l.year), double(l.value), double(l.interest)});
                if (!out.toPrinter() && pager_.add()) out.pause();
            },
            [&con] { con.poll(); });
        // A page that the last row has just filled had its pause in the loop, so only a part page
        // waits here. The printer gets no pauses.
        if (!out.toPrinter() && !pager_.atPageEnd()) out.pause();
    }

private:
    const PeriodicModule::ScheduleJob& job_;
    Pager pager_{11, 20};
};
}  // namespace

void PeriodicModule::scheduleDialog(Console& con) {
    // The old job goes first and the new one is stored only after the last dialog, so an exception
    // on the way leaves no half-filled job behind.
    job_.reset();
    const Destination destination = destinationChoice(con, 9);
    inputStatusLine(con);
    terms_.A = calcEntry(con, 16, kDepositLabel);
    terms_.Y = calcEntry(con, 17, kLifeLabel);
    terms_.percent = calcEntry(con, 18, kRateLabel);
    ScheduleJob job = planJob(terms_.depositCode, terms_.compoundingCode, terms_.A, terms_.Y, terms_.percent);
    job.destination = destination;
    // Keeps terms_.plan in step with the entries just stored beside it, as the single answers do.
    terms_.plan = job.plan;
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    rangeAndTitleDialogs(con, job.Y, job.range, job.title);
    job_ = std::move(job);
}

Outcome PeriodicModule::scheduleReport(Context& ctx, const ScheduleJob& job) {
    PlanSchedule schedule(job);
    return runReport(ctx, job.destination, schedule);
}

// Uses the same writer as the screen and the printer, so the captured figures come from the same
// walk. The job's destination is not read here.
void periodic::captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture) {
    PlanSchedule schedule(job);
    captureReport(ctx, schedule, capture);
}

}  // namespace pw
