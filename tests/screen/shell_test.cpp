// The shell driven through the real menus with scripted keys: highlight
// wraps, which key states the traps catch, Esc, the closing screen, the
// category screens and the frequency menus.
#include <gtest/gtest-spi.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "annuities/annuities.h"
#include "bonds/bonds.h"
#include "common/panel.h"
#include "fixed/fixed.h"
#include "funds/funds.h"
#include "support/app.h"
#include "support/keys.h"
#include "support/expect.h"
#include "loans/loans.h"
#include "periodic/periodic.h"
#include "retirement/retirement.h"

namespace pw::test {
namespace {

// A category's description panels as a function of the selection.
template <const pw::CategoryTables& (*Tables)()>
std::span<const pw::PanelLine> panelsOf(int selection) {
    return Tables().panel(selection);
}

using Colour = std::pair<int, int>;
// Each pair is foreground then background, the order in which runColour builds its result. kBar{1,
// 7} is therefore colour 1 on 7, and the highlight bar shows as a change in both halves.
constexpr Colour kItem{15, 1}, kBar{1, 7}, kCyan{0, 3}, kPrompt{14, 1}, kKeyLine{12, 0};

// Compared with row 25 as a whole, so the run of blanks before [ESC] counts. The space after \x18
// ends the hex escape.
const std::string kMainKeyLine =
    "Select with \x19\x18 then press [ENTER]                               [ESC] Terminates";
// Key line expected once a calculation has returned. For annuities, fixed, periodic and retirement
// it differs from the line first drawn, which reads INTRVL instead of INTRV, so a key line that is
// not redrawn shows up.
const std::string kAfterCalc =
    "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ";
// The literal is 72 characters long and the eight added blanks bring it to the 80 columns that
// row(25) returns.
const std::string kAfterFileCalc =
    "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu " + std::string(8, ' ');

// From the loan menu on MONTHLY PAYMENT: one whole calculation (10.5 %,
// 50000, 30 years) and a key at the continue prompt; the routine returns
// with the category screen standing.
const Keys kLoanPayment = kEnter + typed("10.5\r50000\r30\r ");


// The colour of a run of cells, or {-1, -1} when it is not one colour.
Colour runColour(const Screen& s, int row, int col, int len) {
    // The first cell sets the colour that the rest must match. The mixed result {-1, -1} equals
    // none of the colours the tests expect, so a stray cell makes the caller's comparison fail.
    Colour c{s.at(row, col).fg, s.at(row, col).bg};
    for (int x = col; x < col + len; ++x)
        if (Colour{s.at(row, x).fg, s.at(row, x).bg} != c) return {-1, -1};
    return c;
}

// Used to show that an ignored key left no trace: cell contents, cursor position and border must
// agree. The screen's current drawing colour is not part of the comparison.
bool sameGrid(const Screen& a, const Screen& b) {
    // Rows and columns count from 1, as in the Screen calls throughout these tests, so the loops
    // run up to and including kRows and kCols.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            if (!(a.at(r, c) == b.at(r, c))) return false;
    return a.cursorRow() == b.cursorRow() && a.cursorCol() == b.cursorCol() && a.border() == b.border();
}

// A list the highlight bar moves in, as it stands on the screen.
struct ListShape {
    // Line k lies on row firstRow + (k - 1) * rowStep. The left box lists use a step of 2; the
    // frequency menus in the right box use 1.
    int firstRow, rowStep, col, width, length;
};
// One line per category of the module list.
const ListShape kMainList{7, 2, 3, 22, static_cast<int>(categoryLetters().size())};
ListShape categoryList(int length) { return {6, 2, 3, 22, length}; }

// Exactly line `pos` carries the bar; every other line is in item colours.
void expectBarAt(const Screen& s, const ListShape& l, int pos) {
    // Walks the whole list instead of just line pos, so a bar left behind on the old line fails as
    // well as one missing from the new line.
    for (int k = 1; k <= l.length; ++k) {
        SCOPED_TRACE("list line " + std::to_string(k));
        // With {7, 1, 45, 14, 5} and pos 3, the bar must fill columns 45 to 58 of row 9, while
        // rows 7, 8, 10 and 11 keep item colours.
        EXPECT_EQ(runColour(s, l.firstRow + (k - 1) * l.rowStep, l.col, l.width), k == pos ? kBar : kItem);
    }
}

std::string cells(int n, char c) { return std::string(static_cast<size_t>(n), c); }

// The two boxes and their shadows, where menu contents never write.
void expectFrame(const Screen& s, Colour cleared) {
    // Pairs a cell's character code with its colours so that one comparison covers both. The
    // parameter cleared is the colour of cells nothing has drawn on: the main menu test passes (7,
    // 3), the category test (0, 3).
    auto at = [&](int r, int c) { return std::make_pair(static_cast<int>(s.at(r, c).ch), Colour{s.at(r, c).fg, s.at(r, c).bg}); };
    using CellWant = std::pair<int, Colour>;
    // The left box spans columns 2 to 25 with its shadow in column 26; the right box spans 28 to
    // 78 with its shadow in 79. The checks below rest on these two ranges.
    EXPECT_EQ(s.row(4, 2, 24), "        OPTIONS         ");
    EXPECT_EQ(runColour(s, 4, 2, 24), Colour(15, 5));
    EXPECT_EQ(at(4, 26), CellWant(220, kCyan));
    EXPECT_EQ(s.row(4, 28, 51), "                    CALCULATIONS                   ");
    EXPECT_EQ(runColour(s, 4, 28, 51), Colour(14, 5));
    EXPECT_EQ(at(4, 79), CellWant(220, kCyan));
    // Rows 5 to 20 are the inside of both boxes. Just the side edges and shadows are checked here,
    // since the contents depend on the menu being shown.
    for (int r = 5; r <= 20; ++r) {
        SCOPED_TRACE("frame row " + std::to_string(r));
        EXPECT_EQ(at(r, 2), CellWant(179, kItem));
        EXPECT_EQ(at(r, 25), CellWant(179, kItem));
        EXPECT_EQ(at(r, 26), CellWant(219, kCyan));
        EXPECT_EQ(at(r, 28), CellWant(179, kItem));
        EXPECT_EQ(at(r, 78), CellWant(179, kItem));
        EXPECT_EQ(at(r, 79), CellWant(219, kCyan));
    }
    // Row 5 holds nothing but the frame.
    EXPECT_EQ(s.row(5, 3, 22), cells(22, ' '));
    EXPECT_EQ(runColour(s, 5, 3, 22), kItem);
    EXPECT_EQ(s.row(5, 29, 49), cells(49, ' '));
    EXPECT_EQ(runColour(s, 5, 29, 49), kItem);
    // One corner, 22 edge cells and the other corner make the 24 columns of the left box; the
    // right box is built the same way as 1 + 49 + 1 = 51.
    EXPECT_EQ(s.row(21, 2, 24), "\xc0" + cells(22, '\xc4') + "\xd9");
    EXPECT_EQ(runColour(s, 21, 2, 24), kItem);
    EXPECT_EQ(at(21, 26), CellWant(219, kCyan));
    EXPECT_EQ(s.row(21, 28, 51), "\xc0" + cells(49, '\xc4') + "\xd9");
    EXPECT_EQ(runColour(s, 21, 28, 51), kItem);
    EXPECT_EQ(at(21, 79), CellWant(219, kCyan));
    // The pieces add up to a full row: 3 + 23 + 3 + 50 + 1 = 80. The shadow strips therefore start
    // in columns 4 and 30, two to the right of the boxes they belong to.
    EXPECT_EQ(s.row(22), "   " + cells(23, '\xdf') + "   " + cells(50, '\xdf') + " ");
    EXPECT_EQ(runColour(s, 22, 4, 23), kCyan);
    EXPECT_EQ(runColour(s, 22, 30, 50), kCyan);
    // The gaps between and beside the boxes keep the cleared cyan screen.
    for (auto [r, c] : {std::pair{4, 1}, {4, 27}, {4, 80}, {12, 1}, {12, 27}, {12, 80}, {22, 1}, {22, 28}, {22, 80}})
        EXPECT_EQ(at(r, c), CellWant(' ', cleared)) << "row " << r << " col " << c;
    // Rows 1 and 25 are left out because they hold the heading and the key line, which differ from
    // screen to screen and are checked by the callers.
    for (int r : {2, 3, 23, 24}) {
        EXPECT_EQ(s.row(r), cells(80, ' ')) << "row " << r;
        EXPECT_EQ(runColour(s, r, 1, 80), cleared) << "row " << r;
    }
}

// No keys are scripted, so what is checked is the menu as first drawn, before any input could have
// repaired or spoiled it.
TEST(ShellFrame, MainMenuAsTheTableSays) {
    App app;
    app.run();
    expectFrame(app.scr(), Colour(7, 3));
    expectBarAt(app.scr(), kMainList, 1);
    EXPECT_EQ(app.row(25), kMainKeyLine);
    EXPECT_EQ(runColour(app.scr(), 25, 1, 80), kKeyLine);
    EXPECT_EQ(app.scr().border(), 3);
}

// A list of categories made at run time gets the checks the build makes of
// the module list: no more than the main menu holds, and no two sharing a
// letter or a menu number.
TEST(ShellModules, RefusesAListTheMenusCannotTell) {
    // The loan category under another letter or menu number, in place of the last.
    struct Renamed : CategoryModule {
        CategoryInfo renamed = loans::tables().info;
        const CategoryInfo& info() const override { return renamed; }
        void showPanel(Console&, int) override {}
        Outcome calculate(Context&, CalcArgs&) override { return Outcome::Standing; }
    };
    auto withRenamed = [](char letter, CategoryMenu menu) {
        auto extra = std::make_unique<Renamed>();
        extra->renamed.letter = letter;
        extra->renamed.menuNumber = menu;
        Modules m = standardModules();
        m.pop_back();
        m.push_back(std::move(extra));
        return m;
    };
    App app;
    EXPECT_THROW(Shell(app.ctx, withRenamed('L', 11)), std::logic_error);
    EXPECT_THROW(Shell(app.ctx, withRenamed('X', 1)), std::logic_error);
    EXPECT_NO_THROW(Shell(app.ctx, withRenamed('X', 11)));
    // An eighth of its own: the main-menu frame holds seven.
    Modules eight = withRenamed('X', 11);
    eight.push_back(std::make_unique<RetirementModule>());
    EXPECT_THROW(Shell(app.ctx, std::move(eight)), std::logic_error);
}

// The test kit opens a category by its place in the module list; a letter
// none has is a failure of the test, not a quiet trip into loans.
TEST(TestKit, AnUnknownLetterFailsTheTest) {
    App app;
    EXPECT_NONFATAL_FAILURE(app.open('X', 1), "no category has the letter 'X'");
}

// Every list's wrap: Up on line 1 goes to the last line, Down there back to 1.
TEST(ShellMenus, EveryListWraps) {
    struct Case {
        const char* name;
        Keys reach;
        ListShape list;
        int menuNumber;
    };
    const std::vector<Case> cases = {
        {"main menu", {}, kMainList, 0},
        {"loans", openCategory(1), categoryList(8), 1},
        {"annuities", openCategory(2), categoryList(5), 2},
        {"fixed", openCategory(3), categoryList(6), 3},
        {"periodic", openCategory(4), categoryList(5), 5},
        {"bonds", openCategory(5), categoryList(4), 8},
        {"funds", openCategory(6), categoryList(4), 9},
        {"retirement", openCategory(7), categoryList(4), 10},
        {"fixed compounding", openCategory(3) + kEnter, {7, 1, 45, 14, 5}, 4},
        {"deposit", openCategory(4) + kEnter, {7, 1, 45, 14, 6}, 6},
        {"periodic compounding", openCategory(4) + kEnter + kEnter, {10, 1, 45, 14, 5}, 7},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        App app;
        script(app, tc.reach);
        int seen = 0;
        auto expect = [&](int pos) {
            return [&app, &tc, &seen, pos](const Screen& s) {
                ++seen;
                EXPECT_EQ(app.shell.state().menuNumber.value(), tc.menuNumber);
                EXPECT_EQ(app.shell.state().highlight, pos);
                expectBarAt(s, tc.list, pos);
            };
        };
        app.probe(expect(1)).key(keys::Up).probe(expect(tc.list.length)).key(keys::Down).probe(expect(1));
        app.run();
        EXPECT_EQ(seen, 3);
    }
}

// The main menu's right box follows the bar, blanking the rows it does not use.
TEST(ShellMenus, MainMenuCalculationListFollowsTheBar) {
    App app;
    script(app, upTo('R')).run();
    EXPECT_EQ(app.text(6, 29, 48), " Required Lump Sum Investment to be Depleted.   ");
    EXPECT_EQ(app.text(12, 29, 48), " Schedule of Withdrawals & Remaining Balance.   ");
    for (int row : {14, 16, 18, 20}) EXPECT_EQ(app.text(row, 29, 48), cells(48, ' ')) << row;
    EXPECT_EQ(runColour(app.scr(), 6, 29, 48), kPrompt);
    EXPECT_EQ(runColour(app.scr(), 20, 29, 48), kPrompt);
}

// Which key states move the bar: the cursor block with no lock, Caps or Num
// Lock but not both, and the keypad arrows in any state.
TEST(ShellTraps, ArrowStatesInTheMainMenu) {
    using namespace kstate;
    struct Case {
        const char* name;
        KeyEvent key;
        int highlight;  // starting from line 2
    };
    // CursorBlock in the state marks a key of the separate cursor block; without it the same scan
    // code stands for the keypad. With Num Lock the keypad events carry the digit '8' or '2' and
    // must still move the bar, so the character cannot be what decides.
    const std::vector<Case> cases = {
        {"cursor Up", keys::ext(scan::Up, CursorBlock), 1},
        {"cursor Up, Caps Lock", keys::ext(scan::Up, CursorBlock | CapsLock), 1},
        {"cursor Up, Num Lock", keys::ext(scan::Up, CursorBlock | NumLock), 1},
        {"cursor Up, both locks", keys::ext(scan::Up, CursorBlock | CapsLock | NumLock), 2},
        {"cursor Up, Shift", keys::ext(scan::Up, CursorBlock | LShift), 2},
        {"cursor Up, Ctrl", keys::ext(scan::Up, CursorBlock | Ctrl), 2},
        {"keypad Up", keys::ext(scan::Up, 0), 1},
        {"keypad 8, Num Lock", KeyEvent{'8', scan::Up, NumLock}, 1},
        {"keypad Up, both locks", keys::ext(scan::Up, CapsLock | NumLock), 1},
        {"keypad Up, Shift", keys::ext(scan::Up, LShift), 1},
        {"cursor Down", keys::ext(scan::Down, CursorBlock), 3},
        {"cursor Down, Caps Lock", keys::ext(scan::Down, CursorBlock | CapsLock), 3},
        {"cursor Down, Num Lock", keys::ext(scan::Down, CursorBlock | NumLock), 3},
        {"cursor Down, both locks", keys::ext(scan::Down, CursorBlock | CapsLock | NumLock), 2},
        {"cursor Down, Alt", keys::ext(scan::Down, CursorBlock | Alt), 2},
        {"keypad Down", keys::ext(scan::Down, 0), 3},
        {"keypad 2, Num Lock", KeyEvent{'2', scan::Down, NumLock}, 3},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        App app;
        Screen before;
        // The probe runs later, inside run(), and copies the screen into before. That variable
        // must therefore be declared outside the callback and outlive the run.
        app.key(keys::Down).probe([&](const Screen& s) { before = s; }).key(tc.key);
        app.probe([&](const Screen& s) {
            EXPECT_EQ(app.shell.state().highlight, tc.highlight);
            expectBarAt(s, kMainList, tc.highlight);
            // An uncaught key must do more than leave the highlight at 2: the whole grid, the
            // cursor and the border have to be the same as before it.
            if (tc.highlight == 2) {
                EXPECT_TRUE(sameGrid(before, s)) << "an uncaught key changed the screen";
            }
        });
        app.run();
        EXPECT_FALSE(app.ended);
    }
}

// Keys other than Enter, the arrows, Esc and F1-F4 are read and dropped, in
// every kind of menu; Enter still works afterwards.
TEST(ShellMenus, OtherKeysAreIgnored) {
    using namespace kstate;
    const Keys ignored = {
        keys::chr('x'), keys::chr('L'), keys::chr('1'), keys::chr(' '), keys::chr('\t'), keys::Backspace,
        keys::ext(75, CursorBlock), keys::ext(77, CursorBlock), keys::ext(71, CursorBlock),
        keys::ext(81, CursorBlock), keys::ext(83, CursorBlock), keys::ext(63), keys::ext(68),
        KeyEvent{27, scan::Esc, LShift}, KeyEvent{27, scan::Esc, Ctrl}, KeyEvent{27, scan::Esc, Alt},
        keys::ext(scan::Up, CursorBlock | CapsLock | NumLock), keys::ext(scan::Down, CursorBlock | CapsLock | NumLock),
    };
    struct Case {
        const char* name;
        Keys reach;      // ends with the bar on line 2
        int menuNumber;  // where the program must stand afterwards
        std::function<bool(const ShellState&)> enterActed;
    };
    using St = const ShellState&;
    const std::vector<Case> cases = {
        {"main menu", downs(1), 0, [](St st) { return st.level == ShellState::Level::Category && st.letter == 'A'; }},
        {"loans", openCategory(1) + downs(1), 1, [](St st) { return st.savedSelection == 2; }},
        {"mutual funds", openCategory(6) + downs(1), 9, [](St st) { return st.savedSelection == 2; }},
        {"fixed compounding", openCategory(3) + kEnter + downs(1), 4, [](St st) { return st.compounding == 2; }},
        {"deposit", openCategory(4) + kEnter + downs(1), 6, [](St st) { return st.deposit == 2 && st.menuNumber.value() == 7; }},
        {"periodic compounding", openCategory(4) + kEnter + kEnter + downs(1), 7,
         [](St st) { return st.compounding == 2; }},
        {"after a loan calculation", openCategory(1) + kLoanPayment + downs(1), 1,
         [](St st) { return st.savedSelection == 2; }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        App app;
        Screen before;
        script(app, tc.reach).probe([&](const Screen& s) { before = s; });
        script(app, ignored).probe([&](const Screen& s) {
            EXPECT_TRUE(sameGrid(before, s));
            EXPECT_EQ(app.shell.state().menuNumber.value(), tc.menuNumber);
            EXPECT_EQ(app.shell.state().highlight, 2);
        });
        app.key(keys::Enter).run();
        EXPECT_FALSE(app.ended);
        EXPECT_TRUE(tc.enterActed(app.shell.state())) << "Enter did not act";
    }
}

void expectMainMenuAfterEsc(App& app) {
    const Screen& s = app.scr();
    EXPECT_EQ(s.row(1, 1, 42), "$PENNYWIT Version 3.0   Financial Analysis");
    EXPECT_EQ(runColour(s, 1, 1, 80), kKeyLine);
    expectBarAt(s, kMainList, 1);
    EXPECT_EQ(s.row(7, 3, 22), " LOAN AMORTIZATION    ");
    EXPECT_EQ(s.row(6, 29, 48), " Required Monthly Loan Payment.                 ");
    EXPECT_EQ(s.row(25), kMainKeyLine);
    EXPECT_EQ(s.border(), 3);
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(app.shell.state().menuNumber.value(), 0);
    EXPECT_EQ(app.shell.state().highlight, 1);
}

// Esc in all four lock combinations, from every kind of screen below the
// main menu, comes back to the main menu with loans highlighted.
TEST(ShellTraps, EscReturnsToTheMainMenuInEveryLockState) {
    using namespace kstate;
    struct Case {
        const char* name;
        Keys reach;
        std::uint8_t state;
        char letter;
    };
    // The cases mix screens with lock states instead of crossing them fully. Between them they
    // cover no lock, Caps Lock, Num Lock and both, and screens from plain category menus to the
    // second frequency menu.
    const std::vector<Case> cases = {
        {"periodic menu, no lock", openCategory(4) + downs(2), 0, 'P'},
        {"retirement menu, Caps Lock", openCategory(7) + downs(3), CapsLock, 'R'},
        {"fixed compounding, Num Lock", openCategory(3) + downs(1) + kEnter + downs(2), NumLock, 'F'},
        {"deposit menu, both locks", openCategory(4) + kEnter + downs(4), CapsLock | NumLock, 'P'},
        {"periodic compounding, no lock", openCategory(4) + kEnter + kEnter, 0, 'P'},
        {"after a loan calculation, both locks", openCategory(1) + kLoanPayment, CapsLock | NumLock, 'L'},
        {"bond menu, Caps Lock", openCategory(5), CapsLock, 'U'},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        App app;
        script(app, tc.reach).key(KeyEvent{27, scan::Esc, tc.state}).run();
        EXPECT_FALSE(app.ended);
        expectMainMenuAfterEsc(app);
        EXPECT_EQ(app.shell.state().letter, tc.letter) << "the category letter is kept";
        EXPECT_EQ(app.shell.state().resume, Resume::None);
    }
}

// Esc typed during a line entry waits for Enter; the entry goes on meanwhile.
TEST(ShellTraps, EscDuringLineEntryActsAfterEnter) {
    App app;
    // Esc is placed in the middle of a number: "12", Esc, "3". If Esc acted at once, the 3 would
    // go to the main menu and never reach the entry.
    script(app, openCategory(1) + kEnter + typed("12")).key(keys::Esc).type("3");
    app.probe([&](const Screen& s) {
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Category);
        EXPECT_NE(s.row(25), kMainKeyLine);
        // The cursor stands just behind the last typed digit, so the three cells to its left must
        // read 123. Taking the position from the cursor keeps the check free of the field's own
        // column.
        EXPECT_EQ(s.row(s.cursorRow(), s.cursorCol() - 3, 3), "123") << "typing goes on after Esc";
    });
    // Enter ends the entry, and the pending Esc then wins over the calculation: the main menu
    // appears instead of the next question.
    app.key(keys::Enter).run();
    EXPECT_FALSE(app.ended);
    expectMainMenuAfterEsc(app);
}

// Esc in the main menu, in any lock state, leaves the closing screen.
TEST(ShellExit, ClosingScreen) {
    using namespace kstate;
    // These are the same four lock states in which Esc is caught below the main menu. The casts
    // keep the elements of the list to one type, which the braced initialiser needs for deduction.
    for (std::uint8_t state : {std::uint8_t{0}, CapsLock, NumLock, std::uint8_t(CapsLock | NumLock)}) {
        SCOPED_TRACE("state " + std::to_string(state));
        App app;
        // Through a category first, so the closing screen follows a full run.
        script(app, openCategory(2) + Keys{keys::Esc, keys::Down}).key(KeyEvent{27, scan::Esc, state}).run();
        // Stops here if the program did not end, since the screen checks that follow describe the
        // closing screen and would just report noise against a menu.
        ASSERT_TRUE(app.ended);
        EXPECT_EQ(app.status, 0);
        const Screen& s = app.scr();
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c) {
                // The two title lines are skipped in the blank check: nine characters in columns
                // 36 to 44 of row 11, and eleven in columns 35 to 45 of row 12.
                const bool title = (r == 11 && c >= 36 && c < 45) || (r == 12 && c >= 35 && c < 46);
                if (title) continue;
                // For blank cells the character and background are enough; a differing foreground
                // would not be visible, so it is not compared.
                ASSERT_EQ(s.at(r, c).ch, ' ') << "row " << r << " col " << c;
                ASSERT_EQ(s.at(r, c).bg, 0) << "row " << r << " col " << c;
            }
        EXPECT_EQ(s.row(11, 36, 9), "$PENNYWIT");
        EXPECT_EQ(s.row(12, 35, 11), "Version 3.0");
        EXPECT_EQ(runColour(s, 11, 36, 9), Colour(10, 0));
        EXPECT_EQ(runColour(s, 12, 35, 11), Colour(10, 0));
        EXPECT_EQ(s.cursorRow(), 24);
        EXPECT_EQ(s.cursorCol(), 1);
        EXPECT_EQ(s.border(), 0);
    }
}

// Shift+Esc is not caught: the main menu ignores it and the program runs on.
TEST(ShellExit, ShiftEscDoesNotEndTheProgram) {
    App app;
    // Same character and scan code as the Esc that ends the program; the Shift bit alone makes the
    // difference.
    app.key(KeyEvent{27, scan::Esc, kstate::LShift}).run();
    EXPECT_FALSE(app.ended);
    EXPECT_EQ(app.row(25), kMainKeyLine);
}

// Draws the panel on a fresh scratch screen and returns the text of one row, so expected rows come
// from the same panel data as the program's. Colours are not included; callers check those
// separately.
std::string panelRow(std::span<const PanelLine> panel, int row) {
    Screen s;
    drawPanel(s, panel);
    return s.row(row, kPanelCol, kPanelWidth);
}

// Each category menu as first drawn.
TEST(ShellCategory, FirstDrawingOfEveryCategory) {
    using PanelFn = std::span<const PanelLine> (*)(int);
    struct Case {
        int number;
        const char* heading;
        std::vector<std::string> items;
        std::string keyLine;
        PanelFn panel;
    };
    const std::vector<Case> cases = {
        {1, "LOANS",
         {" MONTHLY PAYMENT      ", " AMOUNT BORROWED      ", " INTEREST RATE        ", " POINTS               ",
          " YEARS TO REPAY       ", " ACCELERATED PAYMENTS ", " BALLOON PAYMENT      ", " LOAN SCHEDULE        "},
         "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ", panelsOf<loans::tables>},
        {2, "ANNUITIES",
         {" AMOUNT TO INVEST     ", " MONTHLY INCOME       ", " LIFE OF THE ANNUITY  ", " REQUIRED INTEREST    ",
          " ANNUITY SCHEDULE     "},
         "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            ", panelsOf<annuities::tables>},
        {3, "FIXED INVESTMENTS",
         {" VALUE AT MATURITY    ", " INITIAL INVESTMENT   ", " YEARS TO REACH GOAL  ", " INTEREST REQUIRED    ",
          " GROWTH SCHEDULE      ", " TAX ALTERNATIVES     "},
         "              [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu           ", panelsOf<fixed::tables>},
        {4, "PERIODIC INVESTMENTS",
         {" VALUE AT MATURITY    ", " REQUIRED INVESTMENTS ", " YEARS TO REACH GOAL  ", " INTEREST REQUIRED    ",
          " GROWTH SCHEDULE      "},
         "             [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu            ", panelsOf<periodic::tables>},
        {5, "EE SAVINGS BONDS",
         {" CREATE A NEW FILE    ", " DELETE OLD BONDS     ", " ADD NEW BONDS        ", " EVALUATE PORTFOLIO   "},
         "         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu       ", panelsOf<bonds::tables>},
        {6, "MUTUAL FUNDS",
         {" CREATE A NEW FILE    ", " UPDATE A FILE        ", " REVIEW DATA          ", " ANALYZE PERFORMANCE  "},
         "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ", panelsOf<funds::tables>},
        {7, "RETIREMENT",
         {" REQUIRED INVESTMENT  ", " BASE YEAR WITHDRAWAL ", " LIFE OF THE PLAN     ", " WITHDRAWAL SCHEDULE  "},
         "            [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu             ", panelsOf<retirement::tables>},
    };
    const std::string hint = "Select with \x19\x18 then press [Enter]";
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.heading);
        App app;
        script(app, openCategory(tc.number)).run();
        const Screen& s = app.scr();
        const int headLen = static_cast<int>(std::string(tc.heading).size());
        EXPECT_EQ(s.row(1, 1, 1), " ");
        EXPECT_EQ(s.row(1, 2, headLen), tc.heading);
        EXPECT_EQ(runColour(s, 1, 2, headLen), Colour(15, 3));
        EXPECT_EQ(s.row(1, 25, static_cast<int>(hint.size())), hint);
        EXPECT_EQ(runColour(s, 1, 25, static_cast<int>(hint.size())), Colour(4, 3));
        const int hintEnd = 25 + static_cast<int>(hint.size());
        EXPECT_EQ(s.row(1, hintEnd, 81 - hintEnd), cells(81 - hintEnd, ' '));
        expectFrame(s, kCyan);
        ASSERT_EQ(tc.keyLine.size(), 80u);
        EXPECT_EQ(s.row(25), tc.keyLine);
        EXPECT_EQ(runColour(s, 25, 1, 80), kKeyLine);
        const int n = static_cast<int>(tc.items.size());
        for (int k = 0; k < n; ++k) EXPECT_EQ(s.row(6 + 2 * k, 3, 22), tc.items[static_cast<size_t>(k)]);
        // The left box rows between and below the items stay blank.
        for (int row = 7; row <= 20; ++row) {
            if (row % 2 == 1 || row > 4 + 2 * n) {
                EXPECT_EQ(s.row(row, 3, 22), cells(22, ' ')) << "row " << row;
            }
        }
        expectBarAt(s, categoryList(n), 1);
        for (int row = 6; row <= 20; ++row) {
            SCOPED_TRACE("panel row " + std::to_string(row));
            EXPECT_EQ(s.row(row, 29, 49), panelRow(tc.panel(1), row));
            EXPECT_EQ(runColour(s, row, 29, 49), kPrompt);
        }
        EXPECT_EQ(app.shell.state().letter, "LAFPUMR"[tc.number - 1]);
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Category);
        EXPECT_EQ(s.fg(), 14);
        EXPECT_EQ(s.bg(), 1);
    }
}

