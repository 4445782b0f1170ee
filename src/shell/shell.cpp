/*
 * Runs the menus as a loop over a Next state. run calls the step for the current state; a Jump
 * carrying a key's action, or an error, breaks the step off and decides the next one. What must
 * survive such a break lives in st_: level, highlight, category letter, menu number, pending
 * resume and frequency choices. The main menu sets the letter, and categoryMenu finds the module
 * by it, asks for frequencies and calls its routine. Highlight and itemColours are separate state
 * and have to be changed together.
 */
#include "shell/shell.h"

#include <cstdio>
#include <stdexcept>

#include "common/error.h"
#include "common/frequency.h"
#include "common/numfmt.h"
#include "platform/files/files.h"
#include "platform/printing/printer.h"
#include "shell/interval.h"
#include "shell/services.h"

namespace pw {

namespace {
constexpr std::pair<int, int> kItemColour{colour::Answer.fg, colour::Answer.bg};
constexpr std::pair<int, int> kHighlightColour{colour::Bar.fg, colour::Bar.bg};

// The frequency menu of that number, or null.
const FrequencyMenu* frequencyMenuOf(MenuNumber menuNumber) {
    for (const FrequencyMenu* m : {&fixedCompoundingMenu(), &depositMenu(), &periodicCompoundingMenu()})
        if (MenuNumber(m->menuNumber) == menuNumber) return m;
    return nullptr;
}

// Where item k (from 0) of a menu is drawn: the main menu, a frequency
// menu, or a category's.
std::pair<int, int> itemCell(MenuNumber menuNumber, int k) {
    // Drawing, the focus cell and click tests all take positions from here, so they agree. Main
    // and category items stand two rows apart, frequency lines one: item 2 of the main menu is on
    // row 7 + 4 = 11.
    if (menuNumber == kMainMenuNumber) return {kMainFirstRow + 2 * k, 3};
    if (const FrequencyMenu* m = frequencyMenuOf(menuNumber)) return {m->firstRow + k, 45};
    return {kCategoryFirstRow + 2 * k, 3};
}

}  // namespace

Shell::Shell(Context ctx, Modules modules)
    : ctx_(ctx), modules_(std::move(modules)), months_(std::make_unique<MonthTable>()) {
    checkModules();
    // One file name for each module, at the same index; callRoutine relies on that.
    st_.fileNames.resize(modules_.size());
    // F1 has no effect in the main menu: the program goes on where it was.
    ctx_.con.setDeliveryFilter([this](TrapAction a) {
        // Reads st_ at each call, so the answer follows the menu now shown. The filter holds this,
        // so the Shell must stay at its address while the console can call it.
        return !(a == TrapAction::Help && st_.menuNumber == kMainMenuNumber);
    });
}

// Defaulted here, where interval.h makes MonthTable complete; the unique_ptr needs the full type
// to delete it.
Shell::~Shell() = default;

// A list made at run time gets the checks `moduleList` makes in the build,
// and each category its own letter and menu: a second one would never be
// reached, or move its bar in the other's list.
void Shell::checkModules() const {
    if (modules_.size() > static_cast<size_t>(kMainMenuRows))
        throw std::logic_error("the main-menu frame holds " + std::to_string(kMainMenuRows) + " categories");
    for (size_t k = 0; k < modules_.size(); ++k)
        for (size_t j = 0; j < k; ++j) {
            // With j below k, each pair is compared once.
            const CategoryInfo &a = modules_[j]->info(), &b = modules_[k]->info();
            if (a.letter == b.letter || a.menuNumber.value() == b.menuNumber.value())
                throw std::logic_error(std::string("categories ") + a.letter + " and " + b.letter +
                                       " share a letter or a menu number");
        }
}

// Each step runs inside the try, so a key or an error that arrives during a service or an action
// is handled like one in a menu. Returns exitCode_ once the state is Exit.
int Shell::run() {
    Console& con = ctx_.con;
    con.color(7, 0, 0);
    con.cls();
    con.color(7, 3, 3);
    con.cls();
    Next next = Next::Restart;
    for (;;) {
        try {
            switch (next) {
                case Next::Restart: next = restart(); break;
                case Next::MainMenu: mainMenu(); next = Next::CategoryMenu; break;
                // Sets no next state because categoryMenu has no normal return: it is left by a
                // Jump or an error, and the handlers below choose what follows.
                case Next::CategoryMenu: categoryMenu(true); break;
                case Next::CategoryEntry:
                    // A key held while the floppy screen was up acts before
                    // the operation is tried again.
                    con.boundary();
                    categoryMenu(false);
                    break;
                case Next::Action: next = runAction(action_); break;
                case Next::Exit: return exitCode_;
            }
        } catch (const Jump& j) {
            // Kept in a member because the action runs on the next turn of the loop, outside this
            // handler but inside the try.
            action_ = j.action;
            next = Next::Action;
        } catch (const AppError& e) {
            next = errorTrap(e);
        } catch (const PlatformError& e) {
            // Converted so that errorTrap decides on both kinds of error.
            next = errorTrap(AppError(e));
        } catch (const std::exception& e) {
            // A fault of the program itself still ends through the fatal stop.
            ctx_.con.color(colour::Error);
            ctx_.con.cls();
            fatalStop(err::Internal, e.what());
            next = Next::Exit;
        }
    }
}

Shell::Next Shell::restart() {
    Console& con = ctx_.con;
    con.holdDelivery(false);
    con.arm(traps::All);
    st_.menuNumber = kMainMenuNumber;
    st_.openingFile = false;
    st_.highlight = 1;
    // Needs the highlight set above, as it gives that slot the bar colour.
    resetItemColours();
    if (st_.returnToCategory) {
        // Cleared before con.boundary(), which may act on a held key and leave by a Jump; a flag
        // still set would send a later restart to the category again.
        st_.returnToCategory = false;
        st_.level = ShellState::Level::Category;
        st_.highlight = 1;
        // A key held while an error screen was up acts now, before the
        // category calls its routine again.
        con.boundary();
        return Next::CategoryMenu;
    }
    con.boundary();
    return Next::MainMenu;
}

void Shell::resetItemColours() {
    st_.itemColours.fill(kItemColour);
    // A highlight outside the slots leaves the list without a bar instead of writing past the
    // array.
    if (st_.highlight >= 1 && st_.highlight <= kItemColourSlots) st_.itemColours[st_.highlight - 1] = kHighlightColour;
}

void Shell::keyLine(std::string_view text) {
    Console& con = ctx_.con;
    con.color(colour::KeyLine);
    con.printAt(25, 1, text);
    // Leaves the Prompt colour set for whatever is written next.
    con.color(colour::Prompt);
}

void Shell::drawFrame() {
    Console& con = ctx_.con;
    auto rep = [](int n, char c) { return std::string(static_cast<size_t>(n), c); };
    const char v = '\xb3', full = '\xdb', lower = '\xdc', upper = '\xdf';
    con.color(15, 5);
    con.printAt(4, 2, "        OPTIONS         ");
    con.color(colour::Menu);
    con.printAt(4, 26, std::string(1, lower));
    con.color(14, 5);
    con.printAt(4, 28, "                    CALCULATIONS                   ");
    con.color(colour::Menu);
    con.printAt(4, 79, std::string(1, lower));
    // The left box spans columns 2 to 25 with 22 inside, the width of a menu item. The right box
    // spans 28 to 78, so its inside is columns 29 to 77; code that blanks the panel counts on
    // these numbers.
    const std::string left = v + rep(22, ' ') + v, right = v + rep(49, ' ') + v;
    for (int row = 5; row <= 20; ++row) {
        con.color(colour::Answer);
        con.printAt(row, 2, left);
        con.color(colour::Menu);
        con.printAt(row, 26, std::string(1, full));
        con.color(colour::Answer);
        con.printAt(row, 28, right);
        con.color(colour::Menu);
        con.printAt(row, 79, std::string(1, full));
    }
    con.color(colour::Answer);
    con.printAt(21, 2, '\xc0' + rep(22, '\xc4') + '\xd9');
    con.color(colour::Menu);
    con.printAt(21, 26, std::string(1, full));
    con.color(colour::Answer);
    con.printAt(21, 28, '\xc0' + rep(49, '\xc4') + '\xd9');
    con.color(colour::Menu);
    con.printAt(21, 79, std::string(1, full));
    con.printAt(22, 4, rep(23, upper));
    con.printAt(22, 30, rep(50, upper));
}

void Shell::drawHeading(const CategoryInfo& cat) {
    Console& con = ctx_.con;
    con.color(15, 3);
    con.printAt(1, 2, cat.heading);
    con.color(4, 3);
    con.printAt(1, 25, kHeadingHint);
}

void Shell::drawItems(const CategoryInfo& cat) {
    Console& con = ctx_.con;
    for (size_t k = 0; k < cat.items.size(); ++k) {
        con.color(st_.itemColours[k].first, st_.itemColours[k].second);
        const auto [row, col] = itemCell(cat.menuNumber, static_cast<int>(k));
        con.printAt(row, col, cat.items[k]);
    }
}

// The category is remembered by its letter and looked up again at each use. With no match the
// first module stands in, so callers that index with the result need a list that is not empty.
size_t Shell::current() const {
    for (size_t k = 0; k < modules_.size(); ++k)
        if (modules_[k]->info().letter == st_.letter) return k;
    return 0;
}

// Tells the three kinds of menu apart in the same order as itemCell; both must know a menu number
// for its bar to move and be drawn correctly.
int Shell::listLength(MenuNumber menuNumber) const {
    if (menuNumber == kMainMenuNumber) return static_cast<int>(modules_.size());
    if (const FrequencyMenu* m = frequencyMenuOf(menuNumber)) return static_cast<int>(m->lines.size());
    for (const auto& m : modules_)
        if (MenuNumber(m->info().menuNumber) == menuNumber) return static_cast<int>(m->info().items.size());
    return 1;
}

void Shell::drawCalcList() {
    Console& con = ctx_.con;
    const auto& cat = modules_[static_cast<size_t>(st_.highlight - 1)]->info();
    con.color(colour::Prompt);
    // Covers the eight rows 6, 8, ... 20 and blanks those past this category's list, since the
    // category highlighted before may have had more lines. Entries after the eighth are not shown.
    for (int k = 0; 6 + 2 * k <= 20; ++k) {
        con.locate(6 + 2 * k, 29);
        if (static_cast<size_t>(k) < cat.calcs.size()) con.print(cat.calcs[static_cast<size_t>(k)]);
        else con.blanks(48);
    }
}

void Shell::drawFrequencyLines(const FrequencyMenu& m) {
    Console& con = ctx_.con;
    for (size_t k = 0; k < m.lines.size(); ++k) {
        con.color(st_.itemColours[k].first, st_.itemColours[k].second);
        const auto [row, col] = itemCell(m.menuNumber, static_cast<int>(k));
        con.printAt(row, col, m.lines[k]);
    }
}

// Returns when Enter or a click has chosen the item in st_.highlight. The first function draws on
// entry and the second after each move of the bar, which lets a caller leave out what is already
// on the screen. The try is inside the loop so that an arrow key, which arrives as a Jump, moves
// the bar and the wait goes on.
void Shell::waitEnter(const std::function<void()>& first, const std::function<void()>& redraw) {
    Console& con = ctx_.con;
    bool moved = false;
    for (;;) {
        try {
            (moved ? redraw : first)();
            const auto [row, col] = highlightCell();
            con.screen().setFocus(row, col);
            // A click on the highlighted item chooses it as Enter does; on
            // another item it moves the highlight there.
            int clicked = 0;
            // Enter ends this loop with clicked at 0, because a click on an item leaves it
            // earlier. Other keys, and clicks beside the items, give 0 and are waited past.
            for (KeyEvent k; (k = con.menuKey()).ch != 13;) {
                clicked = clickedItem(k);
                if (clicked == st_.highlight) return;
                if (clicked > 0) break;
            }
            if (clicked == 0) return;
            // A click can jump over several items, so both slots are set here; move handles single
            // steps.
            st_.itemColours[static_cast<size_t>(st_.highlight - 1)] = kItemColour;
            st_.itemColours[static_cast<size_t>(clicked - 1)] = kHighlightColour;
            st_.highlight = clicked;
            moved = true;
        } catch (const Jump& j) {
            // Other actions go on to run, which ends this menu and carries them out.
            if (j.action != TrapAction::Up && j.action != TrapAction::Down) throw;
            move(j.action == TrapAction::Up ? -1 : 1);
            moved = true;
        }
    }
}

std::pair<int, int> Shell::highlightCell() const { return itemCell(st_.menuNumber, st_.highlight - 1); }

// Gives the item's number from 1, or 0 for a key or a click elsewhere. In the main menu the first
// item answers on row 7, columns 3 to 24. The lines of a frequency menu share one width, so the
// first line serves for all.
int Shell::clickedItem(const KeyEvent& k) const {
    if (k.mouse != Mouse::Click) return 0;
    const FrequencyMenu* m = frequencyMenuOf(st_.menuNumber);
    const int width = m ? static_cast<int>(m->lines.front().size()) : kItemWidth;
    const int len = listLength(st_.menuNumber);
    for (int item = 0; item < len; ++item) {
        const auto [row, col] = itemCell(st_.menuNumber, item);
        if (k.row == row && k.col >= col && k.col < col + width) return item + 1;
    }
    return 0;
}

// Moves the bar one step with wrap-round and recolours the slots it enters and leaves; drawing is
// left to the caller.
void Shell::move(int delta) {
    ctx_.con.arm(delta < 0 ? traps::UpGroup : traps::DownGroup);
    const int len = listLength(st_.menuNumber);
    int pos = st_.highlight + delta;
    // Noted before pos is corrected, since the slot to clear depends on it. Going down from 5 in a
    // list of 5, pos becomes 6 and then 1, and the old slot is len, 5, not pos - 1.
    const bool wrap = pos < 1 || pos > len;
    if (pos < 1) pos = len;
    if (pos > len) pos = 1;
    st_.highlight = pos;
    st_.itemColours[static_cast<size_t>(pos - 1)] = kHighlightColour;
    int old = delta < 0 ? (wrap ? 1 : pos + 1) : (wrap ? len : pos - 1);
    st_.itemColours[static_cast<size_t>(old - 1)] = kItemColour;
}

void Shell::mainMenu() {
    Console& con = ctx_.con;
    con.color(colour::KeyLine);
    con.locate(1, 1);
    std::string title(kTitleLine);
    // Padded to the full 80 columns so that the key-line colour fills the row.
    title.resize(80, ' ');
    con.printLine(title);
    st_.level = ShellState::Level::Main;
    drawFrame();
    auto redraw = [&] {
        for (size_t k = 0; k < modules_.size(); ++k) {
            con.color(st_.itemColours[k].first, st_.itemColours[k].second);
            const auto [row, col] = itemCell(kMainMenuNumber, static_cast<int>(k));
            con.printAt(row, col, modules_[k]->info().mainItem);
        }
        keyLine(kMainKeyLine);
        drawCalcList();
    };
    // The same function serves both times because the list of calculations on the right changes
    // with each move of the bar.
    waitEnter(redraw, redraw);
    // Taken before the highlight goes back to 1, which from here on counts the category's own
    // items.
    st_.letter = modules_[static_cast<size_t>(st_.highlight - 1)]->info().letter;
    st_.level = ShellState::Level::Category;
    st_.highlight = 1;
}

// Passes st_.highlight as the selection, so after a frequency menu the caller must put the
// category's selection back first.
Outcome Shell::callRoutine(size_t category) {
    CalcArgs args{st_.highlight,          st_.compounding, st_.deposit, st_.resume,
                  st_.fileNames[category], st_.openingFile};
    return modules_[category]->calculate(ctx_, args);
}

// The answer is left in st_.highlight, over the category's selection; categoryMenu saves that
// beforehand. The highlight is set to 1 before the colours are reset so that the bar starts on the
// first line.
void Shell::frequencyMenu(const FrequencyMenu& m) {
    Console& con = ctx_.con;
    con.arm(traps::All);
    st_.highlight = 1;
    st_.menuNumber = m.menuNumber;
    resetItemColours();
    auto heading = [&] {
        con.color(colour::Prompt);
        con.printAt(m.headingRow, m.headingCol, m.heading);
    };
    // This menu clears the panel and writes its heading once, so its redraws need the lines alone.
    if (&m == &fixedCompoundingMenu()) {
        con.color(colour::Prompt);
        for (int row = 6; row <= 20; ++row) {
            con.locate(row, 29);
            con.blanks(49);
        }
        heading();
        waitEnter([&] { drawFrequencyLines(m); }, [&] { drawFrequencyLines(m); });
        return;
    }
    // The periodic menus write their heading at the redraw point.
    auto draw = [&] {
        heading();
        drawFrequencyLines(m);
    };
    waitEnter(draw, draw);
}

void Shell::askFrequencies(const CategoryInfo& cat) {
    Console& con = ctx_.con;
    // Selections after the first compoundingSelections get no menu in this flow; the deposit flow
    // asks for every selection.
    if (cat.flow == FrequencyFlow::Compounding && st_.highlight <= cat.compoundingSelections) {
        frequencyMenu(fixedCompoundingMenu());
    } else if (cat.flow == FrequencyFlow::DepositThenCompounding) {
        con.arm(traps::All);
        st_.highlight = 1;
        st_.menuNumber = depositMenu().menuNumber;
        resetItemColours();
        con.color(colour::Prompt);
        for (int row = 6; row <= 20; ++row) {
            con.locate(row, 29);
            con.blanks(48);
        }
        waitEnter([&] { drawDepositMenu(); }, [&] { drawDepositMenu(); });
        // Saved now because frequencyMenu sets the highlight back to 1.
        st_.deposit = st_.highlight;
        con.color(colour::Prompt);
        // Rows 7 to 12 are the six deposit lines. The chosen name then goes on row 7, above the
        // second menu, whose heading is on row 9; the deposit heading on row 6 stays.
        for (int row = 7; row <= 12; ++row) {
            con.locate(row, 29);
            con.blanks(48);
        }
        con.printAt(7, 32, depositName(st_.deposit));
        frequencyMenu(periodicCompoundingMenu());
    }
}

// The outer loop redraws the whole screen, the inner one runs calculations on a screen that is
// still standing. Neither returns: a key action or an error ends them by an exception. clearFirst
// counts for the first pass; later passes clear.
void Shell::categoryMenu(bool clearFirst) {
    Console& con = ctx_.con;
    bool clear = clearFirst;
    for (;;) {
        if (clear) {
            con.color(colour::Menu);
            con.cls();
        }
        clear = true;
        const size_t k = current();
        CategoryModule& module = *modules_[k];
        const CategoryInfo& cat = module.info();
        // A service left from the six-line deposit menu may leave a position
        // this menu does not have; the selection it was opened from stands.
        if (st_.highlight > static_cast<int>(cat.items.size())) st_.highlight = st_.savedSelection;
        // An interrupted report or operation starts again before the menu is
        // drawn, whole, whatever the routine leaves.
        if (st_.resume != Resume::None) callRoutine(k);
        con.arm(traps::All);
        st_.menuNumber = cat.menuNumber;
        resetItemColours();
        drawHeading(cat);
        drawFrame();
        keyLine(cat.keyLine);
        auto items = [&] {
            drawItems(cat);
            module.showPanel(con, st_.highlight);
        };
        std::function<void()> first = items;
        const bool frequencies = cat.flow != FrequencyFlow::None;
        for (;;) {
            waitEnter(first, items);
            // Saved before askFrequencies, whose menus use the same highlight for their own
            // answer.
            st_.savedSelection = st_.highlight;
            askFrequencies(cat);
            // The arrows have no list to move in while the routine runs; they are armed again
            // after it.
            con.disarm(traps::Arrows);
            if (frequencies) {
                st_.compounding = st_.highlight;
                // The frequency answer moves to compounding and the selection comes back, so the
                // routine receives both.
                st_.highlight = st_.savedSelection;
            }
            // A routine that cleared the screen needs the frame and items drawn anew, so the outer
            // loop takes over, with the bar on highlightAfterClear if that is not 0.
            if (callRoutine(k) == Outcome::Cleared) {
                if (cat.highlightAfterClear) st_.highlight = cat.highlightAfterClear;
                break;
            }
            con.arm(traps::All);
            keyLine(cat.afterCalcKeyLine);
            if (frequencies) {
                // The frequency menus left their own number and colours behind; without this the
                // arrows and clicks would still work on their list.
                st_.menuNumber = cat.menuNumber;
                resetItemColours();
            }
            // The items are still on the screen, so the next wait starts with the panel alone and
            // redraws the items once the bar moves.
            first = [&] { module.showPanel(con, st_.highlight); };
        }
    }
}

void Shell::drawDepositMenu() {
    Console& con = ctx_.con;
    const FrequencyMenu& m = depositMenu();
    con.color(colour::Prompt);
    con.printAt(m.headingRow, m.headingCol, m.heading);
    drawFrequencyLines(m);
}

void Shell::closeAllFiles() {
    ctx_.files.closeAll();
    ctx_.printer.discard();
}

// Goes by the level, not the menu number, so a service called from a frequency menu returns to its
// category's menu.
Shell::Next Shell::afterService() {
    return st_.level == ShellState::Level::Main ? Next::MainMenu : Next::CategoryMenu;
}

Shell::Next Shell::runAction(TrapAction a) {
    Console& con = ctx_.con;
    switch (a) {
        case TrapAction::Esc: return escAction();
        case TrapAction::Up:
        case TrapAction::Down:
            // Outside a menu's own wait the move redraws the whole list.
            move(a == TrapAction::Up ? -1 : 1);
            if (st_.level == ShellState::Level::Main) {
                // The main menu draws over what is there; start from its colours.
                con.color(7, 3, 3);
                con.cls();
            }
            // mainMenu does not reset the highlight, so the moved bar is kept.
            return afterService();
        case TrapAction::Help:
        case TrapAction::Interval:
        case TrapAction::Directory:
        case TrapAction::Dos:
            con.arm(traps::groupOf(a));
            if (a == TrapAction::Help) helpService(ctx_, st_);
            if (a == TrapAction::Interval) intervalService(ctx_, *months_);
            if (a == TrapAction::Directory) directoryService(ctx_, modules_[current()]->info());
            if (a == TrapAction::Dos) dosService(ctx_);
            // Every service ends with no file open.
            closeAllFiles();
            // The other three services clear the screen themselves before they return.
            if (a == TrapAction::Help) con.cls();
            return afterService();
    }
    return Next::MainMenu;
}

// Ends the program from the main menu. From a category or one of its frequency menus it goes back
// through restart.
Shell::Next Shell::escAction() {
    Console& con = ctx_.con;
    con.arm(traps::EscGroup);
    con.cls();
    if (st_.level == ShellState::Level::Main) {
        closingSequence();
        return Next::Exit;
    }
    // Otherwise the next category opened would start the interrupted operation again.
    st_.resume = Resume::None;
    closeAllFiles();
    con.color(7, 3, 3);
    con.cls();
    return Next::Restart;
}

void Shell::closingSequence() {
    Console& con = ctx_.con;
    con.cls();
    con.color(7, 0, 0);
    con.cls();
    con.color(10);
    con.locate(11, 36);
    con.printLine("$PENNYWIT");
    con.locate(12, 35);
    con.printLine("Version 3.0");
    con.locate(24, 1);
    // run returns this value when it reaches Exit.
    exitCode_ = 0;
}

}  // namespace pw
