/*
 * Reports what each bond of a portfolio file is worth on the job's date, and the total. Both entry
 * points wrap the open file in the same Schedule, which is either run to the job's destination or
 * captured. Its write reads the file from where it stands to the end and then closes all files, so
 * each report needs a newly opened file.
 */
#include "bonds/evaluation.h"

#include "bonds/bond_math.h"
#include "bonds/portfolio.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "platform/files/files.h"

namespace pw::bonds {

namespace {

// Set in by 8 blanks, not the 10 of the other reports.
constexpr std::string_view kReportName = "SAVINGS BOND PORTFOLIO        $PENNYWIT              ";
constexpr int kHeadingIndent = 8;
constexpr std::string_view kColumns1 = "        SERIAL NO.    FACE VALUE    MONTH YEAR    MINIMUM CURRENT VALUE";
constexpr std::string_view kColumns2 = "        ----------    ----------    ----- ----    ---------------------";
constexpr std::string_view kTotal = "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $";
const Table kTable{kLine, 0, {"SERIAL NO.", "FACE VALUE", "MONTH", "YEAR", "MINIMUM CURRENT VALUE"}, {}};

// Bond lines on a page: the heading counts as 5 lines of the first, and a
// page holds these.
constexpr int kPrinterPage = 58;
constexpr int kScreenPage = 20;
constexpr int kHeadingLines = 5;

// Holds references only, so the job, name and file must outlive it; both callers use it within a
// single call.
class Evaluation : public Schedule {
public:
    Evaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file)
        : ctx_(ctx), job_(job), name_(name), file_(file) {}

    void write(ReportOutput& out) override {
        float total = 0;
        const int page = out.toPrinter() ? kPrinterPage : kScreenPage;
        // The first page gives up 5 lines to the heading: 53 bonds and then 58 a page on the
        // printer, 15 and then 20 on the screen.
        Pager pager(page - kHeadingLines, page);
        out.heading(job_.title, kReportName, kHeadingIndent);
        out.line("");
        if (out.toPrinter()) {
            out.labelled("        File Name: " + name_ + "        Value Projected to:" + numberWord(job_.M) + "/" +
                             numberWord(job_.Y),
                         {labelledValue("File Name", shown(name_)),
                          labelledValue("Value Projected to", shown(plainNumber(job_.M) + "/" + plainNumber(job_.Y)))});
            out.line("");
        }
        out.line(kColumns1);
        out.line(kColumns2);
        out.table(kTable);
        // The end is tested before each read, so an empty portfolio still gets its headings and a
        // total of 0.
        while (!file_.eof()) {
            const Bond b = readBond(file_);
            const Valuation v = valueBond(b.face, b.month, b.year, job_.M, job_.Y);
            // A bond bought after the chosen date is valued at 0: it is listed but adds nothing.
            // The sum is rounded back to a float after every bond.
            total = storeF(static_cast<double>(total) + v.V);
            out.row({b.serial, b.face, static_cast<double>(b.month), static_cast<double>(b.year),
                     static_cast<double>(v.V)});
            if (!pager.add()) continue;
            if (out.toPrinter()) out.eject();
            else out.pause();
        }
        out.line("");
        out.labelled(std::string(kTotal) + numberWord(total),
                     {labelledValue("TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS", shown(total))});
        // Closed before the last pause, so the portfolio is not held open while the total stays on
        // the screen.
        ctx_.files.closeAll();
        if (!out.toPrinter()) {
            out.con().color(15, 0);
            out.pause();
        }
    }

private:
    Context& ctx_;
    const EvaluationJob& job_;
    const std::string& name_;
    DataFile& file_;
};

}  // namespace

Outcome printEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file) {
    Evaluation report(ctx, job, name, file);
    return runReport(ctx, job.destination, report);
}

void captureEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file,
                       ReportCapture& capture) {
    Evaluation report(ctx, job, name, file);
    captureReport(ctx, report, capture);
}

}  // namespace pw::bonds
