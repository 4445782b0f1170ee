#pragma once
// The fund analysis as computations: the period checked as its dialog
// checks it, the period's year lines read from the file as the analysis
// reads them, and the report. The screens and `pennywit calc` call these.
#include <string>
#include <string_view>
#include <vector>

#include "funds/fund_file.h"
#include "funds/funds.h"

namespace pw::funds {

// A beginning and ending year as the period dialog takes them: from 1776
// on, in order, and at most as many years as the tables hold.
enum class PeriodCheck { Fine, Invalid, TooMany };
PeriodCheck checkPeriod(float begin, float end);

// The period's lines of a file, read from its start.
struct Period {
    enum class Outcome { Found, StartNotFound, NotConsecutive };
    Outcome outcome = Outcome::Found;
    FundHeader fund;  // its start is V0, the closing value of the line before the period
    float end = 0;    // a period past the file's end ends with its last year
    std::vector<YearLine> years;
};
Period readPeriod(DataFile& f, float begin, float end);

// What the analysis says of a file that holds no fund (a creation ended
// before its data were typed).
std::string noFundData(const std::string& name);
inline constexpr std::string_view kStartNotFound = "START YEAR NOT FOUND";
inline constexpr std::string_view kNotConsecutive = "THE YEARS IN THE FILE ARE NOT CONSECUTIVE";

// Selection 4's report of `job` into a capture.
void captureAnalysis(Context& ctx, const AnalysisJob& job, ReportCapture& capture);

}  // namespace pw::funds
