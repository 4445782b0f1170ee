// The tables of the mutual-fund menu: its texts as the shell draws them and
// the description panel of each selection.
#include <iterator>

#include "funds/funds.h"

namespace pw::funds {

namespace {
// Entry n - 1 belongs to selection n, here as in kCalcs and kPanels, so the three must be
// reordered together. Each text is padded to 22 characters, as is mainItem below.
constexpr std::string_view kItems[] = {
    " CREATE A NEW FILE    ",
    " UPDATE A FILE        ",
    " REVIEW DATA          ",
    " ANALYZE PERFORMANCE  ",
};

// Padded to 48 characters each: the first is one blank, 42 characters of text and five more
// blanks.
constexpr std::string_view kCalcs[] = {
    " Create Performance File for a Mutual Fund.     ",
    " Update a Current Fund's File.                  ",
    " Review Data in a Current File.                 ",
    " Analyze a Mutual Fund's Performance.           ",
};

// The initializers have to stay in the order CategoryInfo declares its members, or this does not
// compile. Both key lines are 80 characters long.
constexpr CategoryInfo kInfo{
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

// The numbers rise with gaps: 9 and 11 are missing here, which sets the REQUIRED DATA heading
// apart from the lines around it.
static constexpr PanelLine kSelection1[] = {
    {6, " Creates a performance file containing a record"},
    {7, " of a fund's dividends, distributions, and"},
    {8, " closing values over a period of years."},
    {10, " REQUIRED DATA ARE:"},
    {12, " File Name to be Created"},
    {13, " Sales Charge (%)"},
    {14, " Starting & Ending Years"},
    {15, " Dividend for each Year"},
    {16, " Capital Gains Distribution for each Year"},
    {17, " Net Asset Value at start of First Year"},
    {18, " Net Asset Value at close of Subsequent Years"},
};

static constexpr PanelLine kSelection2[] = {
    {6, " Updates a file to include new annual data for"},
    {7, " dividends, distributions, and closing values"},
    {8, " obtained after the creation of the initial file."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Name of Performance File to be Updated"},
    {13, " New Dividend"},
    {14, " New Capital Gains Distribution"},
    {15, " New Closing Net Asset Value"},
};

static constexpr PanelLine kSelection3[] = {
    {6, " Produces an on-screen display of the by-year"},
    {7, " dividends, capital gains, and closing net asset"},
    {8, " values for a selected fund."},
    {10, " REQUIRED DATA ARE:"},
    {12, " Name of Performance File to be Reviewed"},
};

static constexpr PanelLine kSelection4[] = {
    {6, " Analyzes the performance of a selected fund over"},
    {7, " any time period. For each year, Growth of Annual"},
    {8, " $1000 Investments, Growth of an Initial $10000"},
    {9, " Investment, and the Average Annual Compounded"},
    {10, " Return are determined."},
    {12, " REQUIRED DATA ARE:"},
    {14, " Name of Fund's Performance File"},
    {15, " Evaluation Period (Starting & Ending Years)"},
};

// Spans let panels of 11, 8, 5 and 8 lines sit in one array. They point into the static arrays
// above and copy nothing.
static constexpr std::span<const PanelLine> kPanels[] = {
    kSelection1, kSelection2, kSelection3, kSelection4,
};
// Stops the build when a panel is added or dropped without changing kSelections. It does not count
// kItems and kCalcs, which need the same change by hand.
static_assert(std::size(kPanels) == kSelections);

const CategoryTables& tables() {
    // Built on the first call, so a FundModule constructed during static initialization still gets
    // finished tables.
    static const CategoryTables kTables{kInfo, kPanels};
    return kTables;
}

}  // namespace pw::funds
