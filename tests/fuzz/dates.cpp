// The date splitter and the day count of the interval calculator. Any text
// splits into a date or raises overflow; for whole dates that pass the
// checks the day count equals the distance of the two days in the
// proleptic Gregorian calendar.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "common/error.h"
#include "shell/interval.h"
#include "support/calendar.h"

namespace {

using pw::test::civilDays;

bool whole(const pw::TypedDate& d) {
    return d.month == std::trunc(d.month) && d.day == std::trunc(d.day) && d.year == std::trunc(d.year);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    // Two typed dates, one per line.
    const std::size_t cut = in.find('\n');
    const std::string_view first = in.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view{} : in.substr(cut + 1);
    try {
        const pw::TypedDate b = pw::splitDate(first);
        const pw::TypedDate e = pw::splitDate(second);
        pw::MonthTable table;
        if (pw::checkDates(b, e, table) != pw::DateCheck::Ok) return 0;
        const float days = pw::countDays(b, e, table);
        FUZZ_CHECK(days >= 0, "%g days", static_cast<double>(days));
        const pw::IntervalFigures f = pw::intervalFigures(days);
        (void)pw::yearsShown(f.months);
        if (whole(b) && whole(e)) {
            const std::int64_t want =
                civilDays(pw::MonthTable::wholeYear(e.year), static_cast<int>(e.month), static_cast<int>(e.day)) -
                civilDays(pw::MonthTable::wholeYear(b.year), static_cast<int>(b.month), static_cast<int>(b.day));
            // Beyond 2^24 days a 32-bit count can no longer hold every day.
            if (want < (1 << 24))
                FUZZ_CHECK(days == static_cast<float>(want), "%g/%g/%g to %g/%g/%g: %g days, calendar %lld",
                           double(b.month), b.day, double(b.year), double(e.month), e.day, double(e.year),
                           double(days), static_cast<long long>(want));
        }
    } catch (const pw::AppError& err) {
        FUZZ_CHECK(err.number() == pw::err::Overflow, "error %d", err.number());
    }
    return 0;
}
