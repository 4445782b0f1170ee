// The tables of the periodic-plan menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "periodic/periodic.h"

namespace pw::periodic {

namespace {
// The order is that of PeriodicModule::Calc after None, and kCalcs and kPanels follow it too: a
// selection moved in one must move in all of them. The texts are padded with blanks to 22
// characters, like mainItem below.
constexpr std::string_view kItems[] = {
    " VALUE AT MATURITY    ",
    " REQUIRED INVESTMENTS ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
};

constexpr std::string_view kCalcs[] = {
    " Value of Plan at Maturity.                     ",
    " Required Periodic Investment.                  ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Plan Growth.                       ",
};

// The two key lines differ only in INTRVL and INTRV, and the shorter word is made up by one more
// blank at the end, so both lines are equally long. The flow matters to run, which turns both
// codes into frequencies before it asks anything else.
constexpr CategoryInfo kInfo{
    .letter = 'P',
    .mainItem = " PERIODIC INVESTMENTS ",
    .heading = "PERIODIC INVESTMENTS",
    .menuNumber = 5,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            ",
    .afterCalcKeyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
    .flow = FrequencyFlow::DepositThenCompounding,
};
}  // namespace

// Every selection: description on rows 6-8, the heading on row 10, the five
// data items on rows 12-16.

static constexpr PanelLine kSelection1[] = {
    {6, " The total value of all of your periodic"},
    {7, " investments after they have earned interest"},
    {8, " over a number of years."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Deposits"},
    {13, " Frequency of Interest Compounding"},
    {14, " Amount Invested each Period"},
    {15, " Life of Plan (years)"},
    {16, " Rate of Interest Earned"},
};

// The deposit is the answer here, so the goal stands in its place. The last three items follow the
// order in which singleAnswer asks for them.
static constexpr PanelLine kSelection2[] = {
    {6, " The amount of money that you will have to invest"},
    {7, " each period, over a number of years, to achieve"},
    {8, " your investment goal."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Deposits"},
    {13, " Frequency of Interest Compounding"},
    {14, " Investment Goal"},
    {15, " Life of Plan (years)"},
    {16, " Rate of Interest Earned"},
};

// The life of the plan is the answer, so the list has the goal and the deposit instead.
static constexpr PanelLine kSelection3[] = {
    {6, " The number of years that you must maintain your"},
    {7, " periodic investments to achieve a predetermined"},
    {8, " investment goal."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Deposits"},
    {13, " Frequency of Interest Compounding"},
    {14, " Investment Goal"},
    {15, " Amount Invested Each Period"},
    {16, " Rate of Interest Earned"},
};

// The rate is the answer, so the life of the plan closes the list, as it is the last entry in
// rateRequired.
static constexpr PanelLine kSelection4[] = {
    {6, " The interest rate required on your periodic"},
    {7, " investments to permit you to reach your goal"},
    {8, " after a number of years."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Deposits"},
    {13, " Frequency of Interest Compounding"},
    {14, " Investment Goal"},
    {15, " Amount Invested each Period"},
    {16, " Life of Plan (years)"},
};

// The same five items as selection 1. The dialog also asks for the destination, the range of years
// and a title, which are not listed.
static constexpr PanelLine kSelection5[] = {
    {6, " A summary of the amount of interest earned, and"},
    {7, " the value of your investments, for each year"},
    {8, " during your plan."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Frequency of Deposits"},
    {13, " Frequency of Interest Compounding"},
    {14, " Amount Invested each Period"},
    {15, " Life of Plan (years)"},
    {16, " Rate of Interest Earned"},
};

// Entry 0 belongs to selection 1. The spans point into the arrays above, which are static and so
// outlast every use.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4, kSelection5,
};
// A panel added or dropped without changing kSelections stops the build. The order of the panels,
// kItems and kCalcs are outside this check.
static_assert(std::size(kPanels) == kSelections);

// Built at the first call, so a PeriodicModule constructed during static initialisation still
// finds it ready. The one object lasts until the program ends, and the reference stays good that
// long.
const CategoryTables& tables() {
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::periodic
