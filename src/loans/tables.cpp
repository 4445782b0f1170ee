// The tables of the loan menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "loans/loans.h"

namespace pw::loans {

namespace {
// Entry k here belongs to selection k + 1, and kCalcs and kPanels follow the same order, so a
// selection is moved in all three together. The texts are padded with blanks to one width; keep
// that width when changing one.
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

// One line for each entry of kItems, in the same order and again padded to a common width.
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

// keyLine and afterCalcKeyLine hold the same text, so a change of keys has to be made in both.
constexpr CategoryInfo kInfo{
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

// Each entry is a screen row and its text. Rows left out, here 8 and 10, separate the description,
// the heading and the list.
static constexpr PanelLine kSelection1[] = {
    {6, " The payment you must make each month to repay"},
    {7, " your loan."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Loan Interest Rate"},
    {12, " Amount Borrowed"},
    {13, " Life of Loan (years)"},
};

static constexpr PanelLine kSelection2[] = {
    {6, " The maximum amount of money that you can afford"},
    {7, " to borrow."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Desired Monthly Payment"},
    {12, " Loan Interest Rate"},
    {13, " Life of Loan (years)"},
};

// The description takes one row instead of two, so the heading and the list start a row higher
// than in kSelection1.
static constexpr PanelLine kSelection3[] = {
    {6, " The maximum interest rate that you can afford."},
    {8, " REQUIRED DATA ARE:"},
    {10, " Amount Borrowed"},
    {11, " Desired Monthly Payment"},
    {12, " Life of Loan (years)"},
};

static constexpr PanelLine kSelection4[] = {
    {6, " The true interest that you will pay when a"},
    {7, " lender charges points (prepaid finance charge)."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Loan Interest Rate"},
    {12, " Amount Borrowed"},
    {13, " Life of Loan (years)"},
    {14, " Prepaid Finance Charge (No. of Points)"},
};

static constexpr PanelLine kSelection5[] = {
    {6, " The number of years that you will be required"},
    {7, " to make loan payments."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Amount Borrowed"},
    {12, " Monthly Payment"},
    {13, " Loan Interest Rate"},
};

// Both questions of the selection share this panel, in the order of Accelerated::Question, and
// fill rows 6 to 19 without a gap.
static constexpr PanelLine kSelection6[] = {
    {6, " 1. New life of the loan when the monthly payment"},
    {7, "    is increased."},
    {8, "    REQUIRED DATA ARE:"},
    {9, "    Loan Interest Rate"},
    {10, "    Current Loan Balance"},
    {11, "    Current Monthly Payment"},
    {12, "    Amount Added to Current Payment"},
    {13, "    ------------------- or ----------------------"},
    {14, " 2. New monthly payment required to shorten the"},
    {15, "    loan's life to a selected number of years."},
    {16, "    REQUIRED DATA ARE:"},
    {17, "    Loan Interest Rate"},
    {18, "    Current Loan Balance"},
    {19, "    New Life of Loan Desired"},
};

static constexpr PanelLine kSelection7[] = {
    {6, " The amount of the payment that you will be"},
    {7, " required to make, at the end of a specified"},
    {8, " number of years, for a balloon payment loan."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Loan Interest Rate"},
    {13, " Amount Borrowed"},
    {14, " Life of Loan (years)"},
    {15, " Years Until Balloon Payment is Due"},
};

// Only the loan's own data are listed; scheduleDialog also asks for the destination, the kind of
// schedule, the first month and year, the range and the title.
static constexpr PanelLine kSelection8[] = {
    {6, " Summary of the interest paid, principal paid,"},
    {7, " and remaining loan balance for each year or for"},
    {8, " each month during the life of the loan."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Loan Interest Rate"},
    {13, " Amount Borrowed"},
    {14, " Life of Loan (years)"},
};

// Spans let panels of different lengths share one table. Index 0 is selection 1.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4, kSelection5, kSelection6, kSelection7, kSelection8,
};
// A panel added or dropped without changing kSelections stops the build. Only the count is
// checked, so the order must be kept by hand.
static_assert(std::size(kPanels) == kSelections);

// LoanModule's constructor passes this reference to its base.
const CategoryTables& tables() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // every caller.
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::loans
