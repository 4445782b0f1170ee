// Fund files and the performance analysis on their own, without the screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numfmt.h"
#include "funds/fund_file.h"
#include "funds/fund_math.h"
#include "common/error.h"
#include "support/expect.h"
#include "support/scratch_dir.h"

namespace pw::funds {
namespace {

// The values are year, dividend, distribution and closing value, in that order.
const std::vector<YearLine> kFund1 = {
    {1986, .70f, 1.04f, 21.61f},
    {1987, 1.65f, 3.17f, 18.37f},
    {1988, 1.96f, .25f, 18.96f},
};
constexpr std::string_view kTemplate = "  ####     $$######.        $$#########.      $$#########.        ###.###_%";

// Formats the analysis through one template, so the cases compare finished report lines and cover
// rounding and column layout together with the arithmetic.
std::vector<std::string> reportLines(float charge, float start, float begin, std::span<const YearLine> years) {
    std::vector<std::string> out;
    for (const auto& l : analyse(charge, start, begin, years))
        out.push_back(printUsing(kTemplate, {double(l.year), l.invested, double(l.total), double(l.value), double(l.rate)}));
    return out;
}

// The line a report shows for these rounded figures.
std::string reportLine(int year, int invested, int total, int value, double rate) {
    return printUsing(kTemplate, {double(year), double(invested), double(total), double(value), rate});
}

// A year's growth is dividend, distribution and closing value over the previous closing value, or
// over the starting value in the first year: (.70 + 1.04 + 21.61) / 19.56 = 1.19376. A sum of 1000
// joins at the start of each year, so 1987 gives (1193.76 + 1000) * 1.07311 = 2354. The last two
// columns follow a single 10000, here 11938 after one year, and its yearly compound rate, 13.183 %
// over two years. A sales charge of 4.5 % leaves 955 of each 1000 and 9550 of the 10000.
TEST(FundAnalysis, WorkedPeriods) {
    struct Case {
        const char* name;
        float charge, start, begin;
        std::vector<YearLine> years;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"1986-1988, no sales charge", 0, 19.56f, 1986, kFund1,
         {reportLine(1986, 1000, 1194, 11938, 19.376), reportLine(1987, 2000, 2354, 12810, 13.183),
          reportLine(1988, 3000, 3865, 14763, 13.865)}},
        {"1986-1988, 4.5 % sales charge", .045f, 19.56f, 1986, kFund1,
         {reportLine(1986, 1000, 1140, 11400, 14.004), reportLine(1987, 2000, 2248, 12234, 10.607),
          reportLine(1988, 3000, 3691, 14099, 12.131)}},
        {"a single year", 0, 19.56f, 1986, {kFund1[0]}, {reportLine(1986, 1000, 1194, 11938, 19.376)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reportLines(c.charge, c.start, c.begin, c.years), c.lines);
    }
    // The first line exactly as laid out: blanks between the fields.
    EXPECT_EQ(reportLines(0, 19.56f, 1986, kFund1)[0],
              "  1986" + std::string(8, ' ') + "$1000." + std::string(14, ' ') + "$1194." + std::string(11, ' ') +
                  "$11938." + std::string(9, ' ') + "19.376%");
    // Unrounded values as each 32-bit store leaves them.
    const auto l = analyse(0, 19.56f, 1986, kFund1);
    EXPECT_NEAR(l[0].total, 1193.76, 0.005);
    EXPECT_NEAR(l[0].value, 11937.63, 0.005);
    EXPECT_NEAR(l[2].total, 3865.41, 0.005);
    EXPECT_NEAR(l[2].value, 14763.04, 0.005);
    EXPECT_EQ(l[2].invested, 3000.0);
}

// Each year divides by the closing value before it. A start of 0 therefore fails in the first
// year, and a close of 0 in 1987 fails only when 1988 is worked out.
TEST(FundAnalysis, AStartingOrClosingValueOfZeroIsADivisionByZero) {
    EXPECT_APP_ERROR(err::DivisionByZero, analyse(0, 0, 1986, kFund1));
    std::vector<YearLine> closed = kFund1;
    closed[1].close = 0;
    EXPECT_APP_ERROR(err::DivisionByZero, analyse(0, 19.56f, 1986, closed));
}

TEST(FundSplit, EveryEarlierAmountIsDividedAndTheYearsStay) {
    FundHeader h{"FUND ONE", .045f, 19.56f};
    std::vector<YearLine> years = kFund1;
    applySplit(h, years, 2);
    EXPECT_EQ(plainNumber(h.start), "9.78");
    EXPECT_EQ(h.charge, .045f);
    EXPECT_EQ(years[0].year, 1986);
    EXPECT_EQ(plainNumber(years[0].dividend), ".35");
    EXPECT_EQ(plainNumber(years[0].distribution), ".52");
    EXPECT_EQ(plainNumber(years[0].close), "10.805");
    EXPECT_EQ(plainNumber(years[2].distribution), ".125");

    // A ratio of 0 fails and changes nothing, a zero amount included.
    for (float start : {19.56f, 0.0f}) {
        // With a start of 0 the division is 0 / 0, which has to fail as well. The unchanged fields
        // show that the failure comes before anything is stored.
        FundHeader z{"Z", 0, start};
        std::vector<YearLine> kept = kFund1;
        EXPECT_APP_ERROR(err::DivisionByZero, applySplit(z, kept, 0));
        EXPECT_EQ(z.start, start);
        EXPECT_EQ(kept[0].close, 21.61f);
    }
}

class FundFile : public test::ScratchDirTest {};

TEST_F(FundFile, WrittenWholeWith32BitDividendsAppendedWith64Bit) {
    FileSystem files(dir);
    {
        DataFile f = files.openWrite("FUND1", kExt);
        writeFund(f, {"FUND ONE", 0, 19.56f}, std::vector<YearLine>{kFund1[0]});
    }
    EXPECT_EQ(slurp(dir / "FUND1.FND"), "\"FUND ONE\"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n");
    {
        // appendYear writes the dividend as a double and the distribution as a float, so the same
        // 1.23456789 stands in full in one field and as 1.234568 in the other.
        DataFile f = files.openAppend("FUND1", kExt);
        appendYear(f, 1987, 1.23456789, 1.23456789f, 18.37f);
    }
    EXPECT_EQ(slurp(dir / "FUND1.FND"),
              "\"FUND ONE\"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n1987,1.23456789,1.234568,18.37\r\n");
    // Read back, the dividend is a 32-bit value again.
    DataFile f = files.openRead("FUND1", kExt);
    // The header has to be read first, and each readYear takes the next line, so these calls
    // cannot be reordered.
    const FundHeader h = readHeader(f);
    EXPECT_EQ(h.name, "FUND ONE");
    EXPECT_EQ(h.start, 19.56f);
    EXPECT_EQ(readYear(f).close, 21.61f);
    EXPECT_EQ(readYear(f).dividend, 1.23456789f);
    EXPECT_TRUE(f.eof());
}

}  // namespace
}  // namespace pw::funds
