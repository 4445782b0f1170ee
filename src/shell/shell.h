#pragma once
// The shell: one loop of screens. Each turn runs one screen inside a try
// block; a trap's Jump or an error names the next screen, so the stack is
// empty again at every turn.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <vector>

#include "common/context.h"
#include "common/module.h"
#include "console/console.h"
#include "console/traps.h"
#include "shell/menus.h"

namespace pw {

class AppError;
class MonthTable;

struct ShellState {
    enum class Level { Main, Category };
    Level level = Level::Main;
    MenuNumber menuNumber = ShellMenu::Main;
    int highlight = 1;
    std::array<std::pair<int, int>, kItemColourSlots> itemColours{};  // foreground, background
    char letter = 0;                                    // 0 until the first choice
    int savedSelection = 1;
    int compounding = 1;
    int deposit = 1;
    Resume resume = Resume::None;
    bool openingFile = false;            // a routine is opening its data file
    std::vector<std::string> fileNames;  // one per category, for those that keep files
    int lastError = 0;
    bool returnToCategory = false;
};

// The categories in main-menu order; the shell calls them only through
// their interface, so a category is added where the list is made.
using Modules = std::vector<std::unique_ptr<CategoryModule>>;

// The list of these categories, in this order. The build refuses more than
// the main-menu frame holds: room for another is a change of that screen.
template <class... Category>
Modules moduleList() {
    static_assert(sizeof...(Category) <= kMainMenuRows,
                  "the main-menu frame holds seven categories (rows 7 to 19): no room for another");
    Modules m;
    (m.push_back(std::make_unique<Category>()), ...);
    return m;
}

class Shell {
public:
    Shell(Context ctx, Modules modules);
    ~Shell();
    // Runs until Esc in the main menu (0) or a fatal stop (non-zero).
    int run();

    ShellState& state() { return st_; }
    // After a fatal stop: what failed, for standard error.
    const std::string& fatalReport() const { return fatalReport_; }

    // The next screen of the loop.
    enum class Next { Restart, MainMenu, CategoryMenu, CategoryEntry, Action, Exit };

private:
    // Refuses more categories than the main menu holds, or two with one letter or menu.
    void checkModules() const;
    Next restart();
    void mainMenu();
    void categoryMenu(bool clearFirst);
    void frequencyMenu(const FrequencyMenu& m);
    void drawDepositMenu();
    // Draws `first`, then waits for Enter; Up and Down move the highlight
    // and draw the list again with `redraw` (the list's redraw point).
    void waitEnter(const std::function<void()>& first, const std::function<void()>& redraw);
    // The first cell of the highlighted item of the menu on the screen.
    std::pair<int, int> highlightCell() const;
    // The item (from 1) of the menu on the screen that a click is on, or 0.
    int clickedItem(const KeyEvent& k) const;
    void move(int delta);
    Next runAction(TrapAction a);
    Next escAction();
    Next errorTrap(const AppError& e);
    void closingSequence();
    // The missing data file as its screen names it.
    std::string missingFileText() const;
    // A print command's own reason, centred below the printer-error texts.
    void showComplaint(std::string_view said);
    void fatalStop(int number, const std::string& detail);
    Next afterService();

    void resetItemColours();
    void drawFrame();
    void drawHeading(const CategoryInfo& cat);
    void keyLine(std::string_view text);
    void drawItems(const CategoryInfo& cat);
    void drawCalcList();
    void drawFrequencyLines(const FrequencyMenu& m);
    void askFrequencies(const CategoryInfo& cat);
    Outcome callRoutine(size_t category);
    void closeAllFiles();
    // The current category (by letter; the first for an unknown one).
    size_t current() const;
    // Length of the list a menu number names.
    int listLength(MenuNumber menuNumber) const;

    Context ctx_;
    ShellState st_;
    Modules modules_;
    std::unique_ptr<MonthTable> months_;
    TrapAction action_ = TrapAction::Esc;
    int exitCode_ = 0;
    std::string fatalReport_;
};

}  // namespace pw
