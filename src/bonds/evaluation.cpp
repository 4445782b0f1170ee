#include "bonds/evaluation.h"

#include <cstdio>

#include "bonds/bond_math.h"
#include "bonds/portfolio.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "platform/files/files.h"

namespace pw::bonds {

namespace {

constexpr std::string_view kHeading = "        SAVINGS BOND PORTFOLIO        $PENNYWIT              ";
constexpr std::string_view kColumns1 = "        SERIAL NO.    FACE VALUE    MONTH YEAR    MINIMUM CURRENT VALUE";
constexpr std::string_view kColumns2 = "        ----------    ----------    ----- ----    ---------------------";
constexpr std::string_view kLine = "        \\          \\  $$######.       ##  ####      $$########.##";
constexpr std::string_view kTotal = "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $";

// Lines on a page: the counter starts at 5 after the heading, and a page
// ends when it reaches these.
constexpr int kPrinterPage = 58;
constexpr int kScreenPage = 20;

class Evaluation : public Schedule {
public:
    Evaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file)
        : ctx_(ctx), job_(job), name_(name), file_(file) {}

    void write(ReportOutput& out) override {
        float total = 0;
        int lines = 5;
        out.line(heading());
        out.line("");
        if (out.toPrinter()) {
            out.line("        File Name: " + name_ + "        Value Projected to:" + numberWord(job_.M) + "/" +
                     numberWord(job_.Y));
            out.line("");
        }
        out.line(kColumns1);
        out.line(kColumns2);
        while (!file_.eof()) {
            const Bond b = readBond(file_);
            const Valuation v = valueBond(b.face, b.month, b.year, job_.M, job_.Y);
            total = storeF(static_cast<double>(total) + v.V);
            out.line(bondLine(b.serial, b.face, b.month, b.year, v.V));
            ++lines;
            if (out.toPrinter() && lines == kPrinterPage) {
                lines = 0;
                out.eject();
            } else if (!out.toPrinter() && lines == kScreenPage) {
                lines = 0;
                out.pause();
            }
        }
        out.line("");
        out.line(std::string(kTotal) + numberWord(total));
        ctx_.files.closeAll();
        if (!out.toPrinter()) {
            out.con().color(15, 0);
            out.pause();
        }
    }

private:
    std::string heading() const {
        if (job_.title.answer == 'Y') return headingLine(job_.title, "", ctx_.clock.today());
        const Date d = ctx_.clock.today();
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
        return std::string(kHeading) + date;
    }

    Context& ctx_;
    const EvaluationJob& job_;
    const std::string& name_;
    DataFile& file_;
};

}  // namespace

std::string bondLine(std::string_view serial, double face, float month, float year, float value) {
    return printUsing(kLine, {serial, face, static_cast<double>(month), static_cast<double>(year),
                              static_cast<double>(value)});
}

Outcome printEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file) {
    Evaluation report(ctx, job, name, file);
    return runReport(ctx, job.destination, report);
}

}  // namespace pw::bonds
