/*
 * Supplies the descriptive text for each selection, stored as pairs of a screen row and a line.
 * kPanels gathers the six texts in selection order, and panelFor picks one, which
 * FixedModule::showPanel passes to drawPanel.
 */
#include "fixed/panel.h"

#include <iterator>

namespace pw::fixed {

// Each line carries its own row, so the gaps at 8 and 10 need no entries. The data are listed in
// the order in which they are asked for: frequency, then amount, years and rate.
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

// The description takes three rows here, so the heading moves down to row 10 and the data list
// starts at 12.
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

// With five data lines this text reaches row 16, the lowest row used by any of the six.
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

// Spans let texts of 7, 8 and 9 lines share one table. They point into the static arrays above, so
// they stay valid for the whole run.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4, kSelection5, kSelection6,
};
// Stops the build if a text is added or dropped without kSelections changing too.
static_assert(std::size(kPanels) == kSelections);

std::span<const PanelLine> panelFor(int selection) { return panelOf(kPanels, selection); }

}  // namespace pw::fixed
