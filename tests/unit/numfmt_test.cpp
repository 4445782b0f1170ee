/*
 * Checks how numbers become text and how text becomes numbers. Most tests walk a table of inputs
 * and expected results, with the row's text as trace so that a failure names its row. They cover
 * the general form, the template fields, rounding to cents and whole dollars, range checks on
 * storing, and the three readers of typed text. The last test repeats a sample of these under a
 * comma-decimal locale and adds a record written to a file and read back. That locale belongs to
 * the whole process, so its fixture has to put it back.
 */
#include "common/numfmt.h"
#include "common/parse.h"
#include "common/records.h"
#include "support/expect.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/error.h"
#include "platform/files/files.h"

namespace pw {
namespace {

struct FloatCase {
    float value;
    const char* text;  // general form with its sign character, no trailing blank
};

// A float shows at most seven significant digits, and stays fixed only while seven places on
// either side of the point are enough. 1234567 is fixed but 12345678 turns into 1.234568E+07.
// Below 1 the count of decimals decides: .0012345 needs seven and stays, 0.001234567 needs nine
// and takes an exponent.
TEST(NumberForm, Float) {
    const std::vector<FloatCase> cases = {
        {457.37f, " 457.37"},
        {12.5f, " 12.5"},
        {30.0f, " 30"},
        {0.5f, " .5"},
        {-2.07f, "-2.07"},
        {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"},
        {0.0000001f, " .0000001"},
        {0.012345678f, " 1.234568E-02"},
        {161308.9375f, " 161308.9"},
        {10000000.0f, " 1E+07"},
        {1000000.0f, " 1000000"},
        {0.00000001f, " 1E-08"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        // Exact ties: half up, where half to even would keep the even digit.
        {1234566.5f, " 1234567"},
        {8388606.5f, " 8388607"},
        {-1234566.5f, "-1234567"},
        // A carry through nines moves the point.
        {0.099999998f, " .1"},
        {0.1f, " .1"},
        {9999999.0f, " 9999999"},
        {1200000.0f, " 1200000"},
        {12000000.0f, " 1.2E+07"},
        {123456.7f, " 123456.7"},
        {0.0012345f, " .0012345"},      // e = -7: still fixed
        {0.001234567f, " 1.234567E-03"},  // e = -9
        {-0.00000001f, "-1E-08"},
        {1e20f, " 1E+20"},
        {FLT_MAX, " 3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberForm(c.value), c.text);
        // The word is the form plus exactly one blank, after an exponent as well.
        EXPECT_EQ(numberWord(c.value), std::string(c.text) + ' ');
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

// The same rules with sixteen digits and D for the exponent: 1e15 is fixed, 1e16 is not, and 1e-16
// is the last power of ten below 1 written out. 2/3 ends in 6, not 7, because the digits come from
// the stored double, which goes on 0.66666666666666663.
TEST(NumberForm, Double) {
    const std::vector<DoubleCase> cases = {
        {0.1, " .1"},
        {1.0 / 3.0, " .3333333333333333"},
        {2.0 / 3.0, " .6666666666666666"},
        {1234567890123456.5, " 1234567890123457"},  // exact tie, half up
        {1e15, " 1000000000000000"},
        {1e16, " 1D+16"},
        {123.456, " 123.456"},
        {-457.37, "-457.37"},
        {1e-16, " .0000000000000001"},
        {1e-17, " 1D-17"},
        {1.5e-300, " 1.5D-300"},
        {1e100, " 1D+100"},
        {DBL_MAX, " 1.797693134862316D+308"},
        {0.0, " 0"},
        {-0.0, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numberForm(c.value), c.text);
        EXPECT_EQ(numberWord(c.value), std::string(c.text) + ' ');
    }
}

// The overload picks the precision: 12345678.0f is cut to seven digits with E, while a double goes
// by the sixteen-digit rule with D. Only the blank that stands for a plus is dropped; a minus
// stays.
TEST(PlainNumber, NoSignBlankNoTrailingBlank) {
    EXPECT_EQ(plainNumber(457.37f), "457.37");
    EXPECT_EQ(plainNumber(-2.07f), "-2.07");
    EXPECT_EQ(plainNumber(0.0f), "0");
    EXPECT_EQ(plainNumber(0.5f), ".5");
    EXPECT_EQ(plainNumber(12345678.0f), "1.234568E+07");
    EXPECT_EQ(plainNumber(-2.075f), "-2.075");
    EXPECT_EQ(plainNumber(0.1), ".1");
    EXPECT_EQ(plainNumber(-1e16), "-1D+16");
}

// One template with its values, numbers and strings mixed in the order of the fields, and the
// exact line expected, blanks included.
struct TemplateCase {
    const char* tmpl;
    std::vector<TemplateValue> values;
    std::string line;
};

// Passes a table row on to printUsing by spelling out a list of the row's length.
std::string run(const char* tmpl, const std::vector<TemplateValue>& v) {
    // printUsing takes an initializer list; the tables hold at most five values.
    switch (v.size()) {
    // A template of literals alone takes no value: "a__b" gives "a_b".
    case 0: return printUsing(tmpl, {});
    case 1: return printUsing(tmpl, {v[0]});
    case 2: return printUsing(tmpl, {v[0], v[1]});
    case 3: return printUsing(tmpl, {v[0], v[1], v[2]});
    case 4: return printUsing(tmpl, {v[0], v[1], v[2], v[3]});
    case 5: return printUsing(tmpl, {v[0], v[1], v[2], v[3], v[4]});
    }
    // A row too long for the switch fails the test instead of being cut short unnoticed.
    ADD_FAILURE() << "too many values in a table row";
    return {};
}

using SV = std::string_view;

// Rounding comes before the width check: 99.5 fits "##." as it stands, but becomes 100 and so
// prints as "%100.". A minus takes a digit position, which is why -0.5 in "#.##" loses its leading
// 0. "$$" is a field only with "#" right behind it, and a backslash only with a closing one after
// blanks; otherwise both are copied as they are.
TEST(PrintUsing, Fields) {
    const std::vector<TemplateCase> cases = {
        // Decimal places always written in full.
        {"######.##", {437.5}, "   437.50"},
        // Below 1: a 0 before the point where there is a position for it.
        {"##.##", {0.5}, " 0.50"},
        {"##.##", {-0.5}, "-0.50"},
        {"#.##", {-0.5}, "-.50"},
        {"###", {0.0}, "  0"},
        {"###", {0.3}, "  0"},
        // Field ending in a point: whole number and the point.
        {"$$######.", {1234.6}, "   $1235."},
        {"$$######.", {-1234.6}, "  -$1235."},
        {"##.x", {3.7}, " 4.x"},
        // Floating dollar sign; "$$" gives one more digit position.
        {"$$###.##", {0.5}, "   $0.50"},
        {"$$###", {1234.0}, "$1234"},
        // Too wide: written in full after "%", the line grows.
        {"######.##", {1234567.5}, "%1234567.50"},
        {"$$###", {12345.0}, "%$12345"},
        {"##", {100.0}, "%100"},
        {"##  ##", {-10.0, 1.0}, "%-10   1"},
        // Half up on the exact stored value.
        {"#.##", {0.125}, "0.13"},
        {"#.##", {0.375}, "0.38"},
        {"##.##", {-0.125}, "-0.13"},
        {"##.", {2.5}, " 3."},
        {"##.", {99.5}, "%100."},
        {"#.##", {9.996}, "%10.00"},
        {"#.##", {0.005}, "0.01"},
        {"#.##", {static_cast<double>(0.005f)}, "0.00"},  // float is 0.00499999988...
        {"####.##", {1234.565}, "1234.57"},
        {"####.##", {static_cast<double>(1234.565f)}, "1234.56"},
        {"#.##", {9.995}, "9.99"},  // the double is 9.99499999...
        // Underscore literal, other characters copied.
        {"###.###_%", {10.1234f}, " 10.123%"},
        {"_##", {5.0}, "#5"},
        {"a__b", {}, "a_b"},
        {"$ #", {1.0}, "$ 1"},
        {"$$ ##", {7.0}, "$$  7"},
        {"Total: ##.## USD", {3.14159}, "Total:  3.14 USD"},
        // String fields: n + 2 characters, cut or padded.
        {"\\  \\", {SV("ABCDEFG")}, "ABCD"},
        {"\\  \\", {SV("AB")}, "AB  "},
        {"\\\\", {SV("XYZ")}, "XY"},
        {"[\\ \\]", {SV("Q")}, "[Q  ]"},
        {"\\x", {}, "\\x"},
        // A field without a value ends the line after the previous field.
        {"##  ##  ##", {1.0, 2.0}, " 1   2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpl);
        EXPECT_EQ(run(c.tmpl, c.values), c.line);
    }
}

// Whole report lines, where a field of the wrong width would shift every column after it. The
// string field spans 12 characters, two backslashes and ten blanks, so "EE1234567890XYZ" loses its
// XYZ and "Q123" is padded with eight blanks. When the values run out, the literal blanks before
// the next field are left out too.
TEST(PrintUsing, ReportTemplates) {
    const std::vector<TemplateCase> cases = {
        {"##     ######.##      #######.##      #######.##",
         {1.0, 437.5, 19.87f, 49980.13f},
         " 1        437.50           19.87        49980.13"},
        {"    ##           ########.##          #######.##",
         {1.0, 10234.56f, 789.01f},
         "     1              10234.56              789.01"},
        {"        \\          \\  $$######.       ##  ####      $$########.##",
         {SV("EE1234567890XYZ"), 1000.0, 6.0, 1990.0, 1234.57f},
         "        EE1234567890     $1000.        6  1990           $1234.57"},
        {"        \\          \\  $$######.       ##  ####      $$########.##",
         {SV("Q123"), 50.0, 12.0, 1985.0, 0.0},
         "        Q123               $50.       12  1985              $0.00"},
        {"  ####     $$######.        $$#########.      $$#########.        ###.###_%",
         {1990.0, 5000.0, 6543.21f, 12345.67f, 10.1234f},
         "  1990        $5000.              $6543.           $12346.         10.123%"},
        // Sixth field gets no value: the line ends after the fifth.
        {"         ##     ######.     ######.##       #######.##      ######.##      #######.",
         {1.0, 5000.0, 100000.0, 95000.5, 7600.25},
         "          1       5000.     100000.00         95000.50        7600.25"},
        {"          ####   $$###.##     $$###.##         $$####.##",
         {1985.0, 0.52f, 1.1f, 15.37f},
         "          1985      $0.52        $1.10            $15.37"},
        {"####       ######.##        #######.##       #######.##",
         {2.0, 4372.61f, 602.27f, 49397.73f},
         "   2         4372.61            602.27         49397.73"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpl);
        EXPECT_EQ(run(c.tmpl, c.values), c.line);
    }
}

TEST(PrintUsing, ExampleColumns) {
    // 1 in column 2, 437.50 in 11-16, 19.87 in 28-32, 49980.13 in 41-48.
    const std::string line = printUsing("##     ######.##      #######.##      #######.##",
                                        {1.0, 437.5, 19.87f, 49980.13f});
    // Fields and gaps add up to 2+5+9+6+10+6+10 = 48. The test must stop here on a shorter line,
    // since substr and replace below throw when they start past its end.
    ASSERT_EQ(line.size(), 48u);
    EXPECT_EQ(line.substr(1, 1), "1");
    EXPECT_EQ(line.substr(10, 6), "437.50");
    EXPECT_EQ(line.substr(27, 5), "19.87");
    EXPECT_EQ(line.substr(40, 8), "49980.13");
    std::string rest = line;
    // Blanks out the four numbers just checked, given as start and length; putting in as many
    // characters as are taken out keeps the later positions valid. Whatever is left must be blank,
    // so a stray character anywhere in the line is found.
    for (auto [from, len] : {std::pair{1, 1}, {10, 6}, {27, 5}, {40, 8}}) rest.replace(from, len, len, ' ');
    EXPECT_EQ(rest, std::string(48, ' '));
}

// A string for a number field, a number for a string field, and more values than fields all throw.
// Too few values are allowed and merely end the line early.
TEST(PrintUsing, MisuseIsAProgrammingError) {
    EXPECT_THROW(printUsing("###", {SV("A")}), std::invalid_argument);
    EXPECT_THROW(printUsing("\\ \\", {1.0}), std::invalid_argument);
    EXPECT_THROW(printUsing("###", {1.0, 2.0}), std::invalid_argument);
}

struct CentsCase {
    float in;
    // Narrowed to float before the comparison, so 1234.57 stands for the float nearest to it and
    // 1234.5700683594 for the next one up.
    double out;
    const char* text;
};

// Below 10000 seven digits reach the thousandths, and these decide. 1234.5651f has a 5 there, so a
// cent is added to 1234.56; 1234.565f is stored as 1234.56494... and stays at 1234.56. From 10000
// on there is no third decimal to look at, and 14440.656f is cut to 14440.65.
TEST(Cents, RoundsOnTheSevenDigitText) {
    const std::vector<CentsCase> cases = {
        {457.3678f, 457.37, "457.37"},
        {12.4948f, 12.49, "12.49"},
        {54660.383f, 54660.38, "54660.38"},
        {14440.656f, 14440.65, "14440.65"},  // no third decimal in the text: truncated
        {457.0f, 457.0, "457"},
        {457.5f, 457.5, "457.5"},
        {15.0f, 15.0, "15"},
        // 1234.56 and a cent, each in 32 bits: one step above the float
        // nearest 1234.57, as the balances carried month to month need.
        {1234.5651f, 1234.5700683594, "1234.57"},
        {367.95999f, 367.96002197266, "367.96"},
        {1234.5649f, 1234.56, "1234.56"},
        {-2.0749f, -2.07, "-2.07"},
        // Half-cent values: the thousandths of the stored float decide.
        {0.125f, 0.13, ".13"},  // exact tie, rounded up
        {0.005f, 0.0, "0"},     // float is 0.00499999..., truncation gives .004
        {1.005f, 1.0, "1"},
        {2.675f, 2.67, "2.67"},
        {1234.565f, 1234.56, "1234.56"},
        {9999.995f, 10000.0, "10000"},
        {10000.005f, 10000.0, "10000"},
        {-0.0049f, 0.0, "0"},
        {0.0004f, 0.0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const float r = cents(c.in);
        // The text below cannot replace this check: both floats next to 1234.57 print as 1234.57,
        // and only one of them is right.
        EXPECT_EQ(r, static_cast<float>(c.out));
        EXPECT_EQ(plainNumber(r), c.text);
    }
}

// Rounds down, not toward zero: -0.5 becomes -1. It also differs from a "$$######." field, which
// shows 1234.6 as 1235 where this gives 1234.
TEST(WholeDollars, Floor) {
    EXPECT_EQ(wholeDollars(1234.99f), 1234.0f);
    EXPECT_EQ(wholeDollars(5.0f), 5.0f);
    EXPECT_EQ(wholeDollars(-0.5f), -1.0f);
    EXPECT_EQ(wholeDollars(-3.0f), -3.0f);
    EXPECT_EQ(numberForm(wholeDollars(1234.6f)), " 1234");
}


TEST(Store, FloatRangeAndNonFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halfway between FLT_MAX and 2^128 rounds to infinity.
    const double half = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    struct Case {
        double in;
        // 0 for a value that is stored without an error.
        int error;
    };
    // A finite value too large for a float is an Overflow, while one that arrives infinite or not
    // a number is a DivisionByZero. Once narrowed, 1e39 would be infinite as well, so the two can
    // be told apart only on the double.
    const std::vector<Case> cases = {
        {FLT_MAX, 0},
        {-FLT_MAX, 0},
        {std::nextafter(half, 0.0), 0},
        {half, err::Overflow},
        {-half, err::Overflow},
        {1e39, err::Overflow},
        {DBL_MAX, err::Overflow},
        {1e-50, 0},
        {inf, err::DivisionByZero},
        {-inf, err::DivisionByZero},
        {nan, err::DivisionByZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(test::errorNumber([&] { storeF(c.in); }), c.error);
    }
    // Just below the halfway point the value still rounds down to FLT_MAX, so being larger than
    // FLT_MAX is not in itself an overflow.
    EXPECT_EQ(storeF(std::nextafter(half, 0.0)), FLT_MAX);
    EXPECT_EQ(storeF(0.1), 0.1f);
    // Too small for a float is no error: the value becomes 0.
    EXPECT_EQ(storeF(1e-50), 0.0f);
}

// Nothing is narrowed here, so every finite double passes unchanged and Overflow does not come up.
TEST(Store, DoubleNonFinite) {
    EXPECT_EQ(storeD(DBL_MAX), DBL_MAX);
    EXPECT_EQ(storeD(-0.25), -0.25);
    EXPECT_EQ(test::errorNumber([] { storeD(std::numeric_limits<double>::infinity()); }), err::DivisionByZero);
    EXPECT_EQ(test::errorNumber([] { storeD(-std::numeric_limits<double>::infinity()); }), err::DivisionByZero);
    EXPECT_EQ(test::errorNumber([] { storeD(std::numeric_limits<double>::quiet_NaN()); }), err::DivisionByZero);
}

// What the documents get of a field: the decimal the line shows, no blank,
// "$" or overflow "%" (457.37, not the float's 457.3699951171875).
TEST(FieldDecimal, TheDigitsTheTemplateShows) {
    struct Case {
        std::string_view tmpl;
        double value;
        std::string decimal;
    };
    const Case cases[] = {
        {"######.##", 437.5, "437.50"},
        {"######.##", static_cast<double>(457.37f), "457.37"},
        {"$$######.", 1234.6, "1235"},
        {"##.##", 0.5, "0.50"},
        {"##.##", -2.0749, "-2.07"},
        {"######.##", 1234567.5, "1234567.50"},
        {"####", 1992, "1992"},
        {"###.###_%", 11.8706, "11.871"},
        {"$$########.##", -0.004, "-0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl);
        const auto fields = templateFields(c.tmpl);
        // Guards fields[0] below: each template in the table holds exactly one field.
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fieldDecimal(c.value, fields[0].places), c.decimal);
        // The line shows the same digits.
        EXPECT_NE(printUsing(c.tmpl, {c.value}).find(c.decimal.substr(c.decimal[0] == '-' ? 1 : 0)),
                  std::string::npos);
    }
}

// `point` and `places` are separate facts: "$$######." has a point and no places, "##" has
// neither. The percent sign is a literal behind the field, written "_%", and is still noted with
// the field it follows.
TEST(TemplateFields, KindPlacesDollarAndPercent) {
    const auto f = templateFields("  ####     $$######.        \\  \\ ###.###_%  ######.## ##");
    ASSERT_EQ(f.size(), 6u);
    EXPECT_TRUE(f[0].number && !f[0].point && f[0].places == 0);
    EXPECT_TRUE(f[1].dollar && f[1].point && f[1].places == 0);
    EXPECT_FALSE(f[2].number);
    EXPECT_TRUE(f[3].percent && f[3].places == 3);
    EXPECT_TRUE(f[4].point && f[4].places == 2 && !f[4].dollar && !f[4].percent);
    EXPECT_FALSE(f[5].point);
}

// One reader for every typed number; each entry gives it its rule.
TEST(TypedNumbers, OneReaderWithTheRuleOfEachEntry) {
    // Stands in the table for a reader that throws Overflow; `read` below turns the exception into
    // this value.
    const double kStops = INFINITY;  // error 6
    // Beyond the double range, unless a reader keeps only the first digits.
    const std::string nines(400, '9');
    const std::string tiny = "." + std::string(400, '0') + "1";
    struct Case {
        std::string typed;
        double entry, dateField, answer;
    };
    // `entry` keeps digits and the first point and skips other characters, so "1e5" is 15 and "-5"
    // is 5; it takes at most twenty digits of `nines`. `dateField` stops at the first character
    // that is neither a digit nor a point, so " 1e5" is 0 and "1e5" is 1. `answer` skips blanks
    // and knows a sign and an E or D exponent, but an exponent without digits is ignored: "1e+" is
    // 1.
    const std::vector<Case> cases = {
        {"12", 12, 12, 12},
        {"1.2.3", 1.2, 1.2, 1.2},
        {".5", 0.5, 0.5, 0.5},
        {"5.", 5, 5, 5},
        {" 1e5", 15, 0, 100000},
        {"1e5", 15, 1, 100000},
        {"1E+1", 11, 1, 10},
        {"2D-1", 21, 2, 0.2},
        {"1e", 1, 1, 1},
        {"1e+", 1, 1, 1},
        {"-5", 5, 0, -5},
        {"+7", 7, 0, 7},
        {"-.5", 0.5, 0, -0.5},
        {"- 5", 5, 0, -5},
        {"1 2", 12, 1, 12},
        {"\t3", 3, 0, 3},
        {"$5", 5, 0, 0},
        {"1,5", 15, 1, 1},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"nan", 0, 0, 0},
        {"inf", 0, 0, 0},
        {"0x1p4", 14, 0, 0},
        {"1e999", 1999, 1, kStops},
        {"1e-999", 1999, 1, 0},
        {nines, 99999999999999999999.0, kStops, kStops},
        {tiny, 0, 0, 0},
    };
    // Calls any of the three readers and maps its AppError to kStops, so that failures fit into
    // the same table as numbers. The error number is checked here, because kStops alone would not
    // show which error it was.
    auto read = [kStops](const std::string& text, double (*reader)(std::string_view)) {
        try {
            return reader(text);
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
            return kStops;
        }
    };
    for (const Case& c : cases) {
        // Cut to 20 characters, as two of the rows are over 400 long.
        SCOPED_TRACE(c.typed.substr(0, 20));
        EXPECT_EQ(read(c.typed, typedNumber), c.entry);
        EXPECT_EQ(read(c.typed, dateFieldNumber), c.dateField);
        EXPECT_EQ(read(c.typed, answerNumber), c.answer);
    }
}

// The forms and the readers keep their point whatever the numeric locale:
// a comma-decimal locale changes nothing.
class CommaLocale : public test::ScratchDirTest {
protected:
    void SetUp() override {
        test::ScratchDirTest::SetUp();
        // Systems spell the name differently. A failed setlocale returns null and changes nothing,
        // so the next name can simply be tried.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name)) return;
        // Not installed: make one of our own beside the test.
        const std::string made = (dir / "de_DE.UTF-8").string();
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + made + "' >/dev/null 2>&1";
        // The exit status of localedef is not asked for, only whether the shell could be started;
        // the locale's presence on disk and the setlocale below decide.
        if (std::system(cmd.c_str()) >= 0 && std::filesystem::exists(made)) {
            // Has to be set before setlocale, which searches this directory for the name.
            setenv("LOCPATH", dir.c_str(), 1);
            if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return;
        }
        // Without a usable locale the variable must not linger for the tests that follow.
        unsetenv("LOCPATH");
        GTEST_SKIP() << "no comma-decimal locale: de_DE.UTF-8 is not installed and localedef could not make it";
    }
    void TearDown() override {
        // Back to the locale a C program starts in; otherwise later tests in this process would
        // print and read commas.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        test::ScratchDirTest::TearDown();
    }
};

TEST_F(CommaLocale, FormsAndReadsAreUnchanged) {
    // The locale is in force: the C library now writes and reads a comma.
    char shown[16];
    // If the locale were not in force, everything below would pass without proving anything, so
    // both directions of the C library are tried first and a mismatch ends the test.
    std::snprintf(shown, sizeof shown, "%.1f", 2.5);
    ASSERT_STREQ(shown, "2,5");
    ASSERT_EQ(std::strtod("2.5", nullptr), 2);

    EXPECT_EQ(numberForm(457.37f), " 457.37");
    EXPECT_EQ(numberForm(0.012345678f), " 1.234568E-02");
    EXPECT_EQ(numberForm(1234567.891234567), " 1234567.891234567");
    EXPECT_EQ(plainNumber(-2.07f), "-2.07");
    EXPECT_EQ(printUsing("##     ######.##  $$######.", {1.0, 437.5, 1234.6}), " 1        437.50     $1235.");
    EXPECT_EQ(plainNumber(cents(1234.5651f)), "1234.57");
    EXPECT_EQ(plainNumber(cents(-2.0749f)), "-2.07");
    // The comma is dropped as a separator of thousands, not taken for a decimal point.
    EXPECT_EQ(typedNumber("$120,000.00"), 120000);
    EXPECT_EQ(typedNumber("7 . 5"), 7.5);
    EXPECT_EQ(answerNumber("2.5e1"), 25);
    // The comma ends the number; reading it by the locale would give 3.5.
    EXPECT_EQ(answerNumber("3,5"), 3);
    EXPECT_EQ(dateFieldNumber("15.5"), 15.5);

    FileSystem files(dir);
    // Commas separate the values of a record, so a decimal comma here would split one number into
    // two.
    writeRecord(files.openWrite("F", ".FND"), {1986.0f, 0.7f, 1.5e20, -2.07f});
    EXPECT_EQ(slurp(dir / "F.FND"), "1986,.7,1.5D+20,-2.07\r\n");
    DataFile f = files.openRead("F", ".FND");
    // The reads follow the order of writing, with readDouble for the value written as a double.
    EXPECT_EQ(readFloat(f), 1986.0f);
    EXPECT_EQ(readFloat(f), 0.7f);
    EXPECT_EQ(readDouble(f), 1.5e20);
    EXPECT_EQ(readFloat(f), -2.07f);
}

}  // namespace
}  // namespace pw