// Moving the bar in a category calls its panel routine for the new line.
TEST(ShellCategory, PanelFollowsTheBar) {
    App app;
    script(app, openCategory(1) + downs(2) + Keys{keys::Up}).run();
    expectBarAt(app.scr(), categoryList(8), 2);
    for (int row = 6; row <= 20; ++row) EXPECT_EQ(app.text(row, 29, 49), panelRow(panelsOf<loans::tables>(2), row)) << row;
}

const std::string kCompounding = " How is the Interest Compounded? ";
// Each entry is 14 characters, the width of the bar. The padding differs from the periodic menu's
// lines, so the two lists cannot be shared.
const std::vector<std::string> kFixedLines = {"   ANNUALLY   ", " SEMIANNUALLY ", "  QUARTERLY   ", "   MONTHLY    ", "    DAILY     "};

// Selections 1-5 of fixed investments ask for the compounding; 6 does not.
TEST(ShellCategory, FixedCompoundingMenuOnlyBeforeSelectionsOneToFive) {
    for (int sel = 1; sel <= 6; ++sel) {
        SCOPED_TRACE("selection " + std::to_string(sel));
        App app;
        script(app, openCategory(3) + downs(sel - 1) + kEnter);
        bool menuSeen = false;
        app.probe([&](const Screen& s) {
            // The heading on row 6 decides whether the menu is there. Without it the probe stops,
            // and the check after the run verifies that this happened for selection 6 alone.
            menuSeen = s.row(6, 37, 33) == kCompounding;
            if (!menuSeen) return;
            EXPECT_EQ(runColour(s, 6, 37, 33), kPrompt);
            EXPECT_EQ(s.row(6, 29, 8), cells(8, ' '));
            for (int k = 0; k < 5; ++k) EXPECT_EQ(s.row(7 + k, 45, 14), kFixedLines[static_cast<size_t>(k)]);
            for (int row = 7; row <= 20; ++row) {
                // The menu lines fill columns 45 to 58; these two checks cover the cells on either
                // side, 29 to 44 and 59 to 77, where the old panel text must be gone.
                EXPECT_EQ(s.row(row, 29, 16), cells(16, ' ')) << row;
                EXPECT_EQ(s.row(row, 59, 19), cells(19, ' ')) << row;
            }
            // Colour is checked from row 12 on, because rows 7 to 11 hold the five menu lines with
            // their item and bar colours.
            for (int row = 12; row <= 20; ++row) EXPECT_EQ(runColour(s, row, 29, 49), kPrompt) << row;
            EXPECT_EQ(s.row(25), "              [F1] HELP  [F2] INTRVL CALC.  [F4] DOS  [ESC] Main Menu           ");
        });
        // Pick the compounding of the same number (ignored when no menu).
        if (sel <= 5) script(app, downs(sel - 1) + kEnter);
        // The routine has been called; these are set before the call.
        app.run();
        EXPECT_EQ(menuSeen, sel <= 5);
        // For selection 6 no menu is shown and compounding is still expected to be 6, the number
        // of the selection itself.
        EXPECT_EQ(app.shell.state().compounding, sel);
        EXPECT_EQ(app.shell.state().highlight, sel);
        EXPECT_EQ(app.shell.state().savedSelection, sel);
    }
}

