#pragma once
// The performance analysis as pure arithmetic: growth of $1000 invested at
// the start of every year and of $10,000 invested once, dividends and
// distributions reinvested at each year's closing value.
#include <span>
#include <vector>

#include "funds/fund_file.h"

namespace pw::funds {

struct AnalysisLine {
    float year = 0;
    double invested = 0;  // the $1000 investments so far
    float total = 0;      // their value at the end of the year
    float value = 0;      // the value of the initial $10,000
    float rate = 0;       // its average annual compounded return, percent
};

// One line per year of the period; `years` are the period's lines in file
// order, labelled begin, begin + 1, ... Each result is stored in its own
// width before the next step; a closing or starting value of 0 is a
// division by zero (error 11).
std::vector<AnalysisLine> analyse(float charge, float start, float begin, std::span<const YearLine> years);

}  // namespace pw::funds
