#pragma once
// The shell: one loop of screens. Each turn runs one screen inside a try
// block; a trap's Jump or an error names the next screen, so the stack is
// empty again at every turn.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "annuities/annuities.h"
#include "bonds/bonds.h"
#include "common/context.h"
#include "fixed/fixed.h"
#include "funds/funds.h"
#include "loans/loans.h"
#include "periodic/periodic.h"
#include "retirement/retirement.h"
#include "console/console.h"
#include "shell/menus.h"
#include "console/traps.h"

namespace pw {

class AppError;
class MonthTable;

struct ShellState {
    enum class Level { Main, Category };
    Level level = Level::Main;
    int menuNumber = 0;
    int highlight = 1;
    std::array<std::pair<int, int>, 10> itemColours{};  // foreground, background
    char letter = 0;                                    // 0 until the first choice
    int savedSelection = 1;
    int compounding = 1;
    int deposit = 1;
    int resumeFlag = 0;
    int finishCode = 0;
    int missingFile = 0;
    std::string bondFile, fundFile;
    int lastError = 0;
    bool returnToCategory = false;
};

class Shell {
public:
    explicit Shell(Context ctx);
    ~Shell();
    // Runs until Esc in the main menu (0) or a fatal stop (non-zero).
    int run();

    ShellState& state() { return st_; }
    // Tests stand a routine of their own in for every category's calculation,
    // to reach the error screens and dialogs directly.
    using Routine = std::function<void(Context&, ShellState&)>;
    void replaceRoutines(Routine r) { testRoutine_ = std::move(r); }
    // After a fatal stop: what failed, for standard error.
    const std::string& fatalReport() const { return fatalReport_; }
    Console& console() { return ctx_.con; }

    // The next screen of the loop.
    enum class Next { Restart, MainMenu, CategoryMenu, CategoryEntry, Action, Exit };

private:
    Next restart();
    void mainMenu();
    void categoryMenu(bool clearFirst);
    void frequencyMenu(const FrequencyMenu& m);
    void drawDepositMenu();
    // Draws `first`, then waits for Enter; Up and Down move the highlight
    // and draw the list again with `redraw` (the list's redraw point).
    void waitEnter(const std::function<void()>& first, const std::function<void()>& redraw);
    void move(int delta);
    Next runAction(TrapAction a);
    Next escAction();
    Next errorTrap(const AppError& e);
    void closingSequence();
    void fatalStop(int number, const std::string& detail);
    Next afterService();

    void resetItemColours();
    void drawFrame();
    void drawHeading(const CategoryInfo& cat);
    void keyLine(std::string_view text);
    void drawItems(const CategoryInfo& cat);
    void drawCalcList();
    void drawFrequencyLines(const FrequencyMenu& m);
    void callRoutine(const CategoryInfo& cat);
    void showPanel(const CategoryInfo& cat);
    void closeAllFiles();

    Context ctx_;
    ShellState st_;
    LoanModule loans_;
    AnnuityModule annuities_;
    FixedModule fixed_;
    PeriodicModule periodic_;
    BondModule bonds_;
    FundModule funds_;
    RetirementModule retirement_;
    std::unique_ptr<MonthTable> months_;
    TrapAction action_ = TrapAction::Esc;
    int exitCode_ = 0;
    std::string fatalReport_;
    Routine testRoutine_;
};

}  // namespace pw
