// The loans menu as the shell draws it.
#include "loans/panel.h"

namespace pw::loans {

namespace {
// Place k here, in kCalcs and in kPanels of panel.cpp stands for selection k, so an item moved in
// one has to move in all three. Blanks pad the items to one width, 22 characters.
constexpr std::string_view kItems[] = {
    " MONTHLY PAYMENT      ",
    " AMOUNT BORROWED      ",
    " INTEREST RATE        ",
    " POINTS               ",
    " YEARS TO REPAY       ",
    " ACCELERATED PAYMENTS ",
    " BALLOON PAYMENT      ",
    " LOAN SCHEDULE        ",
};

// Padded to 48 characters each, in the order of kItems.
constexpr std::string_view kCalcs[] = {
    " Required Monthly Loan Payment.                 ",
    " Largest Loan Affordable.                       ",
    " Highest Interest Rate Affordable.              ",
    " True Interest when Points are Charged.         ",
    " Years Required to Repay Loan.                  ",
    " Accelerated Payments for Early Payoff.         ",
    " Balloon Payment Amount.                        ",
    " Schedule for Loan Payoff.                      ",
};

// A constant at namespace scope, so the reference handed out by categoryInfo() stays valid until
// the program ends.
const CategoryInfo kInfo{
    .letter = 'L',
    .mainItem = " LOAN AMORTIZATION    ",
    .heading = "LOANS",
    .menuNumber = 1,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
    .afterCalcKeyLine = "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ",
};
}  // namespace

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::loans
