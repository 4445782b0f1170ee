// The tables of the savings-bond menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "bonds/bonds.h"

namespace pw::bonds {

namespace {
// Entry i here, entry i of kCalcs and panel i of kPanels describe the same selection, so inserting
// or reordering one means doing the same in all three. The texts are padded to 22 characters.
constexpr std::string_view kItems[] = {
    " CREATE A NEW FILE    ",
    " DELETE OLD BONDS     ",
    " ADD NEW BONDS        ",
    " EVALUATE PORTFOLIO   ",
};

// The longer texts, in the same order as kItems and padded to 48 characters.
constexpr std::string_view kCalcs[] = {
    " Create File of Currently Owned EE Bonds.       ",
    " Delete Bonds from a Current File.              ",
    " Add Bonds to a Current File.                   ",
    " Evaluate & Print Current EE Bond Portfolio.    ",
};

// The extension is spelled out here twice and once more as kExtension in portfolio.h; a change has
// to reach all three.
constexpr CategoryInfo kInfo{
    .letter = 'U',
    .mainItem = " U.S. SAVINGS BONDS   ",
    .heading = "EE SAVINGS BONDS",
    .menuNumber = 8,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu       ",
    .afterCalcKeyLine = "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ",
    .fileExtension = ".MNY",
    .missingFileText = ".MNY is missing.",
};
}  // namespace

static constexpr PanelLine kSelection1[] = {
    {6, " Generates a complete file of all of your bonds."},
    {7, " Serial numbers, face values, and dates of"},
    {8, " purchase will be included in this file."},
    {10, " REQUIRED DATA ARE:"},
    {12, " File Name to be Created"},
    {13, " Bond Serial Numbers"},
    {14, " Face Values"},
    {15, " Purchase Dates"},
};

static constexpr PanelLine kSelection2[] = {
    {6, " Deletes bonds, from a previously created file,"},
    {7, " that have been cashed-in (redeemed)."},
    {9, " REQUIRED DATA ARE:"},
    {11, " File Name"},
    {12, " Serial Numbers of Bonds to be Deleted"},
};

static constexpr PanelLine kSelection3[] = {
    {6, " Add bonds, to a previously created file, that"},
    {7, " have recently been purchased."},
    {9, " REQUIRED DATA ARE:"},
    {11, " File Name"},
    {12, " Serial Numbers of New Bonds"},
    {13, " Face Values"},
    {14, " Purchase Dates"},
};

// Two of these texts are 49 characters long, as wide as the calculation area that clearCalcArea
// blanks.
static constexpr PanelLine kSelection4[] = {
    {6, " Print each bond's serial number, denomination,"},
    {7, " and purchase date. Determine each bond's minimum"},
    {8, " cash value and the cash value of the entire bond"},
    {9, " portfolio on the current or future date."},
    {11, " REQUIRED DATA ARE:"},
    {13, " File Name"},
    {14, " Date to use for determining Cash Values"},
};

// Index 0 holds selection 1. The spans only point at the arrays above, which therefore need static
// storage.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4,
};
// Adding a panel without raising kSelections, or the reverse, stops the build.
static_assert(std::size(kPanels) == kSelections);

const CategoryTables& tables() {
    // CategoryTables refers to kInfo and kPanels without copying them, and Category keeps just a
    // reference to the object returned, so it has to be static.
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::bonds
