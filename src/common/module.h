#pragma once
// What the shell knows of a category: its table (menu texts, how the
// frequency menus come before a calculation, its data files) and the two
// entry points every calculation module has.
#include <span>
#include <string>
#include <string_view>

#include "common/calculation.h"
#include "common/context.h"
#include "common/menu.h"
#include "common/outcome.h"

namespace pw {

class Console;

// Which frequency menus the shell shows after a selection is chosen.
enum class FrequencyFlow {
    None,
    Compounding,             // the compounding menu, for selections 1..compoundingSelections
    DepositThenCompounding,  // the deposit menu, then the compounding menu
};

struct CategoryInfo {
    char letter;                              // help topics and the category screen
    std::string_view mainItem;                // main-menu line, 22 characters
    std::string_view heading;                 // row 1 of the category menu
    CategoryMenu menuNumber;                  // none of the shell's own (common/menu.h)
    MenuItems items;                          // 22 characters each
    MenuItems calcs;                          // main-menu calculation list, 48 each
    std::string_view keyLine;                 // row 25 on first drawing
    std::string_view afterCalcKeyLine;        // row 25 after a calculation
    FrequencyFlow flow = FrequencyFlow::None;
    int compoundingSelections = 0;
    // Categories that keep data files: the extension F3 lists and the text
    // after the name on the missing-file screen. Empty for the others.
    std::string_view fileExtension = {};
    std::string_view missingFileText = {};
    // The highlight when the routine returns with a cleared screen; 0 keeps it.
    int highlightAfterClear = 0;

    bool keepsFiles() const { return !fileExtension.empty(); }
};

// What the shell shares with a calculation routine.
struct CalcArgs {
    int selection;
    int compounding;  // 1-5 after the compounding menu
    int deposit;      // 1-6 after the deposit menu
    Resume& resume;
    // This category's data file, kept between calls; `openingFile` is true
    // while the routine opens it, so that a missing file is named by its screen.
    std::string& fileName;
    bool& openingFile;
};

class CategoryModule {
public:
    virtual ~CategoryModule() = default;
    virtual const CategoryInfo& info() const = 0;
    // The description panel of the highlighted selection.
    virtual void showPanel(Console& con, int selection) = 0;
    // The calculation of a confirmed selection; also called with a resume
    // set when an interrupted report or operation starts again.
    virtual Outcome calculate(Context& ctx, CalcArgs& args) = 0;
    // What the category offers `pennywit calc`; none by default.
    virtual calc::CalcCategory calculations() const { return {}; }
    // Further words of calc after that one, where a menu item is a category
    // of its own (the fixed investments' tax comparison); none by default.
    virtual std::span<const calc::CalcCategory> moreCalculations() const { return {}; }
};

}  // namespace pw
