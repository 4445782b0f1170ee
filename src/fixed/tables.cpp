// The tables of the fixed-investment menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "fixed/fixed.h"

namespace pw::fixed {

namespace {
// The order here is the selection number: the first item is selection 1. kCalcs and kPanels follow
// the same order, so a change to one means the same change to the others. Blanks pad each item to
// 22 columns.
constexpr std::string_view kItems[] = {
    " VALUE AT MATURITY    ",
    " INITIAL INVESTMENT   ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
    " TAX ALTERNATIVES     ",
};

// The same six selections as full phrases, each padded with blanks to 48 columns; keep that width
// when a text changes.
constexpr std::string_view kCalcs[] = {
    " Value of Investment at Maturity.               ",
    " Required Initial Investment.                   ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Investment Growth.                 ",
    " Comparison of Tax Alternatives.                ",
};

// Both key lines fill the 80 columns of a screen row. The 5 covers selections 1 to 5, which share
// one compounding frequency; selection 6 asks for a frequency for each alternative itself.
constexpr CategoryInfo kInfo{
    .letter = 'F',
    .mainItem = " FIXED INVESTMENTS    ",
    .heading = "FIXED INVESTMENTS",
    .menuNumber = 3,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "              [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu           ",
    .afterCalcKeyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
    .flow = FrequencyFlow::Compounding,
    .compoundingSelections = 5,
};
}  // namespace

// The number in each entry is the row its text goes on; rows left out, here 8 and 10, separate the
// description from the list of data. Selections 1 to 4 each solve for one of four quantities
// (final value, initial sum, years, rate) and list the other three.
static constexpr PanelLine kSelection1[] = {
    {6, " The value of your investment after it has earned"},
    {7, " compound interest over a number of years."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Frequency of Interest Compounding"},
    {12, " Amount of Initial Investment"},
    {13, " Years to Maturity"},
    {14, " Rate of Interest Earned"},
};

static constexpr PanelLine kSelection2[] = {
    {6, " The amount that you must initially invest to"},
    {7, " achieve an investment goal at some future time."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Frequency of Interest Compounding"},
    {12, " Investment Goal"},
    {13, " Years to Maturity"},
    {14, " Rate of Interest Earned"},
};

static constexpr PanelLine kSelection3[] = {
    {6, " The number of years that an initial investment"},
    {7, " must be allowed to grow to reach a future goal."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Frequency of Interest Compounding"},
    {12, " Investment Goal"},
    {13, " Amount of Initial Investment"},
    {14, " Rate of Interest Earned"},
};

static constexpr PanelLine kSelection4[] = {
    {6, " The interest you must earn on your initial"},
    {7, " investment to permit you to reach your goal."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Frequency of Interest Compounding"},
    {12, " Investment Goal"},
    {13, " Amount of Initital Investment"},
    {14, " Years to Maturity"},
};

// The description takes three rows instead of two, so the list and its heading start one row lower
// than in the first four panels.
static constexpr PanelLine kSelection5[] = {
    {6, " Summary of the amount of interest earned, and"},
    {7, " the value of your investment, for each year that"},
    {8, " your investment is permitted to grow."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Interest Compounding"},
    {13, " Amount of Initial Investment"},
    {14, " Years to Maturity"},
    {15, " Rate of Interest Earned"},
};

// No single compounding frequency is listed here: rates and frequencies belong to the
// alternatives, while the sum, the years and the tax bracket are shared by them.
static constexpr PanelLine kSelection6[] = {
    {6, " A Comparison, at maturity, of fully taxed, tax"},
    {7, " deferred, and/or tax free investments of"},
    {8, " differing interest rates and compound frequency."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Interest Rates for each Alternative"},
    {13, " Frequency of Compounding for each Alternative"},
    {14, " Amount of Initial Investment"},
    {15, " Years to Maturity"},
    {16, " Your Income Tax Bracket"},
};

// Position decides which panel a selection gets: entry 0 belongs to selection 1. The assertion
// below catches a missing or surplus panel, but two panels in the wrong order would still compile.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4, kSelection5, kSelection6,
};
static_assert(std::size(kPanels) == kSelections);

// The tables are built on the first call, and later calls return the same object, so a caller may
// keep the reference.
const CategoryTables& tables() {
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::fixed
