// The ee savings bonds menu as the shell draws it.
#include "bonds/panel.h"

namespace pw::bonds {

namespace {
// Entry i here and entry i of kCalcs describe the same operation, so both tables must be reordered
// together, along with kPanels. Blanks pad the texts to one width.
constexpr std::string_view kItems[] = {
    " CREATE A NEW FILE    ",
    " DELETE OLD BONDS     ",
    " ADD NEW BONDS        ",
    " EVALUATE PORTFOLIO   ",
};

constexpr std::string_view kCalcs[] = {
    " Create File of Currently Owned EE Bonds.       ",
    " Delete Bonds from a Current File.              ",
    " Add Bonds to a Current File.                   ",
    " Evaluate & Print Current EE Bond Portfolio.    ",
};

// The extension is spelled out again here; it must stay equal to kExtension, under which the
// portfolio files are opened.
const CategoryInfo kInfo{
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

// Refers to a constant that lasts the whole run.
const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::bonds
