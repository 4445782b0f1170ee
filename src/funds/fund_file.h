#pragma once
// The fund performance file: the fund name, the sales charge and the net
// asset value at the start, then one line per year (year, dividend,
// distribution, closing value). Lines written whole, by creation or by a
// split revision, carry 32-bit dividends; a year appended by an update
// carries the dividend as it was typed, in 64 bits.
#include <span>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace pw::funds {

inline constexpr std::string_view kExt = ".FND";
// The year tables hold this many entries.
inline constexpr int kMaxYears = 50;

struct FundHeader {
    std::string name;  // in capitals
    float charge = 0;  // a fraction: 4.5 % is .045
    float start = 0;   // net asset value at the start of the first year
};

struct YearLine {
    float year = 0;
    float dividend = 0, distribution = 0, close = 0;
};

// Header and year lines, as creation and the split revision write them.
void writeFund(DataFile& f, const FundHeader& h, std::span<const YearLine> years);
// One year as an update appends it.
void appendYear(DataFile& f, float year, double dividend, float distribution, float close);

FundHeader readHeader(DataFile& f);
YearLine readYear(DataFile& f);  // the dividend read as a 32-bit value

// Every amount recorded before a split restated in post-split shares: the
// starting value and each year's dividend, distribution and closing value
// divided by the ratio (new shares per old share). A ratio of 0 is a
// division by zero (error 11) before anything is changed.
void applySplit(FundHeader& h, std::vector<YearLine>& years, float ratio);

}  // namespace pw::funds
