// The mouse in the menus and at key waits: a click moves the highlight to
// an item or chooses the highlighted one, the wheel moves it as Up and
// Down do, a click goes on where any key does and the wheel does not.
#include "support/app.h"
#include "support/expect.h"
#include "support/keys.h"

namespace pw::test {
namespace {

constexpr std::pair<int, int> kBar{1, 7}, kItem{15, 1};

// A click moves the highlight in every kind of menu and draws it as a move
// of the keys does; a click outside the items changes nothing.
TEST(Mouse, AClickMovesTheHighlightInEveryMenu) {
    struct Case {
        const char* name;
        std::function<void(App&)> start;
        std::pair<int, int> click;  // on an item that is not highlighted
        std::pair<int, int> before;  // the item highlighted until then
        std::vector<KeyEvent> keys;  // the same move by the keys
    };
    const std::vector<Case> cases = {
        {"main menu", [](App&) {}, {11, 24}, {7, 3}, {keys::Down, keys::Down}},
        {"loan menu", [](App& a) { a.key(keys::Enter); }, {10, 3}, {6, 3}, {keys::Down, keys::Down}},
        {"retirement menu, upwards", [](App& a) { script(a, upTo('R') + Keys{keys::Enter, keys::Down, keys::Down}); }, {6, 10},
         {10, 3}, {keys::Up, keys::Up}},
        {"compounding menu", [](App& a) { a.open('F', 1); }, {10, 58}, {7, 45}, {keys::Down, keys::Down, keys::Down}},
        {"deposit menu", [](App& a) { a.open('P', 1); }, {12, 45}, {7, 45}, {keys::Up}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App byMouse, byKeys;
        c.start(byMouse);
        c.start(byKeys);
        byMouse.key(keys::click(8, 10));  // between two items, or beside a frequency menu
        byMouse.key(keys::click(c.click.first, c.click.second));
        for (KeyEvent k : c.keys) byKeys.key(k);
        byMouse.run();
        byKeys.run();
        const int col = c.before.second;
        EXPECT_EQ(byMouse.colour(c.click.first, col), kBar);
        EXPECT_EQ(byMouse.colour(c.before.first, col), kItem);
        for (int r = 1; r <= kRows; ++r) EXPECT_EQ(byMouse.row(r), byKeys.row(r)) << "row " << r;
        EXPECT_EQ(byMouse.scr().cursorTarget(), byKeys.scr().cursorTarget());
    }
}

// A click on the highlighted item chooses it as Enter does.
TEST(Mouse, AClickOnTheHighlightedItemChoosesIt) {
    App app;
    app.keys_({keys::click(11, 5), keys::click(11, 5)});  // FIXED INVESTMENTS
    app.keys_({keys::click(10, 3), keys::click(10, 24)});  // its YEARS TO REACH GOAL
    app.keys_({keys::click(10, 45), keys::click(10, 50)});  // compounded monthly
    app.run();
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    EXPECT_EQ(app.shell.state().compounding, 4);
    EXPECT_EQ(app.shell.state().highlight, 3);
    EXPECT_EQ(app.row(25).substr(0, 26), "Type and enter your input.");
}

// The wheel moves the highlight where the arrows do; inside a calculation,
// where the arrows are keys, it is none: the continue prompt waits on,
// and a click goes on.
TEST(Mouse, TheWheelMovesTheHighlightAndIsNoKeyElsewhere) {
    App app;
    app.keys_({keys::wheel(false), keys::wheel(false), keys::wheel(true)});
    app.probe([](const Screen& s) { EXPECT_EQ(s.at(9, 3).bg, kBar.second); });
    app.keys_({keys::wheel(true), keys::Enter, keys::Enter}).entry("10.5").entry("50000").entry("30");
    app.keys_({keys::wheel(false), keys::wheel(true)});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Press any key to continue.                                      [ESC] Main Menu ");
        EXPECT_EQ(s.row(18, 29, 29), "Monthly Payment for P & I  = ");
    });
    app.key(keys::click(1, 1)).run();
    EXPECT_EQ(app.row(25), "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ");
}

}  // namespace
}  // namespace pw::test
