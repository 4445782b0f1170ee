// Savings bonds: the portfolio record as bytes on disk, the valuation rule
// with its edge cases, and the reading of month and year answers.
#include <gtest/gtest.h>

#include <vector>

#include "bonds/bond_math.h"
#include "bonds/evaluation.h"
#include "bonds/portfolio.h"
#include "common/numfmt.h"
#include "common/error.h"
#include "common/parse.h"
#include "platform/files/files.h"
#include "support/expect.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

using bonds::Bond;

// Works on P.MNY in the scratch directory, written either by writeBond or as raw bytes, and reads
// it back through readBond.
class BondRecords : public ScratchDirTest {
protected:
    std::vector<Bond> readAll(FileSystem& files) {
        std::vector<Bond> out;
        // The end is tested before each record, so an empty file gives an empty list. If readBond
        // raises an error, the records already read are lost with `out`.
        DataFile f = files.openRead("P", ".MNY");
        while (!f.eof()) out.push_back(bonds::readBond(f));
        return out;
    }
};

// `back` differs from `bond` where writing loses something: the year 12345678 goes out with seven
// digits as 1.234568E+07 and returns as 12345680, and a double quote returns as an apostrophe,
// since quotes enclose the serial.
TEST_F(BondRecords, WrittenByteForByteAndReadBack) {
    struct Case {
        const char* name;
        Bond bond;
        std::string bytes;
        Bond back;  // as read again
    };
    const std::vector<Case> cases = {
        {"the worked example, 26 bytes", {"M18005555EE", 100, 3, 1986}, "\"M18005555EE\",100,3,1986\r\n",
         {"M18005555EE", 100, 3, 1986}},
        {"fractions without a leading zero", {"X", 1000.5, 3.5, 1492}, "\"X\",1000.5,3.5,1492\r\n", {"X", 1000.5, 3.5, 1492}},
        {"a value below 1", {"X", 0.25, 12, 2004}, "\"X\",.25,12,2004\r\n", {"X", 0.25, 12, 2004}},
        {"sixteen digits of face value, seven of the year", {"X", 1234567890123456.0, 1, 12345678},
         "\"X\",1234567890123456,1,1.234568E+07\r\n", {"X", 1234567890123456.0, 1, 12345680}},
        {"a comma inside the serial", {"A,B", 50, 1, 1990}, "\"A,B\",50,1,1990\r\n", {"A,B", 50, 1, 1990}},
        {"a double quote in the serial becomes an apostrophe", {"A\"B", 50, 1, 1990}, "\"A'B\",50,1,1990\r\n",
         {"A'B", 50, 1, 1990}},
        {"an empty serial", {"", 0, 1, 1990}, "\"\",0,1,1990\r\n", {"", 0, 1, 1990}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileSystem files(dir);
        {
            // The inner block destroys the writer before the same file is read below.
            DataFile f = files.openWrite("P", ".MNY");
            bonds::writeBond(f, c.bond);
        }
        EXPECT_EQ(slurp(dir / "P.MNY"), c.bytes);
        const auto back = readAll(files);
        // An assertion rather than an expectation, because back[0] is used next.
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].serial, c.back.serial);
        EXPECT_EQ(back[0].face, c.back.face);
        EXPECT_EQ(back[0].month, c.back.month);
        EXPECT_EQ(back[0].year, c.back.year);
    }
}

TEST_F(BondRecords, ReadingAsOtherEditorsLeaveTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t bonds;
        // 0 matches what errorNumber gives when nothing is raised, so one check serves good and
        // bad files alike.
        int error = 0;
    };
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"LF only", "\"A\",100,3,1986\n\"B\",200,4,1987\n", 2},
        {"blanks before fields and a blank line at the end", "  \"A\", 100, 3 ,1986\r\n\r\n", 1},
        {"no line end after the last record", "\"A\",100,3,1986", 1},
        {"incomplete last record", "\"A\",100,3,1986\r\n\"B\",200\r\n", 0, ioerr::InputPastEnd},
        {"a serial and nothing else", "\"A\"\r\n", 0, ioerr::InputPastEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spit(dir / "P.MNY", c.bytes);
        FileSystem files(dir);
        std::vector<Bond> got;
        // When readAll raises an error the assignment never happens and `got` stays empty. That is
        // why a file with one good record and one incomplete record is listed with 0 bonds.
        EXPECT_APP_ERROR(c.error, got = readAll(files));
        if (!c.error) {
            EXPECT_EQ(got.size(), c.bonds);
            if (!got.empty()) {
                EXPECT_EQ(got[0].serial, "A");
                EXPECT_EQ(got[0].face, 100);
                EXPECT_EQ(got[0].month, 3);
                EXPECT_EQ(got[0].year, 1986);
            }
        }
        EXPECT_EQ(slurp(dir / "P.MNY"), c.bytes);  // reading leaves it as it was
    }
}

