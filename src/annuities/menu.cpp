// The annuities menu as the shell draws it.
#include "annuities/panel.h"

namespace pw::annuities {

namespace {
// The order fixes the selection numbers: AnnuityModule::calculate reads the fourth item as
// RequiredInterest, so a reordering here needs the same one in its Calc and in the panels.
constexpr std::string_view kItems[] = {
    " AMOUNT TO INVEST     ",
    " MONTHLY INCOME       ",
    " LIFE OF THE ANNUITY  ",
    " REQUIRED INTEREST    ",
    " ANNUITY SCHEDULE     ",
};

// One text per entry of kItems, in the same order, blank-padded to a common width.
constexpr std::string_view kCalcs[] = {
    " Amount to place in the Annuity.                ",
    " Income from the Annuity (Monthly).             ",
    " Life of the Annuity (years).                   ",
    " Rate of Interest Earned (%).                   ",
    " Schedule of Annuity Payout.                    ",
};

// The two key lines differ by a letter in INTRVL; a further trailing blank keeps their lengths
// equal.
const CategoryInfo kInfo{
    .letter = 'A',
    .mainItem = " ANNUITIES            ",
    .heading = "ANNUITIES",
    .menuNumber = 2,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            ",
    .afterCalcKeyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
    .highlightAfterClear = 5,
};
}  // namespace

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::annuities
