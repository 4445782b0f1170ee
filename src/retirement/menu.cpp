// The retirement menu as the shell draws it.
#include "retirement/panel.h"

namespace pw::retirement {

namespace {
// Padded to 22 characters, like mainItem below. The order is that of the selections: the first
// entry is case 1 in RetirementModule::calculate, the last is case 4.
constexpr std::string_view kItems[] = {
    " REQUIRED INVESTMENT  ",
    " BASE YEAR WITHDRAWAL ",
    " LIFE OF THE PLAN     ",
    " WITHDRAWAL SCHEDULE  ",
};

// One sentence for each entry of kItems, in the same order; move both together.
constexpr std::string_view kCalcs[] = {
    " Required Lump Sum Investment to be Depleted.   ",
    " Allowable Base Year Withdrawal with Inflation. ",
    " Years until Lump Sum Investment is Depleted.   ",
    " Schedule of Withdrawals & Remaining Balance.   ",
};

// Both key lines are 80 characters long, a full screen row.
const CategoryInfo kInfo{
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

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::retirement
