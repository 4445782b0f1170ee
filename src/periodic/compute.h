#pragma once
// The periodic-plan calculations as computations: the entries of a dialog,
// stored at their widths, to the figures it shows. The screens and
// `pennywit calc` call these.
#include <optional>
#include <string_view>

#include "common/search.h"
#include "periodic/periodic.h"
#include "periodic/plan_math.h"

namespace pw::periodic {

// The plan of the entries given: the deposit code 1-6, the compounding
// code 1-5, the life in years and the rate in percent. Selections 1-3 are
// planValue, requiredDeposit and yearsToGoal of it.
Plan enteredPlan(int depositCode, int compoundingCode, float Y, float percent);

// Selection 4: the rate (%) at which deposits of A, d a year into an account
// compounding c times a year, reach G in Y years; nothing when no rate can
// be found. `searching` runs once before the search.
std::optional<float> rateAnswer(float d, float c, double G, double A, float Y, const Tick& searching,
                                const Tick& poll);

// Selection 5: the schedule of deposits of A for Y years at the rate in
// percent, its value at maturity computed for the heading; the dialog adds
// where it goes and its years.
ScheduleJob planJob(int depositCode, int compoundingCode, float A, float Y, float percent);
void captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture);

// Shown when the rate search gives up (see rateSearch).
inline constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";

}  // namespace pw::periodic
