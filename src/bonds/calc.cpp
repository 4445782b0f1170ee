// The portfolio evaluation as `pennywit calc bonds value` runs it: the
// report the evaluation prints, from a portfolio file that is only read.
// Creating, adding and deleting stay on the screens.
#include "bonds/bonds.h"
#include "bonds/evaluation.h"
#include "bonds/portfolio.h"
#include "common/calculation.h"

namespace pw::bonds {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

constexpr Input kValueInputs[] = {
    {"file", "NAME", "the portfolio: its name as the screen takes it (BONDS1, A:BONDS1) or a path to a .MNY file",
     Kind::Text},
    {"month", "M", "the month to use in computing the value (1-12)"},
    {"year", "Y", "the year to use in computing the value (1492 or later)"},
    calc::kOwnTitle,
    calc::kDriveA,
    calc::kDriveB,
};

Result value(Context& ctx, const Values& in) {
    EvaluationJob job;
    job.M = in.number("month");
    // As the month-and-year dialog asks again.
    if (!(job.M >= 1 && job.M <= 12)) in.refuse("month", "is not a month (1-12)");
    job.Y = in.number("year");
    if (!(job.Y >= 1492)) in.refuse("year", "is before 1492");
    job.title = in.title("title");
    std::string name;
    DataFile file = calc::openDataFile(ctx, in, "file", kExtension, name);
    Result r;
    r.report = true;
    captureEvaluation(ctx, job, name, file, r.capture);
    return r;
}

constexpr calc::Calculation kCalculations[] = {
    {"value", "every bond of a portfolio with its minimum cash value on a date, and the total", kValueInputs,
     value},
};
}  // namespace

}  // namespace pw::bonds

namespace pw {

calc::CalcCategory BondModule::calculations() const { return {"bonds", bonds::kCalculations}; }

}  // namespace pw
