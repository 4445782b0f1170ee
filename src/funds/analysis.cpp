// Selection 4: a fund's performance over a period of years, on the screen
// a page at a time or on the printer.
#include <array>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "funds/compute.h"
#include "funds/fund_file.h"
#include "funds/fund_math.h"
#include "funds/funds.h"
#include "funds/screen_parts.h"

namespace pw {

namespace {
using funds::YearLine;

constexpr std::string_view kReportName = "MUTUAL FUND ANALYSIS        $PENNYWIT              ";
constexpr std::string_view kPeriodHeading =
    "           ANNUAL INVESTMENTS OF $1000       $10,000 INVESTED ON JAN. 1,";
constexpr std::array<std::string_view, 4> kColumnHeadings = {
    " END OF      (Dollar-Cost Averaging)             (Fixed Investment Growth)    ",
    "  YEAR     Cumulative       Total Value      Value of Initial   Compound Rate",
    "         Amount Invested   of Investments       Investment        of Return",
    " ------  ---------------   --------------    ----------------   -------------",
};
constexpr std::string_view kLineTemplate =
    "  ####     $$######.        $$#########.      $$#########.        ###.###_%";
// The 2 and 3 count columns from 0 and pick the two results to compare: the total of the yearly
// investments and the value of the single one.
const Table kTable{kLineTemplate, 0,
                   {"END OF YEAR", "Cumulative Amount Invested", "Total Value of Investments",
                    "Value of Initial Investment", "Compound Rate of Return"},
                   {{"Value of both plans by year", false, 1, {2, 3}}}};

// Lines on a screen page: the headings count as 7 of the first.
constexpr int kPageLines = 20;
// The first page therefore holds 20 - 7 = 13 year lines, and later pages hold 20.
constexpr int kHeadingLines = 7;

// Writes the same report for the screen, the printer and a capture. It refers to the job without
// copying it, so the job must live until the report has run; the page count is local to write.
class FundAnalysis : public Schedule {
public:
    explicit FundAnalysis(const FundModule::AnalysisJob& job) : job_(job) {}

    void write(ReportOutput& out) override {
        // Computed first, so a closing value of 0 fails before anything is shown.
        const auto lines = funds::analyse(job_.fund.charge, job_.fund.start, job_.begin, job_.years);
        out.heading(job_.title, kReportName);
        // An answer of Y means that the report carries a title of the user's own; otherwise the
        // fund is named here.
        if (job_.title.answer != 'Y') {
            out.line("");
            out.labelled(std::string(10, ' ') + "Name of Fund: " + job_.fund.name,
                         {labelledValue("Name of Fund", shown(job_.fund.name))});
        }
        out.line("");
        out.labelled(std::string(kPeriodHeading) + numberWord(job_.begin),
                     {labelledValue(kPeriodHeading, whole(job_.begin))});
        for (auto h : kColumnHeadings) out.line(h);
        out.table(kTable);
        // A page pauses before the line that would not fit.
        Pager pager(kPageLines - kHeadingLines, kPageLines);
        for (const auto& l : lines) {
            // With 13 years there is no pause in the loop, only the continue prompt at the end;
            // with 14 the pause comes before the last line. Testing before the row is written
            // avoids two stops in a row when the final line fills a page.
            if (!out.toPrinter() && pager.atPageEnd()) out.pause();
            pager.add();
            out.row({double(l.year), l.invested, double(l.total), double(l.value), double(l.rate)});
        }
        if (!out.toPrinter()) continuePrompt(out.con());
    }

private:
    const FundModule::AnalysisJob& job_;
};

// A message on a red screen, then the continue prompt.
void refusal(Console& con, int col, std::string_view text) {
    con.color(15, 4);
    con.cls();
    con.printAt(12, col, text);
    continuePrompt(con);
}

}  // namespace

// Opens the file before asking anything, so a bad name shows up at once, then reads the period,
// builds the job and hands it to analysisReport. The refusals return before newJob, so a period
// that cannot be used does not start a new job.
void FundModule::analysis(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    const std::string& name = a.fileName;
    mode_ = Mode::Analysis;
    // The flag is up only during the open. If openRead fails by throwing, it stays set and marks
    // the failure as one of opening the file.
    a.openingFile = true;
    DataFile f = ctx.files.openRead(name, funds::kExt);
    a.openingFile = false;
    if (funds::emptyFile(con, f, name)) return;
    const Destination destination = destinationChoice(con, 7);
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    con.color(colour::Prompt);
    con.printAt(6, 10, "EVALUATION PERIOD:");
    funds::redBand(con, 8, 2);
    periodDialog(con);

    funds::Period period = funds::readPeriod(f, begin_, end_);
    // The file may end before the year asked for. For 1981 to 1990 in a file that ends with 1988,
    // end_ becomes 1988 and years_ below comes to 1988 - 1981 + 1 = 8, so the count must be taken
    // after this line.
    end_ = period.end;
    f.close();
    if (period.outcome == funds::Period::Outcome::StartNotFound) return refusal(con, 30, funds::kStartNotFound);
    if (period.outcome == funds::Period::Outcome::NotConsecutive) return refusal(con, 20, funds::kNotConsecutive);
    con.color(colour::Prompt);
    con.locate(15, 10);
    AnalysisJob& job = newJob();
    ownTitleDialog(con, 15, job.title);
    years_ = storeF(static_cast<double>(end_) - begin_ + 1.0);
    job.destination = destination;
    job.fund = period.fund;
    job.begin = begin_;
    job.end = end_;
    // The year lines move into the job, so period.years must not be used after this.
    job.years = std::move(period.years);
    analysisReport(ctx, job);
}

void FundModule::analysisReport(Context& ctx, const AnalysisJob& job) {
    FundAnalysis report(job);
    runReport(ctx, job.destination, report);  // the routine clears the screen after any selection
}

// Runs the same writer as analysisReport, so a change to the report's lines reaches both.
void funds::captureAnalysis(Context& ctx, const AnalysisJob& job, ReportCapture& capture) {
    FundAnalysis report(job);
    captureReport(ctx, report, capture);
}

}  // namespace pw