struct ValueCase {
    const char* name;
    double F;
    float PM, PY, M, Y;
    float R;
    // Compared as text, so trailing zeros are absent: 67.20 is written "67.2".
    const char* V;  // the value as its 7 digits show it
};

// Growth starts from half the face value and compounds every half year. Five years at 6% on 100
// give 50 x 1.03^10 = 67.196, shown as 67.2. Part periods count as fractions: ten months at 4.1%
// are 1.667 half years, and 50 x 1.0205^1.667 = 51.72. The September and October 1986 rows lie on
// either side of the rate change.
TEST(BondValue, EveryEdgeCaseToTheCent) {
    const std::vector<ValueCase> cases = {
        {"five years at 6%", 100, 3, 1999, 3, 2004, 0.06f, "67.2"},
        {"bought October 1986: 6%", 200, 10, 1986, 10, 1996, 0.06f, "180.61"},
        {"bought September 1986: 7.5%", 200, 9, 1986, 9, 1996, 0.075f, "208.82"},
        {"more than the face value", 1000, 6, 1985, 6, 1995, 0.075f, "1044.08"},
        {"16 months", 50, 11, 1990, 3, 1992, 0.0427f, "26.45"},
        {"10 months", 100, 5, 2003, 3, 2004, 0.041f, "51.72"},
        {"under 6 months: half the face value", 100, 1, 2004, 3, 2004, 0.0f, "50"},
        {"bought on the valuation date", 100, 3, 2004, 3, 2004, 0.0f, "50"},
        {"bought after the date", 100, 4, 2004, 3, 2004, 0.0f, "0"},
        {"20 years, truncated to the cent", 10000, 1, 1980, 1, 2000, 0.075f, "21801.89"},
        // No final maturity and no cap: 50 x 1.0375^80 = 950.6451...
        {"40 years keeps growing", 100, 1, 1960, 1, 2000, 0.075f, "950.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = bonds::valueBond(c.F, c.PM, c.PY, c.M, c.Y);
        // Exact equality works only because the expected rates are float literals with the suffix
        // f; a double 0.06 would not equal the float.
        EXPECT_EQ(v.R, c.R);
        EXPECT_EQ(plainNumber(v.V), c.V);
    }
}

TEST(BondValue, RateTableLastMatchWins) {
    struct Case {
        float N, T, R;
    };
    const float oct86 = bonds::kRateChange;
    // October is 1986 + 10/12 = 1986.83333..., and floats of this size lie 1/8192 apart; the
    // nearest one is slightly above the true quotient. A date computed in another precision could
    // fall on the wrong side of the boundary.
    EXPECT_EQ(oct86, 1986.8333740234375f);
    // The rows pair each half-year step with a value just below it: 4.5 gives 0.0576 and 4.49
    // gives 0.055. The change date itself already belongs to the 6% side, while 1986.75, which is
    // September, still gets 7.5%. Below 0.5, negative numbers included, the rate is 0.
    const std::vector<Case> cases = {
        {5, oct86, 0.06f},       {5, 1986.75f, 0.075f},   {30, 1987, 0.06f},       {4.99f, 1990, 0.0576f},
        {4.5f, 1990, 0.0576f},   {4.49f, 1990, 0.055f},   {4, 1990, 0.055f},       {3.99f, 1990, 0.0526f},
        {3.5f, 1990, 0.0526f},   {3.49f, 1990, 0.0501f},  {3, 1990, 0.0501f},      {2.99f, 1990, 0.0482f},
        {2.5f, 1990, 0.0482f},   {2.49f, 1990, 0.0464f},  {2, 1990, 0.0464f},      {1.99f, 1990, 0.0443f},
        {1.5f, 1990, 0.0443f},   {1.49f, 1990, 0.0427f},  {1, 1990, 0.0427f},      {0.99f, 1990, 0.041f},
        {0.5f, 1990, 0.041f},    {0.49f, 1990, 0.0f},     {-3, 1990, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "N " << c.N << " T " << c.T);
        EXPECT_EQ(bonds::yearlyRate(c.N, c.T), c.R);
    }
    // In whole months: year x 12 + month >= 1986 x 12 + 10.
    for (int y = 1984; y <= 1989; ++y)
        for (int m = 1; m <= 12; ++m) {
            // Valued in January 2000, even a bond of December 1989 is over ten years old, so the
            // shorter-term rates stay out of it. September 1986 counts as 23841 months and expects
            // 7.5%, October as 23842 and expects 6%. This checks the fractional-year comparison
            // against whole months for all 72 purchase dates.
            const auto v = bonds::valueBond(100, static_cast<float>(m), static_cast<float>(y), 1, 2000);
            EXPECT_EQ(v.R, y * 12 + m >= 1986 * 12 + 10 ? 0.06f : 0.075f) << m << "/" << y;
        }
}

TEST(BondValue, TheReportLine) {
    // Eight blanks, the serial in 12 columns, $100. with its point, month,
    // year, the value with its floating dollar sign: 65 characters.
    const auto bondLine = [](std::string_view serial, double face, float month, float year, float value) {
        return printUsing(bonds::kLine, {serial, face, static_cast<double>(month), static_cast<double>(year),
                                         static_cast<double>(value)});
    };
    const std::string line = bondLine("M18005555EE", 100, 3, 1999, 67.20f);
    // The serial has 11 characters, so the first of the three blanks after it still belongs to its
    // 12 columns. The widths add up as 8 + 11 + 3 + 4 + 5 + 7 + 8 + 13 + 6 = 65. The dollar sign
    // moves with the amount, and the line for $0.00 further down therefore has 14 blanks before it
    // instead of 13.
    EXPECT_EQ(line, "        M18005555EE   " + std::string(4, ' ') + "$100." + std::string(7, ' ') + " 3  1999" +
                        std::string(6 + 7, ' ') + "$67.20");
    EXPECT_EQ(line.size(), 65u);
    // A long serial is cut to 12 columns; a bond not yet bought is $0.00.
    EXPECT_EQ(bondLine("ABCDEFGHIJKLMNOP", 50, 12, 2004, 0),
              "        ABCDEFGHIJKL" + std::string(7, ' ') + "$50." + std::string(7, ' ') + "12  2004" +
                  std::string(14, ' ') + "$0.00");
}

// The number is taken from the front of the answer and stops at the first character that cannot
// continue it: "1.2.3" gives 1.2 and "1,5" gives 1. Blanks inside are skipped, D marks an exponent
// as E does, and an exponent without digits is dropped. With no number at the front the result is
// 0, so an empty answer and "abc" look the same as a typed 0. Nothing is limited to valid months
// or years here.
TEST(MonthAndYearAnswers, ReadAsTypedWithoutAFilter) {
    struct Case {
        const char* typed;
        double value;
    };
    const std::vector<Case> cases = {
        {"3", 3},       {"3.5", 3.5},  {"1 2", 12},   {"-5", -5},    {"+7", 7},      {"1e1", 10},
        {"1D1", 10},    {"1E+1", 10},  {"2e-1", 0.2}, {"1e", 1},     {".5", 0.5},    {"1.2.3", 1.2},
        {"12abc", 12},  {"abc", 0},    {"", 0},       {"$5", 0},     {"1492", 1492}, {"1,5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(answerNumber(c.typed), c.value);
    }
    // Too large for a double, whose range ends near 1.8E+308; the caller gets an Overflow error,
    // not an infinite value.
    EXPECT_APP_ERROR(err::Overflow, answerNumber("1e999"));
}

}  // namespace
}  // namespace pw::test
