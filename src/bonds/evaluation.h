#pragma once
// The portfolio evaluation report: every bond with its minimum value on the
// chosen date, and the total.
#include <string>

#include "common/context.h"
#include "common/report.h"

namespace pw {
class DataFile;
}

namespace pw::bonds {

// What a restart after a printer failure prints again.
struct EvaluationJob {
    int destination = 0;  // 0 before the first evaluation
    float M = 0, Y = 0;   // valuation month and year
    OwnTitle title;
};

// The report from `file` (open for reading) to the job's destination:
// heading, a line per bond, the total. Ends with the screen cleared.
Outcome printEvaluation(Context& ctx, const EvaluationJob& job, const std::string& name, DataFile& file);

// One bond line of the report.
std::string bondLine(std::string_view serial, double face, float month, float year, float value);

}  // namespace pw::bonds
