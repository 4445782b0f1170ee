#pragma once
// The fixed-investment calculations as computations: the entries of a
// dialog, stored at their widths, to the figures it shows. The screens and
// `pennywit calc` call these.
#include "fixed/fixed.h"

namespace pw::fixed {

// A rate entered in percent as the fraction the formulas take, stored at once.
float fraction(float percent);
// The sum of the entries given: the compounding code 1-5 (n follows), the
// investment P, the goal G, the years Y and the rate in percent (r follows).
Terms fixedTerms(int code, float P, float G, float Y, float percent);

// Selections 1-4, cents-rounded: the value at maturity of P; the initial
// investment that grows to G; the years P takes to grow to G; the rate (%)
// that grows P to G in Y years.
float valueAnswer(const Terms& t);
float investmentAnswer(const Terms& t);
float yearsAnswer(const Terms& t);
float rateAnswer(const Terms& t);

// Selection 5: the schedule of P, Y and r of t, its value at maturity
// computed for the heading; the dialog adds where it goes and its years.
ScheduleJob growthJob(const Terms& t);
void captureSchedule(Context& ctx, const ScheduleJob& job, ReportCapture& capture);

// Selection 6: the value at maturity of each selected alternative, cut to
// thousandths. Every value is computed before any is shown, so a power
// that overflows in one shows none of them.
void compareTaxes(TaxComparison& tax);

}  // namespace pw::fixed
