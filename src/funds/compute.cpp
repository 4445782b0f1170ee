#include "funds/compute.h"

namespace pw::funds {

PeriodCheck checkPeriod(float begin, float end) {
    if (begin > end || begin < 1776 || end < 1776) return PeriodCheck::Invalid;
    // The year tables hold 50 entries.
    if (static_cast<double>(end) - begin + 1 > kMaxYears) return PeriodCheck::TooMany;
    return PeriodCheck::Fine;
}

Period readPeriod(DataFile& f, float begin, float end) {
    Period p;
    p.fund = readHeader(f);
    p.end = end;
    // The year lines must follow one another, or the labels of the report
    // (begin, begin + 1, ...) would not be the years they show.
    bool consecutive = true, first = true;
    float previous = 0;
    auto follows = [&](float year) {
        if (!first && static_cast<double>(year) != static_cast<double>(previous) + 1.0) consecutive = false;
        first = false;
        previous = year;
        return consecutive;
    };
    while (!f.eof()) {
        const YearLine y = readYear(f);
        if (!follows(y.year)) break;
        if (y.year != begin) {
            p.fund.start = y.close;  // V0 becomes the closing value of the line before the start
            continue;
        }
        p.years.push_back(y);
        break;
    }
    if (consecutive && p.years.empty()) {
        p.outcome = Period::Outcome::StartNotFound;
        return p;
    }
    if (consecutive && begin != end) {
        while (!f.eof()) {
            const YearLine y = readYear(f);
            if (!follows(y.year)) break;
            p.years.push_back(y);
            if (y.year == end) break;
        }
        // A period past the file's end ends with its last year.
        if (consecutive && f.eof()) p.end = p.years.back().year;
    }
    if (!consecutive) p.outcome = Period::Outcome::NotConsecutive;
    return p;
}

std::string noFundData(const std::string& name) { return "The file " + name + ".FND holds no fund data."; }

}  // namespace pw::funds
