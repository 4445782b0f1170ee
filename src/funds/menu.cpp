// The mutual funds menu as the shell draws it.
#include "funds/panel.h"

namespace pw::funds {

namespace {
// The order is the selection number and must agree with kCalcs and with the panels: the second
// entry is the update in all three.
constexpr std::string_view kItems[] = {
    " CREATE A NEW FILE    ",
    " UPDATE A FILE        ",
    " REVIEW DATA          ",
    " ANALYZE PERFORMANCE  ",
};

constexpr std::string_view kCalcs[] = {
    " Create Performance File for a Mutual Fund.     ",
    " Update a Current Fund's File.                  ",
    " Review Data in a Current File.                 ",
    " Analyze a Mutual Fund's Performance.           ",
};

// The extension is spelled out here twice, apart from kExt in fund_file.h and the messages in
// funds.cpp, so a change must reach all of them.
const CategoryInfo kInfo{
    .letter = 'M',
    .mainItem = " MUTUAL FUNDS         ",
    .heading = "MUTUAL FUNDS",
    .menuNumber = 9,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ",
    .afterCalcKeyLine = "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ",
    .fileExtension = ".FND",
    .missingFileText = ".FND IS MISSING",
};
}  // namespace

const CategoryInfo& categoryInfo() { return kInfo; }

}  // namespace pw::funds
