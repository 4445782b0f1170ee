// The date interval as `pennywit calc interval` runs it, over the same
// arithmetic and result lines as the screen.
#include <string>

#include "common/numfmt.h"
#include "shell/interval.h"

namespace pw {

namespace {
using calc::Input, calc::Result, calc::Values;

// The screen in interval_screen.cpp has its own copy of both messages, so a change of wording has
// to be made in both places.
constexpr std::string_view kImproperMonth = "!!!!!!!!!! IMPROPER MONTH !!!!!!!!!!";
constexpr std::string_view kImproperDay = "!!!!!!!!!! IMPROPER DAY OF THE MONTH !!!!!!!!!!";

// The names here are the keys that interval passes to dateOf and refuse; they must stay the same.
constexpr Input kInputs[] = {
    {"from", "MM-DD-YYYY", "the beginning date (not counted)", Input::Kind::Text},
    {"to", "MM-DD-YYYY", "the ending date (counted)", Input::Kind::Text},
};

// Three plain decimals joined by "-": month, day, year.
bool plainDate(std::string_view v) {
    // Starts at 1 because a "-" closes a field and opens the next: two of them make three fields.
    // A field without a digit fails, so a leading minus or a lone "." is refused.
    int fields = 1;
    bool digit = false, point = false;
    for (char c : v) {
        if (c == '-') {
            if (!digit) return false;
            ++fields;
            digit = point = false;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    // No "-" closes the last field, so its digit is checked here.
    return fields == 3 && digit && v.size() <= 40;
}

// splitDate takes any text, dropping what follows the third field, so the shape is tested before
// it runs.
TypedDate dateOf(const Values& in, std::string_view option) {
    if (!plainDate(in.text(option))) in.refuse(option, "is not a date MM-DD-YYYY");
    return splitDate(in.text(option));
}

Result interval(Context&, const Values& in) {
    const TypedDate b = dateOf(in, "from"), e = dateOf(in, "to");
    Result r;
    if (!properMonth(b) || !properMonth(e)) {
        r.fail(kImproperMonth);
        return r;
    }
    // A fresh table for each run is enough, since checkDates and countDays set February before
    // they read a length.
    MonthTable months;
    const DateCheck check = checkDates(b, e, months);
    // The screen asks again without a word.
    if (check == DateCheck::Reversed) in.refuse("to", "is before the beginning date");
    if (check == DateCheck::ImproperDay) {
        r.fail(kImproperDay);
        return r;
    }
    const IntervalFigures f = intervalFigures(countDays(b, e, months));
    // Worked out before the lines are filled, so an overflow leaves no half-written result.
    const float years = yearsShown(f.months);
    r.lines = {"THE TOTAL NUMBER OF DAYS FROM", daysLine(b, e, f), weeksLine(f), monthsLine(f),
               std::string(kYearsText) + numberWord(years)};
    r.figures = {{"days", calc::decimal(f.days)},
                 {"weeks", calc::decimal(f.weeks)},
                 {"days-over", calc::decimal(f.remainder)},
                 {"months", calc::decimal(f.monthsShown)},
                 {"years", calc::decimal(years)}};
    return r;
}

constexpr calc::Calculation kCalculations[] = {
    {"", "the days, weeks, months and years between two dates", kInputs, interval},
};
}  // namespace

calc::CalcCategory intervalCalculations() { return {"interval", kCalculations}; }

}  // namespace pw
