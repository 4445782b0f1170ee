/*
 * Turns two typed dates into a day count, and that count into weeks, months, years and result
 * lines. splitDate makes each TypedDate, checkDates vets the pair, countDays adds up the days, and
 * intervalFigures and yearsShown derive the rest. The checks and the count share the caller's
 * MonthTable, whose February follows the last year considered, so a length is right only after
 * considerYear was called for its own year. countDays relies on checkDates having returned Ok.
 */
#include "shell/interval.h"

#include "common/numfmt.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/parse.h"
#include "common/error.h"

namespace pw {

namespace {

// 30.41666 held as a 32-bit value, then used at 64 bits.
const double kShortMonth = static_cast<double>(30.41666f);
constexpr double kLongMonth = 30.4375;

// The range is tested before the cast because narrowing a double beyond float's range is undefined
// behaviour; infinity is refused here as well.
float toFloat(double v) {
    if (std::fabs(v) > FLT_MAX) throw AppError(err::Overflow);
    return static_cast<float>(v);
}

int wholeMonth(float month) { return static_cast<int>(std::trunc(month)); }

bool sameYear(const TypedDate& a, const TypedDate& b) {
    return std::trunc(a.year) == std::trunc(b.year);
}

// Sets the table to the date's own year first, so 2-29 fits in 2000 but not in 1900. The month
// must already be proper, since length throws outside 1..12.
bool dayFits(const TypedDate& date, MonthTable& table) {
    table.considerYear(date.year);
    return date.day >= 1 && date.day <= table.length(wholeMonth(date.month));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division truncates toward zero, so -1 / 4 gives 0; the step down makes it -1 and keeps
    // negative years consistent.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Leap years from an arbitrary origin up to and including `year`; only
// differences are used.
std::int64_t leapsThrough(std::int64_t year) {
    return floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400);
}

// A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double halfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace

MonthTable::MonthTable() : days_{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

int MonthTable::length(int month) const {
    if (month < 1 || month > 12) throw std::out_of_range("month outside 1..12");
    return days_[static_cast<std::size_t>(month - 1)];
}

void MonthTable::considerYear(float year) { days_[1] = isLeap(wholeYear(year)) ? 29 : 28; }

bool MonthTable::isLeap(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int32_t MonthTable::wholeYear(float year) {
    double whole = std::trunc(static_cast<double>(year));
    // Written as a negated test so that NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) throw AppError(err::Overflow);
    return static_cast<std::int32_t>(whole);
}

TypedDate splitDate(std::string_view typed) {
    std::array<std::string, 3> fields;
    std::size_t field = 0;
    for (char c : typed) {
        if (c == '/' || c == '-' || c == ',' || c == ' ') {
            // Two separators in a row leave an empty field: "1--2000" fills month and year but not
            // the day.
            ++field;
        } else if (field < fields.size()) {
            fields[field] += c;
        }
    }
    TypedDate date;
    date.month = toFloat(dateFieldNumber(fields[0]));
    date.day = dateFieldNumber(fields[1]);
    date.year = toFloat(dateFieldNumber(fields[2]));
    return date;
}

// The fraction counts here: 12.5 is refused although its whole part is 12.
bool properMonth(const TypedDate& date) { return date.month >= 1 && date.month <= 12; }

DateCheck checkDates(const TypedDate& begin, const TypedDate& end, MonthTable& table) {
    if (!properMonth(begin) || !properMonth(end)) return DateCheck::ImproperMonth;

    const double by = std::trunc(begin.year), ey = std::trunc(end.year);
    const int bm = wholeMonth(begin.month), em = wholeMonth(end.month);
    // Equal dates are not reversed; they give an interval of 0 days.
    if (ey < by || (ey == by && em < bm) || (ey == by && em == bm && end.day < begin.day))
        return DateCheck::Reversed;

    if (!dayFits(begin, table) || !dayFits(end, table)) return DateCheck::ImproperDay;
    return DateCheck::Ok;
}

// Adds the rest of the first month, the whole months after it and the days of the last month. From
// 12-31-1999 to 1-1-2001 that is 0 + 1, plus 366 for the year 2000 between them, so 367.
float countDays(const TypedDate& begin, const TypedDate& end, MonthTable& table) {
    const int bm = wholeMonth(begin.month), em = wholeMonth(end.month);
    const bool oneYear = sameYear(begin, end);
    if (oneYear && bm == em) return static_cast<float>(end.day - begin.day);

    // checkDates leaves the table on the ending year, so February must be set back for the
    // beginning year.
    table.considerYear(begin.year);
    float partA = static_cast<float>(table.length(bm) - begin.day);
    const int lastWhole = oneYear ? em - 1 : 12;
    for (int m = bm + 1; m <= lastWhole; ++m)
        partA = static_cast<float>(static_cast<double>(partA) + table.length(m));
    if (oneYear) return static_cast<float>(static_cast<double>(partA) + end.day);

    table.considerYear(end.year);
    float partB = static_cast<float>(end.day);
    for (int m = 1; m < em; ++m)
        partB = static_cast<float>(static_cast<double>(partB) + table.length(m));

    // The years strictly between, counted in closed form rather than one by
    // one (a typed year may be two billion): equal to the running total
    // wherever the result can be shown, since a span long enough to lose
    // whole days in a 32-bit sum overflows the years line anyway.
    const std::int64_t by = MonthTable::wholeYear(begin.year);
    const std::int64_t ey = MonthTable::wholeYear(end.year);
    // For consecutive years both terms are 0, because ey - 1 equals by.
    const std::int64_t between = ey - by - 1;
    const std::int64_t leaps = leapsThrough(ey - 1) - leapsThrough(by);
    const float partC = static_cast<float>(365 * between + leaps);

    return static_cast<float>(static_cast<double>(partA) + partB + partC);
}

IntervalFigures intervalFigures(float days) {
    IntervalFigures f;
    const double d = days;
    f.days = days;
    f.weeks = static_cast<float>(std::floor(d / 7));
    f.remainder = static_cast<float>(std::fmod(halfEven(d), 7.0));
    // 1000 days use the short month: 1000 / 30.41666 is about 32.88, shown as 32.8.
    const double monthLength = d < 1400 ? kShortMonth : kLongMonth;
    f.months = static_cast<float>(d / monthLength);
    f.monthsShown = static_cast<float>(std::floor(static_cast<double>(f.months) * 10) / 10);
    return f;
}

float yearsShown(float months) {
    // 32.88 months give 27.4 tenths, rounded to 27 and returned as 2.7.
    const double tenths = halfEven(static_cast<double>(months) * 10 / 12);
    if (!(tenths >= -32768 && tenths <= 32767)) throw AppError(err::Overflow);
    return static_cast<float>(tenths / 10);
}

std::string daysLine(const TypedDate& b, const TypedDate& e, const IntervalFigures& f) {
    return numberWord(b.month) + "/" + numberWord(b.day) + "/" + numberWord(b.year) + "THROUGH" +
           numberWord(e.month) + "/" + numberWord(e.day) + "/" + numberWord(e.year) + "IS" + numberWord(f.days);
}

std::string weeksLine(const IntervalFigures& f) {
    return "THE TOTAL NUMBER OF WEEKS IS" + numberWord(f.weeks) + "+" + numberWord(f.remainder) + "DAYS";
}

std::string monthsLine(const IntervalFigures& f) { return "THE TOTAL NUMBER OF MONTHS IS" + numberWord(f.monthsShown); }

}  // namespace pw
