// The periodic investments menu as the shell draws it.
#include "periodic/panel.h"

namespace pw::periodic {

namespace {
// The order is that of the selection numbers PeriodicModule::calculate switches on: value 1,
// deposit 2, years 3, rate 4, schedule 5.
constexpr std::string_view kItems[] = {
    " VALUE AT MATURITY    ",
    " REQUIRED INVESTMENTS ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
};

// Same order as kItems, so entry n of both lists means the same calculation.
constexpr std::string_view kCalcs[] = {
    " Value of Plan at Maturity.                     ",
    " Required Periodic Investment.                  ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Plan Growth.                       ",
};

// Both key lines are 80 characters long; the second spells INTRV one letter shorter and makes it
// up with a trailing blank.
const CategoryInfo kInfo{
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

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::periodic