// Periodic investments: the deposit menu, then the compounding menu below
// the chosen deposit name.
TEST(ShellCategory, PeriodicDepositThenCompounding) {
    const std::vector<std::string> deposit = {"   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "    BIWEEKLY  ", "    WEEKLY    "};
    const std::vector<std::string> compounding = {"   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "     DAILY    "};
    const std::vector<std::string> names = {"ANNUALLY", "SEMIANNUALLY", "QUARTERLY", "MONTHLY", "BIWEEKLY", "WEEKLY"};
    const std::string depositHeading = " How Frequently are New Investments to be made? ";
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE("deposit code " + std::to_string(code));
        App app;
        // Selection 3 is used so that the value put back at the end differs from the compounding
        // choice, which will be 2.
        script(app, openCategory(4) + downs(2) + kEnter);
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.row(6, 30, 48), depositHeading);
            EXPECT_EQ(runColour(s, 6, 30, 48), kPrompt);
            for (int k = 0; k < 6; ++k) EXPECT_EQ(s.row(7 + k, 45, 14), deposit[static_cast<size_t>(k)]);
            for (int row = 13; row <= 20; ++row) EXPECT_EQ(s.row(row, 29, 48), cells(48, ' ')) << row;
            expectBarAt(s, {7, 1, 45, 14, 6}, 1);
        });
        script(app, downs(code - 1) + kEnter);
        app.probe([&](const Screen& s) {
            const std::string name = names[static_cast<size_t>(code - 1)];
            EXPECT_EQ(s.row(7, 29, 3), "   ");
            EXPECT_EQ(s.row(7, 32, static_cast<int>(name.size())), name);
            // The name starts in column 32 and the rest of the row up to column 76 must be blank,
            // clearing what remains of the deposit list. For WEEKLY that is 45 - 6 = 39 blanks
            // from column 38.
            EXPECT_EQ(s.row(7, 32 + static_cast<int>(name.size()), 45 - static_cast<int>(name.size())),
                      cells(45 - static_cast<int>(name.size()), ' '));
            EXPECT_EQ(runColour(s, 7, 29, 48), kPrompt);
            EXPECT_EQ(s.row(6, 30, 48), depositHeading) << "row 6 is not blanked";
            for (int row : {8, 11, 12}) {
                EXPECT_EQ(s.row(row, 29, 16), cells(16, ' ')) << row;
            }
            EXPECT_EQ(s.row(8, 29, 48), cells(48, ' '));
            // The second menu lies three rows lower than in fixed investments: heading on row 9
            // and lines on rows 10 to 14, below the deposit name on row 7.
            EXPECT_EQ(s.row(9, 37, 33), kCompounding);
            for (int k = 0; k < 5; ++k) EXPECT_EQ(s.row(10 + k, 45, 14), compounding[static_cast<size_t>(k)]);
            expectBarAt(s, {10, 1, 45, 14, 5}, 1);
            EXPECT_EQ(app.shell.state().deposit, code);
        });
        script(app, downs(1) + kEnter).run();
        EXPECT_EQ(app.shell.state().deposit, code);
        EXPECT_EQ(app.shell.state().compounding, 2);
        // The menus move the same highlight field, which ends on 2 here. Expecting 3 shows that
        // the category selection is restored before the routine gets control.
        EXPECT_EQ(app.shell.state().highlight, 3) << "the selection is put back";
    }
}

