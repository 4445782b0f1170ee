// The fixed investments menu as the shell draws it.
#include "fixed/panel.h"

namespace pw::fixed {

namespace {
// The order is the selection number: the first entry is selection 1, and kCalcs and the cases in
// FixedModule::calculate follow the same numbering, so all of them must change together.
constexpr std::string_view kItems[] = {
    " VALUE AT MATURITY    ",
    " INITIAL INVESTMENT   ",
    " YEARS TO REACH GOAL  ",
    " INTEREST REQUIRED    ",
    " GROWTH SCHEDULE      ",
    " TAX ALTERNATIVES     ",
};

constexpr std::string_view kCalcs[] = {
    " Value of Investment at Maturity.               ",
    " Required Initial Investment.                   ",
    " Years Required to Reach Goal.                  ",
    " Interest Required to Reach Goal(%).            ",
    " Schedule of Investment Growth.                 ",
    " Comparison of Tax Alternatives.                ",
};

// Selections 1 to 5 use the compounding code handed to calculate, hence the 5 at the end;
// selection 6 asks for a frequency for each alternative itself. Designated initializers must stay
// in the order in which CategoryInfo declares its members.
const CategoryInfo kInfo{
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

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::fixed
