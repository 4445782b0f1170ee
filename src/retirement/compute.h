#pragma once
// The retirement calculations as computations: the entries of a dialog,
// stored at their widths, to the figure it shows or the message shown in
// its place. The screens and `pennywit calc` call these.
#include <string_view>

#include "common/search.h"
#include "retirement/retirement.h"

namespace pw::retirement {

// The plan of the entries given: r and f as fractions of R and F, and the
// whole years of Y when the tables hold them (0 otherwise).
Terms planTerms(float L, float R, float W, float F, float Y);

// What a search or count found, or the message the screen shows instead.
struct Answer {
    std::string_view message;  // empty when found
    double found = 0;          // the lump sum (64 bits), the withdrawal (32 bits) or the years
    bool ok() const { return message.empty(); }
};

// Selection 1: the lump sum that funds W for the plan's years. `tick`
// runs at every iteration ("THINKING", Esc).
Answer lumpSumAnswer(const Terms& t, const Tick& tick);
// Selections 2 and 4: the base-year withdrawal L allows, one step past
// the one that met the tolerance.
Answer withdrawalAnswer(const Terms& t, const Tick& tick);
// Selection 3: the years until L is depleted by W.
Answer depletedAnswer(const Terms& t, const Tick& tick);

// The figures shown: rounded down to whole hundreds.
double shownLumpSum(double L);
float shownWithdrawal(float W);

inline constexpr std::string_view kLumpSumLabel = " Required Lump Sum Investment = $";
inline constexpr std::string_view kWithdrawalAnswerLabel = " Allowable Base Year Withdrawal = $";
inline constexpr std::string_view kDepletedLabel = "Years until your Investments are Depleted =";

// Selection 4: the schedule of `job` into a capture.
void captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture);

}  // namespace pw::retirement