// A calculation that returns with the screen standing: the after-calculation
// key line, the selection's panel again, and the bar moves in the category
// list. Each row's keys finish one calculation from the category menu; the
// stand-in routine returns at once, so Enter (and any frequency menus) is
// all they take.
TEST(ShellCategory, AfterCalculationKeyLine) {
    using PanelFn = std::span<const PanelLine> (*)(int);
    struct Case {
        int number;
        Keys finish;
        int selection;
        const std::string* keyLine;
        int length;
        int menuNumber;
        PanelFn panel;
    };
    const std::vector<Case> cases = {
        {1, kEnter, 1, &kAfterCalc, 8, 1, panelsOf<loans::tables>},
        {2, downs(1) + kEnter, 2, &kAfterCalc, 5, 2, panelsOf<annuities::tables>},
        {3, downs(1) + kEnter + kEnter, 2, &kAfterCalc, 6, 3, panelsOf<fixed::tables>},
        {4, downs(1) + kEnter + downs(5) + kEnter + downs(4) + kEnter, 2, &kAfterCalc, 5, 5, panelsOf<periodic::tables>},
        {5, downs(1) + kEnter, 2, &kAfterFileCalc, 4, 8, panelsOf<bonds::tables>},
        {6, downs(1) + kEnter, 2, &kAfterFileCalc, 4, 9, panelsOf<funds::tables>},
        {7, downs(1) + kEnter, 2, &kAfterCalc, 4, 10, panelsOf<retirement::tables>},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE("category " + std::to_string(tc.number));
        App app([](Context&, CalcArgs&) {});
        script(app, openCategory(tc.number) + tc.finish);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(25), *tc.keyLine);
            EXPECT_EQ(runColour(s, 25, 1, 80), kKeyLine);
            EXPECT_EQ(app.shell.state().menuNumber.value(), tc.menuNumber);
            EXPECT_EQ(app.shell.state().highlight, tc.selection);
            expectBarAt(s, categoryList(tc.length), tc.selection);
            for (int row = 6; row <= 20; ++row) {
                EXPECT_EQ(s.row(row, 29, 49), panelRow(tc.panel(tc.selection), row)) << "panel row " << row;
                EXPECT_EQ(runColour(s, row, 29, 49), kPrompt) << "panel row " << row;
            }
        });
        app.key(keys::Down).run();
        EXPECT_TRUE(seen);
        // The bar moved in the category's own list; the key line stays.
        EXPECT_EQ(app.shell.state().menuNumber.value(), tc.menuNumber);
        EXPECT_EQ(app.shell.state().highlight, tc.selection + 1);
        expectBarAt(app.scr(), categoryList(tc.length), tc.selection + 1);
        EXPECT_EQ(app.row(25), *tc.keyLine);
    }
}

