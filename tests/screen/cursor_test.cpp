// Where the terminal's cursor is left at each wait: on the first cell of the
// highlighted item of a menu (hidden), at the entry point while a line is
// typed (shown), so that screen readers and magnifiers follow the user.
#include "common/entry.h"
#include "common/error.h"
#include "common/report.h"
#include "support/app.h"

namespace pw::test {
namespace {

// The cell the cursor stands on at the wait after the keys, and whether
// it shows.
struct Seen {
    std::pair<int, int> at{0, 0};
    bool shown = false;
    std::pair<int, int> colourThere, colourBefore;
    std::uint8_t charThere = 0;
};

Seen watch(App& app) {
    Seen seen;
    app.probe([&seen](const Screen& s) {
        seen.at = s.cursorTarget();
        seen.shown = s.cursorShown();
        const auto [r, c] = seen.at;
        seen.colourThere = {s.at(r, c).fg, s.at(r, c).bg};
        seen.charThere = s.at(r, c).ch;
        if (c > 1) seen.colourBefore = {s.at(r, c - 1).fg, s.at(r, c - 1).bg};
    });
    app.run();
    return seen;
}

TEST(Cursor, StandsOnTheHighlightedItemOfEveryMenu) {
    const std::pair<int, int> bar{colour::Bar.fg, colour::Bar.bg};
    struct Case {
        const char* name;
        std::function<void(App&)> keys;
        std::pair<int, int> at;
    };
    const std::vector<Case> cases = {
        {"main menu", [](App&) {}, {7, 3}},
        {"main menu, Down", [](App& a) { a.key(keys::Down); }, {9, 3}},
        {"main menu, Up wraps", [](App& a) { a.key(keys::Up); }, {lastMainRow(), 3}},
        {"loan menu", [](App& a) { a.key(keys::Enter); }, {6, 3}},
        {"loan menu, Down twice", [](App& a) { a.keys_({keys::Enter, keys::Down, keys::Down}); }, {10, 3}},
        {"after a calculation", [](App& a) { a.open('L', 1).entry("10.5").entry("50000").entry("30").type(" "); },
         {6, 3}},
        {"compounding menu", [](App& a) { a.open('F', 1); }, {0, 45}},
        {"compounding menu, Down", [](App& a) { a.open('F', 1).key(keys::Down); }, {0, 45}},
        {"deposit menu", [](App& a) { a.open('P', 1); }, {0, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        c.keys(app);
        const Seen seen = watch(app);
        EXPECT_FALSE(seen.shown);
        if (c.at.first) EXPECT_EQ(seen.at, c.at);
        else EXPECT_EQ(seen.at.second, c.at.second);
        // The first cell of the bar: highlighted, the one before it not.
        EXPECT_EQ(seen.colourThere, bar);
        EXPECT_NE(seen.colourBefore, bar);
    }
}

TEST(Cursor, StandsAtTheEntryPointWhileTyping) {
    App app;
    app.open('L', 1).type("10");
    const Seen seen = watch(app);
    EXPECT_TRUE(seen.shown);
    const int behindPrompt = 29 + static_cast<int>(std::string_view("Loan Interest Rate (%) ").size());
    EXPECT_EQ(seen.at, std::make_pair(6, behindPrompt + 2));
}

// Elsewhere (a key wait behind a prompt) it stands behind the last text.
TEST(Cursor, StandsBehindTheTextAtOtherWaits) {
    App app;
    app.open('L', 1).entry("10.5").entry("50000").entry("30");
    const Seen seen = watch(app);
    EXPECT_FALSE(seen.shown);
    EXPECT_EQ(seen.at, std::make_pair(app.scr().cursorRow(), app.scr().cursorCol()));
    EXPECT_NE(seen.at, std::make_pair(6, 3));
}

// At key choices, pauses and error screens it is left, hidden, on the first
// cell of the prompt the wait stands on, not parked in a corner.
TEST(Cursor, StandsOnThePromptOfEveryKeyWait) {
    struct Case {
        const char* name;
        char category;
        Routine routine;
        std::pair<int, int> at;
    };
    const Choice choices[] = {{8, '1', " one"}, {9, '2', " two"}};
    const std::vector<Case> cases = {
        {"continue prompt", 'L', [](Context& c, CalcArgs&) { continuePrompt(c.con); }, {25, 1}},
        {"destination choice", 'L', [](Context& c, CalcArgs&) { destinationChoice(c.con, 6); }, {25, 1}},
        {"1 2 choice", 'L',
         [&](Context& c, CalcArgs&) { keyChoice(c.con, choices, 29, "{Select} 1 2"); }, {25, 1}},
        {"page pause", 'L', [](Context& c, CalcArgs&) { pagePause(c.con); }, {25, 1}},
        {"division by zero", 'L', [](Context&, CalcArgs&) { throw AppError(11); }, {12, 12}},
        {"bad file name", 'U', [](Context&, CalcArgs&) { throw AppError(64); }, {12, 23}},
        {"printer error", 'L', [](Context&, CalcArgs&) { throw AppError(25); }, {13, 18}},
        {"floppy", 'U', [](Context&, CalcArgs&) { throw AppError(71); }, {13, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app(c.routine);
        app.open(c.category, 1);
        const Seen seen = watch(app);
        EXPECT_FALSE(seen.shown);
        EXPECT_EQ(seen.at, c.at);
        EXPECT_NE(seen.charThere, ' ');
    }
}

}  // namespace
}  // namespace pw::test
