/*
 * Follows a typed interval from text to printed figures. splitDate cuts each text into month, day
 * and year, checkDates judges the pair, countDays gives the days between them, and intervalFigures
 * and yearsShown turn that into weeks, months and years. The checks and the count share a
 * MonthTable whose February changes with the last year considered, so what it holds depends on the
 * calls before. At the end, random pairs are compared with separate calendar arithmetic.
 */
#include "shell/interval.h"
#include "support/calendar.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/error.h"

namespace pw {
namespace {

using test::errorNumber;


TEST(IntervalSplit, FieldsAndNumbers) {
    struct Case {
        const char* typed;
        float month;
        double day;
        float year;
    };
    // Each separator ends a field, so a leading one gives an empty month and two in a row an empty
    // day, and empty fields count as 0. A blank is a separator too, which is why the words after
    // the year fall away as further fields.
    const std::vector<Case> cases = {
        {"10-15-1975", 10, 15, 1975},
        {"10/15/1975", 10, 15, 1975},
        {"10,15,1975", 10, 15, 1975},
        {"10 15 1975", 10, 15, 1975},
        {"10--15-1975", 10, 0, 15},         // two separators leave an empty day
        {"10-15-75", 10, 15, 75},           // year taken as typed
        {"10-15-1975-4", 10, 15, 1975},     // a fourth field is dropped
        {"10-15-1975 and more", 10, 15, 1975},
        {"-10-15", 0, 10, 15},
        {"", 0, 0, 0},
        {"abc-15-1975", 0, 15, 1975},       // letters: not a number
        {"10-1x5-19a75", 10, 1, 19},        // number stops at the first letter
        {"1.5.3", 1.5f, 0, 0},              // one point only, no separator
        {"10-15.5-1975", 10, 15.5, 1975},
        {"10-.5-1975", 10, 0.5, 1975},
        {"10-5.-1975", 10, 5, 1975},
        {".-.-.", 0, 0, 0},
        {"010-0015-01975", 10, 15, 1975},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedDate d = splitDate(c.typed);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(d.year, c.year);
    }
}

TEST(IntervalSplit, MonthBeyondFloatRangeOverflows) {
    // Forty nines are about 1e40, beyond the float limit of about 3.4e38, so month and year, both
    // floats, overflow.
    EXPECT_EQ(errorNumber([] { splitDate(std::string(40, '9') + "-1-1990"); }), err::Overflow);
    EXPECT_EQ(errorNumber([] { splitDate("1-1-" + std::string(40, '9')); }), err::Overflow);
    // The day is 64-bit and holds it; the day check rejects it later.
    EXPECT_EQ(splitDate("1-" + std::string(40, '9') + "-1990").day, 1e40);
}

TEST(IntervalTable, FebruaryFollowsLastYearConsidered) {
    MonthTable t;
    const int loaded[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(t.length(m), loaded[m - 1]) << m;

    struct Case {
        float year;
        int february;
    };
    // One table runs through all cases, so February has to go back to 28 as well as up to 29. The
    // century rule applies, with 1900 and 2100 common and 0, 2000 and 2400 leap years, and a
    // fraction is cut: 1992.9 counts as 1992, where rounding would give 1993 and 28 days.
    const std::vector<Case> cases = {
        {1992, 29}, {1991, 28}, {1900, 28}, {2000, 29}, {1996, 29}, {2100, 28},
        {0, 29},    {75, 28},   {1992.9f, 29}, {2400, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        t.considerYear(c.year);
        EXPECT_EQ(t.length(2), c.february);
        EXPECT_EQ(t.length(3), 31);
    }

    // A year beyond the 32-bit integer range overflows and leaves February alone.
    EXPECT_EQ(errorNumber([&] { t.considerYear(3e9f); }), err::Overflow);
    EXPECT_EQ(t.length(2), 29);
    // This is the largest float below 2 to the 31st, floats there being 128 apart, so it must
    // still convert.
    EXPECT_EQ(MonthTable::wholeYear(2147483520.f), 2147483520);

    // Counting across years leaves the ending year's February.
    MonthTable u;
    // The first interval starts in a leap year and ends in a common one, the second the reverse,
    // so a table left at the starting year would fail both times.
    countDays(splitDate("2-29-1992"), splitDate("3-1-1993"), u);
    EXPECT_EQ(u.length(2), 28);
    countDays(splitDate("1-1-1999"), splitDate("3-1-2000"), u);
    EXPECT_EQ(u.length(2), 29);
}

TEST(IntervalCheck, MonthsOrderAndDays) {
    struct Case {
        const char* begin;
        const char* end;
        DateCheck expected;
    };
    // A month must lie from 1 to 12 as typed, so 12.5 and 0.9 are refused, while the order
    // compares whole months only and lets 5.9 come before 5.1. Days keep their fraction: 31.5 is
    // past the end of January, and 10.5 is later than 10. Each February is measured against the
    // year of its own date.
    const std::vector<Case> cases = {
        {"10-15-1975", "12-25-1990", DateCheck::Ok},
        {"1-31-1990", "1-31-1990", DateCheck::Ok},
        {"13-1-1990", "1-1-1991", DateCheck::ImproperMonth},
        {"1-1-1990", "13-1-1991", DateCheck::ImproperMonth},
        {"0-1-1990", "1-1-1991", DateCheck::ImproperMonth},
        {"12.5-1-1990", "1-1-1991", DateCheck::ImproperMonth},
        {"0.9-1-1990", "1-1-1991", DateCheck::ImproperMonth},
        {"-1-1990", "1-1-1991", DateCheck::ImproperMonth},  // empty month
        {"1-32-1990", "2-1-1991", DateCheck::ImproperDay},
        {"1-0-1990", "2-1-1991", DateCheck::ImproperDay},
        {"1--1990", "2-1-1991", DateCheck::ImproperDay},     // empty day
        {"1-1-1990", "4-31-1990", DateCheck::ImproperDay},   // ending day checked too
        {"2-29-1991", "3-1-1992", DateCheck::ImproperDay},
        {"2-29-1900", "3-1-1900", DateCheck::ImproperDay},
        {"2-29-1992", "3-1-1993", DateCheck::Ok},
        {"2-29-2000", "3-1-2000", DateCheck::Ok},
        {"1-1-1990", "2-29-1992", DateCheck::Ok},
        {"1-31.5-1990", "2-1-1990", DateCheck::ImproperDay},
        {"2-28.5-1991", "3-1-1991", DateCheck::ImproperDay},
        {"1-0.5-1990", "2-1-1990", DateCheck::ImproperDay},
        {"12-25-1990", "10-15-1975", DateCheck::Reversed},
        {"5-1-1990", "4-30-1990", DateCheck::Reversed},
        {"5-10-1990", "5-9-1990", DateCheck::Reversed},
        {"5-10.5-1990", "5-10-1990", DateCheck::Reversed},
        {"1-32-1991", "1-1-1990", DateCheck::Reversed},      // order is tested first
        {"5.9-10-1990", "5.1-20-1990", DateCheck::Ok},       // same whole month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " .. " + c.end);
        MonthTable t;
        EXPECT_EQ(checkDates(splitDate(c.begin), splitDate(c.end), t), c.expected);
    }
    EXPECT_FALSE(properMonth(splitDate("13-1-1990")));
    EXPECT_TRUE(properMonth(splitDate("12-1-1990")));
    EXPECT_TRUE(properMonth(splitDate("1-1-1990")));
}

TEST(IntervalCount, ResultFigures) {
    struct Case {
        const char* begin;
        const char* end;
        float days, weeks, remainder, months, years;
    };
    // Months are days over an average month, cut to one decimal: 394 days give 12.953 and show
    // 12.9. The divisor depends on the length: 730 days show 24 only with 30.41666, as 30.4375
    // gives 23.98, and 1400 days show 45.9 only with 30.4375, as 30.41666 gives 46.03. Fractions
    // of a month or year number are cut before counting, so 10.7 is October, but a fraction of a
    // day stays in the count.
    const std::vector<Case> cases = {
        {"10-15-1975", "12-25-1990", 5550, 792, 6, 182.3f, 15.2f},
        {"10-15-1975", "10-15-1975", 0, 0, 0, 0, 0},
        {"1-31-1990", "2-1-1990", 1, 0, 1, 0, 0},
        {"2-28-1992", "3-1-1992", 2, 0, 2, 0, 0},
        {"2-28-1900", "3-1-1900", 1, 0, 1, 0, 0},
        {"2-28-2000", "3-1-2000", 2, 0, 2, 0, 0},
        {"2-29-1992", "3-1-1993", 366, 52, 2, 12, 1},
        {"1-1-1990", "10-31-1993", 1399, 199, 6, 45.9f, 3.8f},  // divisor 30.41666
        {"1-1-1990", "11-1-1993", 1400, 200, 0, 45.9f, 3.8f},   // divisor 30.4375
        {"1-1-1990", "1-30-1991", 394, 56, 2, 12.9f, 1.1f},
        {"12-31-1999", "1-1-2000", 1, 0, 1, 0, 0},
        {"12-31-1998", "1-1-2001", 732, 104, 4, 24, 2},
        {"1-1-75", "1-1-76", 365, 52, 1, 12, 1},
        {"3-1-1899", "3-1-1901", 730, 104, 2, 24, 2},
        {"5-15.5-1990", "5-16-1990", 0.5f, 0, 0, 0, 0},           // R: 0.5 rounds to 0
        {"5-15-1990", "5-16.5-1990", 1.5f, 0, 2, 0, 0},           // R: 1.5 rounds to 2
        {"10.7-15-1975", "12-25-1990.6", 5550, 792, 6, 182.3f, 15.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " .. " + c.end);
        MonthTable t;
        const TypedDate b = splitDate(c.begin), e = splitDate(c.end);
        ASSERT_EQ(checkDates(b, e, t), DateCheck::Ok);
        const IntervalFigures f = intervalFigures(countDays(b, e, t));
        EXPECT_EQ(f.days, c.days);
        EXPECT_EQ(f.weeks, c.weeks);
        EXPECT_EQ(f.remainder, c.remainder);
        EXPECT_EQ(f.monthsShown, c.months);
        EXPECT_EQ(yearsShown(f.months), c.years);
    }
}

TEST(IntervalCount, MonthsCutYearsRounded) {
    // Years are rounded half to even; months are cut (below).
    struct Case {
        float months, years;
    };
    const std::vector<Case> cases = {
        {12.94f, 1.1f}, {182.34f, 15.2f}, {0.06f, 0}, {0.9f, 0.1f},
        {3, 0.2f},   // 2.5 tenths: to even 2
        {9, 0.8f},   // 7.5 tenths: to even 8
        {15, 1.2f},  // 12.5 tenths: to even 12
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(yearsShown(c.months), c.years);
    }
    // 393.6 days (a day typed as 1.4) gives the months value 12.94.
    MonthTable t;
    const IntervalFigures f =
        intervalFigures(countDays(splitDate("1-1.4-1990"), splitDate("1-30-1991"), t));
    // A starting day of 1.4 takes 0.4 off the 394 days. Fifty-six weeks use up 392, and the 1.6
    // left over rounds to 2.
    EXPECT_NEAR(f.days, 393.6, 1e-4);
    EXPECT_NEAR(f.months, 12.94, 0.001);
    EXPECT_EQ(f.monthsShown, 12.9f);
    EXPECT_EQ(f.weeks, 56);
    EXPECT_EQ(f.remainder, 2);
    EXPECT_EQ(yearsShown(f.months), 1.1f);
}

TEST(IntervalCount, YearsLineOverflowsFrom32767AndAHalf) {
    MonthTable t;
    const TypedDate from = splitDate("1-1-1000");

    // 1196832 days are 39320.97 months, or 32767.47 tenths of a year, which still round to 32767.
    // One day more gives just over 32767.5 and rounds to 32768, past the largest signed 16-bit
    // integer.
    const IntervalFigures last = intervalFigures(countDays(from, splitDate("10-25-4276"), t));
    EXPECT_EQ(last.days, 1196832);
    EXPECT_EQ(yearsShown(last.months), 3276.7f);

    const IntervalFigures over = intervalFigures(countDays(from, splitDate("10-26-4276"), t));
    EXPECT_EQ(over.days, 1196833);
    EXPECT_EQ(over.monthsShown, 39321.f);  // the lines before the years still have figures
    EXPECT_EQ(errorNumber([&] { yearsShown(over.months); }), err::Overflow);

    // Two billion years are counted at once, not year by year.
    const IntervalFigures huge =
        intervalFigures(countDays(splitDate("1-1-1"), splitDate("1-1-2000000000"), t));
    // 2000000000 is still within the 32-bit range for a year, so the count succeeds and only the
    // years line overflows.
    EXPECT_GT(huge.days, 7.3e11f);
    EXPECT_EQ(errorNumber([&] { yearsShown(huge.months); }), err::Overflow);

    // A year past the 32-bit leap test overflows while the days are checked.
    EXPECT_EQ(errorNumber([&] { checkDates(from, splitDate("1-1-3000000000"), t); }),
              err::Overflow);
}

using pw::test::civilDays;

TEST(IntervalCount, RandomPairsMatchCalendarArithmetic) {
    std::mt19937 rng(19751015);
    std::uniform_int_distribution<int> yearDist(0, 3000), monthDist(1, 12);
    auto randomDate = [&] {
        const int y = yearDist(rng), m = monthDist(rng);
        // Month length from the day numbers of the first of this and the next month.
        const int len = static_cast<int>(civilDays(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) -
                                         civilDays(y, m, 1));
        const int d = std::uniform_int_distribution<int>(1, len)(rng);
        // The order is month, day, year as typed, while civilDays takes year, month, day.
        return std::array<int, 3>{m, d, y};
    };
    for (int i = 0; i < 400; ++i) {
        auto a = randomDate();
        // Every fourth pair repeats the month and day with the year 0, 1 or 2 later, which reaches
        // equal dates and whole years that random dates would seldom hit.
        auto b = (i % 4 == 0) ? std::array<int, 3>{a[0], a[1], a[2] + i % 3} : randomDate();
        // The earlier date must come first, or checkDates would answer Reversed.
        if (civilDays(b[2], b[0], b[1]) < civilDays(a[2], a[0], a[1])) std::swap(a, b);
        const std::string ta = std::to_string(a[0]) + "-" + std::to_string(a[1]) + "-" +
                               std::to_string(a[2]);
        const std::string tb = std::to_string(b[0]) + "/" + std::to_string(b[1]) + "/" +
                               std::to_string(b[2]);
        SCOPED_TRACE(ta + " .. " + tb);
        const std::int64_t expected = civilDays(b[2], b[0], b[1]) - civilDays(a[2], a[0], a[1]);

        MonthTable t;
        const TypedDate da = splitDate(ta), db = splitDate(tb);
        ASSERT_EQ(checkDates(da, db, t), DateCheck::Ok);
        const IntervalFigures f = intervalFigures(countDays(da, db, t));
        // The exact comparison holds because three thousand years are about 1.1 million days, well
        // within the 16.7 million up to which a float keeps every whole number.
        ASSERT_EQ(f.days, static_cast<float>(expected));
        EXPECT_EQ(f.weeks, static_cast<float>(expected / 7));
        EXPECT_EQ(f.remainder, static_cast<float>(expected % 7));
    }
}

}  // namespace
}  // namespace pw