// A thousand trips below the main menu and back, and a thousand moves, run
// in constant stack: every wait at the main menu sits at the same depth.
TEST(ShellLoop, RoundTripsLeaveNothingGrowing) {
    App app;
    std::vector<const void*> depth;
    // __builtin_frame_address(0) yields the address of this lambda's own frame. The same callback
    // reached along the same call path gets the same address, so a difference means that extra
    // frames lie beneath it.
    auto measure = [&](const Screen&) { depth.push_back(__builtin_frame_address(0)); };
    // Into the loan menu and out; into a loan calculation, abandoned by Esc
    // at the end of an entry; down to the periodic compounding menu and out.
    const Keys trips[] = {
        Keys{keys::Enter, keys::Esc},
        openCategory(1) + kEnter + typed("7") + Keys{keys::Esc, keys::Enter},
        openCategory(4) + kEnter + kEnter + Keys{keys::Esc},
    };
    // The probe comes before each trip, so it measures the wait at the main menu. The three trips
    // take turns and each ends back there; the second needs Enter after Esc because Esc waits for
    // the entry to finish.
    for (int i = 0; i < 1000; ++i) {
        app.probe(measure);
        script(app, trips[i % 3]);
    }
    // Keypad Down on even and Up on odd counts moves the bar from 1 to 2 and back, so it ends
    // where it started.
    for (int i = 0; i < 1000; ++i) app.key(i % 2 ? keys::Up : keys::ext(scan::Down, 0));
    app.probe(measure);
    app.key(keys::Esc).run();
    EXPECT_TRUE(app.ended);
    EXPECT_EQ(app.status, 0);
    // 1000 measurements before the trips and one after the moves. The check must stop the test if
    // it fails, because the loop below compares against depth[0].
    ASSERT_EQ(depth.size(), 1001u);
    // Compared with the very first wait, not the previous one, so growth at any point shows up. A
    // shell that called the main menu again from inside a category would fail here.
    for (size_t i = 1; i < depth.size(); ++i) ASSERT_EQ(depth[i], depth[0]) << "wait " << i << " is deeper";
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

TEST(ShellArrowAfterService, MainMenuIsDrawnOnACleanScreen) {
    App app;
    app.key(keys::F2);
    app.type("1-1-1990");
    app.key(keys::Up);  // acts after Enter: the bar wraps to the last category
    app.type("\r");
    app.run();
    EXPECT_EQ(app.colour(lastMainRow(), 3), std::make_pair(1, 7));
    EXPECT_EQ(app.row(24), std::string(80, ' '));
    // Column 27, between the boxes, is never drawn by the menu itself.
    for (int row : {5, 7, 8}) EXPECT_EQ(app.text(row, 27, 1), " ") << "row " << row;
}

TEST(ShellArrowAfterService, DepositMenuPositionFallsBackToTheSelection) {
    App app;
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Enter});  // periodic investments
    app.keys_({keys::Down, keys::Enter});                           // selection 2
    app.keys_({keys::Up, keys::F2});                                // WEEKLY, then the calculator
    app.type("1-1-1990\r1-2-1990\r ");
    app.run();
    EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    EXPECT_EQ(app.shell.state().highlight, 2);
    // Selection 2 of a category list stands on row 6 + 2 = 8; (1, 7) are the bar colours.
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));
}

}  // namespace
}  // namespace pw::test
