#pragma once
// Arithmetic of the date-interval calculator (F2): splitting a typed date,
// the checks that send the user back to the first prompt, the day count and
// the figures of the result lines. No screen code lives here.
//
// Typical use by the screen:
//   TypedDate b = splitDate(first);   if (!properMonth(b)) -> improper month
//   TypedDate e = splitDate(second);  if (!properMonth(e)) -> improper month
//   switch (checkDates(b, e, table)) { Reversed / ImproperDay / Ok }
//   float d = countDays(b, e, table);
//   IntervalFigures f = intervalFigures(d);   // rows 15-19
//   float y = yearsShown(f.months);           // row 21; may throw overflow
//
// Fractional fields: the day is used as typed, both in its range check and
// in the arithmetic (15.5 through 16 of the same month is half a day). The
// month and the year are taken without their fraction for every calendar
// step (order, table look-up, leap test); the typed values stay in
// TypedDate for the row-15 echo.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/calculation.h"

namespace pw {

// Month lengths, January first. February follows the last year considered
// and keeps that length until another year is considered.
class MonthTable {
public:
    MonthTable();

    // Length of a whole month 1..12 (std::out_of_range otherwise).
    int length(int month) const;
    // Sets February to 29 or 28 for this year. The leap test works on the
    // year as a 32-bit integer; a year outside that range raises overflow.
    void considerYear(float year);

    static bool isLeap(std::int32_t year);
    // The year without its fraction as a 32-bit integer; overflow (error 6)
    // when it does not fit.
    static std::int32_t wholeYear(float year);

private:
    std::array<int, 12> days_;
};

// One typed date: month and year 32-bit, day 64-bit, as the text gave them.
struct TypedDate {
    float month = 0;
    double day = 0;
    float year = 0;
};

// "/", "-", "," and the blank each move on to the next field (month, day,
// year); text after the third field is dropped. Each field is the number its
// text begins with, or 0. A month or year beyond the 32-bit range raises
// overflow, as any too-large store does.
TypedDate splitDate(std::string_view typed);

enum class DateCheck {
    Ok,
    ImproperMonth,  // a month above 12 or below 1
    Reversed,       // ending date before the beginning date: restart, no message
    ImproperDay,    // a day outside 1..length of its month in its own year
};

bool properMonth(const TypedDate& date);

// The checks in the order the screen makes them: both months, the order of
// the dates, then both days. Considers each date's year in the table.
DateCheck checkDates(const TypedDate& begin, const TypedDate& end, MonthTable& table);

// Days from begin to end, the beginning day not counted and the ending day
// counted. Both dates must have passed checkDates.
float countDays(const TypedDate& begin, const TypedDate& end, MonthTable& table);

// The figures of rows 15 to 19, each as the screen writes it.
struct IntervalFigures {
    float days = 0;         // D
    float weeks = 0;        // W = D / 7 rounded down
    float remainder = 0;    // R = D rounded to a whole number, modulo 7
    float months = 0;       // M = D / L
    float monthsShown = 0;  // M cut (not rounded) to one decimal
};
IntervalFigures intervalFigures(float days);

// Years of row 21: M x 10 / 12 rounded half-even to a 16-bit integer, then
// divided by 10. From 32767.5 on the 16-bit rounding overflows and this
// raises AppError(err::Overflow).
float yearsShown(float months);

// The result lines as the screen writes them: the dates and the days
// (row 15), the weeks (17), the months (19) and the years (21, which may
// overflow as yearsShown does).
std::string daysLine(const TypedDate& begin, const TypedDate& end, const IntervalFigures& f);
std::string weeksLine(const IntervalFigures& f);
std::string monthsLine(const IntervalFigures& f);
inline constexpr std::string_view kYearsText = "THE TOTAL NUMBER OF YEARS IS";

// `pennywit calc interval --from MM-DD-YYYY --to MM-DD-YYYY`.
calc::CalcCategory intervalCalculations();

}  // namespace pw
