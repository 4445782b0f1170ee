// The tables of the retirement menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "retirement/retirement.h"

namespace pw::retirement {

namespace {
// In the order of the selections, which the values of Calc follow from 1. Blanks pad each text to
// 22 characters.
constexpr std::string_view kItems[] = {
    " REQUIRED INVESTMENT  ",
    " BASE YEAR WITHDRAWAL ",
    " LIFE OF THE PLAN     ",
    " WITHDRAWAL SCHEDULE  ",
};

// In the same order as the items, each padded to 48 characters.
constexpr std::string_view kCalcs[] = {
    " Required Lump Sum Investment to be Depleted.   ",
    " Allowable Base Year Withdrawal with Inflation. ",
    " Years until Lump Sum Investment is Depleted.   ",
    " Schedule of Withdrawals & Remaining Balance.   ",
};

// The initialisers must stay in the order in which CategoryInfo declares its members, or this does
// not compile.
constexpr CategoryInfo kInfo{
    .letter = 'R',
    .mainItem = " RETIREMENT           ",
    .heading = "RETIREMENT",
    .menuNumber = 10,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "            [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu             ",
    .afterCalcKeyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
};
}  // namespace

// Each line is a screen row and its text; the rows left out separate the parts. The data are
// listed in the order requiredInvestment asks for them, so a change to one belongs in the other.
static constexpr PanelLine kSelection1[] = {
    {6, " The lump sum that you must invest to enable you"},
    {7, " to withdraw an inflation-adjusted amount each"},
    {8, " year to maintain a constant standard of living."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Rate of Interest Earned"},
    {13, " Base Year Withdrawal"},
    {14, " Inflation Rate Expected"},
    {15, " Life of the Plan (years)"},
};

static constexpr PanelLine kSelection2[] = {
    {6, " Amount you can withdraw from your investments"},
    {7, " in the base (initial) year of your retirement"},
    {8, " considering future effects of inflation."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Original Lump Sum Invested"},
    {13, " Rate of Interest Earned"},
    {14, " Inflation Rate Expected"},
    {15, " Life of the Plan (years)"},
};

// The life of the plan is missing from the data because it is the answer here.
static constexpr PanelLine kSelection3[] = {
    {6, " The number of years until your inflation-"},
    {7, " adjusted annual withdrawals have depleted your"},
    {8, " lump sum investment and its earned interest."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Original Lump Sum Invested"},
    {13, " Rate of Interest Earned"},
    {14, " Base Year Withdrawal"},
    {15, " Inflation Rate Expected"},
};

// The description takes four rows, so the heading and the data stand one row lower than in the
// other panels.
static constexpr PanelLine kSelection4[] = {
    {6, " Summary of the amount of money that you will"},
    {7, " withdraw, the balance remaining in your account,"},
    {8, " and the interest earned for each year in your"},
    {9, " plan (withdrawals adjusted for inflation)."},
    {11, " REQUIRED DATA ARE:"},
    {13, " Original Lump Sum Invested"},
    {14, " Rate of Interest Earned"},
    {15, " Inflation Rate Expected"},
    {16, " Life of the Plan (years)"},
};

// Spans let panels of different lengths share one table: the last has nine lines, the others
// eight. The position is the selection number less one.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4,
};
// A panel added or removed without changing kSelections stops the build.
static_assert(std::size(kPanels) == kSelections);

// The static is built at the first call, so a module constructed during program start-up still
// gets finished tables. The reference stays valid until the program ends.
const CategoryTables& tables() {
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::retirement
