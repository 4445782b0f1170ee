#pragma once
// The annuity calculations as computations: the entries of a dialog,
// stored at their widths, to the figures it shows. The screens and
// `pennywit calc` call these.
#include <optional>
#include <string_view>

#include "annuities/annuities.h"
#include "common/search.h"

namespace pw::annuities {

// The annuity of the entries given: P, W, L and R; i and n follow.
Terms annuityTerms(float P, float W, float L, float R);

// Selection 1: the amount to place for the income W of t.
float placeAnswer(const Terms& t);
// Selection 2: the monthly income the amount P of t pays.
float incomeAnswer(const Terms& t);
// Selection 3: the annuity's life in months (not whole) and in years;
// nothing when the interest alone pays the income (never exhausted).
struct Life {
    float months = 0, years = 0;
};
std::optional<Life> lifeAnswer(const Terms& t);
// Selection 4: the rate (%) at which W a month for L years is worth P;
// nothing when no rate can be found. `searching` runs once before the search.
std::optional<float> rateAnswer(double P, double W, double L, const Tick& searching, const Tick& poll);
// Selection 5: the schedule of `job` into a capture.
void captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture);

inline constexpr std::string_view kNeverExhausted = "YOU WILL NEVER EXHAUST THIS ANNUITY.";
// No income makes the annuity worth nothing at any rate; the search could
// only go on for ever.
inline constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";

}  // namespace pw::annuities
