// The performance analysis as `pennywit calc funds analysis` runs it: the
// report the analysis prints, from a fund file that is only read.
// Creating, updating and the review stay on the screens.
#include "common/calculation.h"
#include "common/numfmt.h"
#include "funds/compute.h"
#include "funds/funds.h"

namespace pw::funds {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

constexpr Input kAnalysisInputs[] = {
    {"file", "NAME", "the fund file: its name as the screen takes it (FUND1, A:FUND1) or a path to a .FND file",
     Kind::Text},
    {"from", "YEAR", "the beginning year of the evaluation period"},
    {"to", "YEAR", "the ending year (a year past the file's last ends with it)"},
    calc::kOwnTitle,
    calc::kDriveA,
    calc::kDriveB,
};

Result analysis(Context& ctx, const Values& in) {
    AnalysisJob job;
    job.begin = in.number("from");
    job.end = in.number("to");
    // As the period dialog asks again.
    switch (checkPeriod(job.begin, job.end)) {
        case PeriodCheck::Invalid:
            if (job.begin < 1776) in.refuse("from", "is before 1776");
            in.refuse("to", "is before --from");
        case PeriodCheck::TooMany: in.refuse("to", "is more than 50 years from --from");
        case PeriodCheck::Fine: break;
    }
    job.title = in.title("title");
    std::string name;
    DataFile f = calc::openDataFile(ctx, in, "file", kExt, name);
    Result r;
    if (f.eof()) {
        r.fail(noFundData(name));
        return r;
    }
    Period period = readPeriod(f, job.begin, job.end);
    f.close();
    if (period.outcome == Period::Outcome::StartNotFound) r.fail(kStartNotFound);
    if (period.outcome == Period::Outcome::NotConsecutive) r.fail(kNotConsecutive);
    if (r.failed) return r;
    job.fund = period.fund;
    job.end = period.end;
    job.years = std::move(period.years);
    r.report = true;
    captureAnalysis(ctx, job, r.capture);
    return r;
}

constexpr calc::Calculation kCalculations[] = {
    {"analysis", "a fund's performance year by year over a period", kAnalysisInputs, analysis},
};
}  // namespace

}  // namespace pw::funds

namespace pw {

calc::CalcCategory FundModule::calculations() const { return {"funds", funds::kCalculations}; }

}  // namespace pw
