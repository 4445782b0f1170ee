// The tables of the annuity menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "annuities/annuities.h"

namespace pw::annuities {

namespace {
// In selection order, the same order as kCalcs and kPanels, so a new or moved selection must
// change in all three. Each text is padded with blanks to one common width.
constexpr std::string_view kItems[] = {
    " AMOUNT TO INVEST     ",
    " MONTHLY INCOME       ",
    " LIFE OF THE ANNUITY  ",
    " REQUIRED INTEREST    ",
    " ANNUITY SCHEDULE     ",
};

constexpr std::string_view kCalcs[] = {
    " Amount to place in the Annuity.                ",
    " Income from the Annuity (Monthly).             ",
    " Life of the Annuity (years).                   ",
    " Rate of Interest Earned (%).                   ",
    " Schedule of Annuity Payout.                    ",
};

// Both key lines are 80 characters long; the second has a shorter label and makes up for it with
// one more blank at the end. Keep that length when changing a label.
constexpr CategoryInfo kInfo{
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

// The number before each text is its row. Rows 9 and 11 are left out, which sets the data heading
// apart from the description and the list.
static constexpr PanelLine kSelection1[] = {
    {6, " The total lump sum that you must invest to"},
    {7, " enable you to receive a predetermined income"},
    {8, " each month until the annunity is depleted."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Monthly Income Desired"},
    {13, " Life of the Annuity (years)"},
    {14, " Rate of Interest Earned"},
};

// The description is one line shorter than in kSelection1, so the heading and list each stand one
// row higher.
static constexpr PanelLine kSelection2[] = {
    {6, " The amount of monthly income that you will"},
    {7, " receive until the annuity is depleted."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Amount Invested in the Annuity"},
    {12, " Life of the Annuity (years)"},
    {13, " Rate of Interest Earned"},
};

static constexpr PanelLine kSelection3[] = {
    {6, " The number of years that you can withdraw"},
    {7, " money from an annuity until it is depleted."},
    {9, " REQUIRED DATA ARE:"},
    {11, " Amount Invested in the Annuity"},
    {12, " Monthly Income Desired"},
    {13, " Rate of Interest Earned"},
};

static constexpr PanelLine kSelection4[] = {
    {6, " The interest rate required to enable you to make"},
    {7, " predetermined withdrawals until the annuity is"},
    {8, " depleted."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Amount Invested in the Annuity"},
    {13, " Monthly Income Desired"},
    {14, " Life of the Annuity"},
};

static constexpr PanelLine kSelection5[] = {
    {6, " Summary of the interest paid, and the balance"},
    {7, " remaining in the annuity, for each year during"},
    {8, " the life of the annuity."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Amount Invested in the Annuity"},
    {13, " Life of the Annuity (years)"},
    {14, " Rate of Interest Earned"},
};

// Spans let panels of six and seven lines share one table. They own nothing, so the line arrays
// must stay static.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4, kSelection5,
};
// Stops the build when a selection is added without its panel, or the reverse. It checks the count
// only, not the order.
static_assert(std::size(kPanels) == kSelections);

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and each call gives the same object.
const CategoryTables& tables() {
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::annuities
