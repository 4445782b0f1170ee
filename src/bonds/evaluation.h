#pragma once
// The portfolio evaluation report: every bond with its minimum value on the
// chosen date, and the total.
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/report.h"

namespace pw {
class DataFile;
}

namespace pw::bonds {

// What a restart after a printer failure prints again.
struct EvaluationJob {
    Destination destination = Destination::Screen;
    float M = 0, Y = 0;   // valuation month and year
    OwnTitle title;
};

// The report from `file` (open for reading) to the job's destination:
// heading, a line per bond, the total. Ends with the screen cleared.
Outcome printEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file);

// The same report into a capture (`pennywit calc bonds value`): the file is
// only read.
void captureEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file,
                       ReportCapture& capture);

// The template of a bond's line of the report: serial, face value, month,
// year, minimum current value.
inline constexpr std::string_view kLine = "        \\          \\  $$######.       ##  ####      $$########.##";

}  // namespace pw::bonds
