/*
 * Follows two share counts through the period: s10 from one purchase of $10,000, sa from $1000 a
 * year. Each pass reinvests the payout, values both counts at the close and only then adds the
 * next purchase to sa.
 */
#include "funds/fund_math.h"

#include <cmath>

#include "common/numfmt.h"

namespace pw::funds {

std::vector<AnalysisLine> analyse(float charge, float start, float begin, std::span<const YearLine> years) {
    std::vector<AnalysisLine> out;
    out.reserve(years.size());
    const double keep = 1.0 - static_cast<double>(charge);  // what a purchase buys after the sales charge
    double invested = 0;
    float s10 = storeF(keep * 10000.0 / start);
    float sa = storeF(keep * 1000.0 / start);
    for (size_t k = 0; k < years.size(); ++k) {
        const YearLine& y = years[k];
        const double i = static_cast<double>(k + 1);
        invested = storeD(invested + 1000.0);
        const float t = storeF(static_cast<double>(y.dividend) + y.distribution);
        // Charge .045, start 10, payout 1 and close 10 give 1.1: s10 goes from 955 to 1050.5
        // shares, worth $10,505, a rate of 5.05.
        const double grow = static_cast<double>(t) / y.close + 1.0;
        s10 = storeF(grow * s10);
        sa = storeF(grow * sa);
        const float w = storeF(static_cast<double>(y.close) * s10);
        const float a = storeF(static_cast<double>(y.close) * sa);
        const float rate = storeF(100.0 * (std::pow(static_cast<double>(w) / 10000.0, 1.0 / i) - 1.0));
        const float label = storeF(i - 1.0 + begin);
        out.push_back({label, invested, a, w, rate});
        // Next year's $1000 buys at this year's closing value.
        sa = storeF(keep / y.close * 1000.0 + sa);
    }
    return out;
}

}  // namespace pw::funds
