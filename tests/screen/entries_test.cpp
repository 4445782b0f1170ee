// Entries stay inside their field: what is typed past the edge of the area
// an entry stands in is never drawn there, so the frame, the rows below and
// the rest of the screen stand as they were. Behind a long label the field
// scrolls, so a number keeps the 20 characters that count.
#include "common/entry.h"
#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"

namespace pw::test {
namespace {

const std::string kBoxEnd = "\xB3\xDB ";  // border, shadow, margin: columns 78-80

// Loans, monthly payment: the rate entry on row 6 from column 29.
App& atRateEntry(App& app) {
    app.keys_({keys::Enter, keys::Enter});
    return app;
}

TEST(EntryField, StopsAtTheEndOfTheCalculationArea) {
    const std::string label = "Loan Interest Rate (%) ";  // 23 characters: typing starts at column 52
    for (size_t typed : {26u, 27u, 60u, 1700u}) {
        SCOPED_TRACE(typed);
        App app;
        atRateEntry(app).type("10.5" + std::string(typed - 4, '5'));
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            const size_t shown = std::min<size_t>(typed, 26);
            EXPECT_EQ(s.row(6, 29, 49), label + ("10.5" + std::string(shown - 4, '5')) + std::string(26 - shown, ' '));
            EXPECT_EQ(s.row(6, 78, 3), kBoxEnd);
            EXPECT_EQ(s.row(7, 29, 52), std::string(49, ' ') + kBoxEnd);
            EXPECT_EQ(s.row(1, 2, 5), "LOANS");  // nothing scrolled
            EXPECT_EQ(s.row(22, 30, 3), "\xDF\xDF\xDF");
        });
        // Backspace takes back the last character kept, at column 77 at most.
        app.key(keys::Backspace);
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.at(6, std::min<int>(52 + static_cast<int>(typed) - 1, 77)).ch, ' ');
            EXPECT_EQ(s.row(6, 78, 3), kBoxEnd);
        });
        app.type("\r50000\r30\r").run();
        EXPECT_TRUE(seen);
        // The value is read from what was kept (20 characters count).
        EXPECT_EQ(app.text(6, 29, 49).substr(0, 23), label);
        EXPECT_EQ(app.text(18, 29, 29), "Monthly Payment for P & I  = ");
        EXPECT_EQ(app.row(1).substr(1, 5), "LOANS");
    }
}

TEST(EntryField, EntriesOnTheirOwnScreenStopAtTheScreenEdge) {
    // F2 from the loan menu: the first date is typed from column 35 of row 8.
    App app;
    app.keys_({keys::Enter, keys::F2}).type(std::string(200, '1'));
    bool seen = false;
    app.probe([&](const Screen& s) {
        seen = true;
        EXPECT_EQ(s.row(8, 35, 46), std::string(46, '1'));
        EXPECT_EQ(s.row(9), std::string(80, ' '));
        EXPECT_EQ(s.row(5, 10, 45), "*** CALCULATE INTERVALS BETWEEN TWO DATES ***");
    });
    app.run();
    EXPECT_TRUE(seen);
}

// The longest labels leave 15 columns before the border; the 20 characters
// typed all count and the field shows the tail being typed.
TEST(EntryField, ScrollsBehindTheLongLabels) {
    struct Case {
        const char* name;
        std::function<void(App&)> start;  // up to the entry
        int row;
        std::string label, typed, rest;  // the label, 20 characters, what is typed after the entry
        std::function<void(App&)> check;
    };
    const auto answer = [](std::string text) {
        return [text](App& app) { EXPECT_EQ(app.text(18, 29, 49), padded(text, 49)); };
    };
    // 20 characters whose first 15 alone would read 2, 2 or 0.
    const std::string k2000 = "000000000000002000.0", k20000 = "00000000000020000.00", k10 = "0000000000000000010.";
    const std::vector<Case> cases = {
        {"annuity income", [](App& a) { a.open('A', 1); }, 6, "Income from the Annuity (Monthly) ", k2000, "10\r8.5\r",
         answer("Amount to place in the Annuity  = $ 161308.9 ")},
        {"value at maturity",
         [](App& a) {
             a.open('F', 2);
             a.keys_({keys::Down, keys::Enter});
         },
         13, "Value of Investment at Maturity ", k20000, "12\r8.75\r", answer("Required Initial Investment  = $ 7156.72 ")},
        {"base-year withdrawal", [](App& a) { a.open('R', 1).entry("7"); }, 7, "Amount to Withdraw in Base Year ",
         k20000, "5\r20\r", answer(" Required Lump Sum Investment = $ 330000 ")},
        {"bond face value", [](App& a) { a.open('U', 1).entry("BONDS1").entry("A"); }, 9,
         "Denomination (Face Value) of Bond ", k10, "2\r2000\rSTOP\r ",
         [](App& app) { EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), "\"A\",10,2,2000\r\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        c.start(app);
        const std::string& typed = c.typed;
        const size_t room = 49 - c.label.size();
        ASSERT_LT(room, 20u);
        app.type(typed + "99999");  // past the 20 that count: not kept
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(c.row, 29, 49), c.label + typed.substr(20 - room));
            EXPECT_EQ(s.row(c.row, 78, 3), kBoxEnd);
            EXPECT_EQ(s.row(c.row + 1, 79, 2), kBoxEnd.substr(1));
        });
        // Backspace brings the hidden character back into view.
        app.key(keys::Backspace);
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.row(c.row, 29, 49), c.label + typed.substr(19 - room, room));
            EXPECT_EQ(s.row(c.row, 78, 3), kBoxEnd);
        });
        app.type(typed.substr(19) + "\r" + c.rest).run();
        EXPECT_TRUE(seen);
        c.check(app);
    }
}

// A title of 80 characters, typed from column 10, is kept whole and heads
// the schedule from column 1.
TEST(EntryField, AnOwnTitleOfEightyHeadsTheReportFromColumnOne) {
    std::string title;
    for (int k = 0; k < 8; ++k) title += std::string(9, static_cast<char>('A' + k)) + "|";
    App app;
    app.open('P', 5).keys_({keys::Enter, keys::Down, keys::Down, keys::Down, keys::Enter});
    app.type("s2000\r20\r7.81\r\ry\r" + title + "\r").run();
    EXPECT_EQ(app.row(1), title);
    EXPECT_EQ(app.row(2), std::string(80, ' '));
    EXPECT_EQ(app.text(3, 1, 55), "               Value of Plan at Maturity  = $ 99988.69 ");
}

// The editing keys of a shell's line, in a field of 10 cells from column 41
// of row 6 that keeps up to 12 characters: what Enter takes and where the
// cursor stood before it.
TEST(EntryEditing, EditsAsAShellLine) {
    using K = std::vector<std::variant<std::string, KeyEvent>>;
    struct Case {
        const char* name;
        K keys;
        std::string taken;
        int cursorCol;  // before Enter
    };
    const KeyEvent L = keys::Left, R = keys::Right;
    const std::vector<Case> cases = {
        {"insert at the cursor", {"abc", L, L, "X"}, "aXbc", 43},
        {"Home and End", {"abc", keys::Home, "X", keys::End, "Y"}, "XabcY", 46},
        {"Ctrl-A and Ctrl-E", {"abc", keys::ctrl('A'), "X", keys::ctrl('E'), "Y"}, "XabcY", 46},
        {"Left stops at the start, Right at the end", {"ab", L, L, L, "X", R, R, R, "Y"}, "XabY", 45},
        {"Delete under the cursor", {"abc", L, L, keys::Delete}, "ac", 42},
        {"Delete at the end does nothing", {"abc", keys::Delete}, "abc", 44},
        {"Backspace before the cursor", {"abc", L, keys::Backspace}, "ac", 42},
        {"Backspace at the start does nothing", {"abc", keys::Home, keys::Backspace}, "abc", 41},
        {"Ctrl-K kills to the end", {"abcdef", L, L, keys::ctrl('K')}, "abcd", 45},
        {"Ctrl-U kills to the start", {"abcdef", L, L, keys::ctrl('U')}, "ef", 41},
        {"Ctrl-W kills the word before", {"one two", keys::ctrl('W')}, "one ", 45},
        {"Ctrl-W takes the blanks behind the word too", {"one two  ", keys::ctrl('W')}, "one ", 45},
        {"Ctrl-W inside a word", {"one two", L, keys::ctrl('W'), "X"}, "one Xo", 46},
        {"no insert past the length kept", {"abcdefghijkl", keys::Home, "X"}, "abcdefghijkl", 41},
        {"control characters are not typed", {"a", KeyEvent{9, 0, 0}, "b"}, "ab", 43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend keys;
        Console con(keys);
        for (const auto& k : c.keys) {
            if (const auto* t = std::get_if<std::string>(&k)) keys.type(*t);
            else keys.push(std::get<KeyEvent>(k));
        }
        std::pair<int, int> cursor;
        keys.push(HeadlessBackend::Probe([&](const Screen& s) { cursor = s.cursorTarget(); }));
        keys.push(keys::Enter);
        con.locate(6, 31);
        EXPECT_EQ(con.lineEntry("Prompt... ", 50, 12), c.taken);
        EXPECT_EQ(cursor, std::make_pair(6, c.cursorCol));
        EXPECT_EQ(con.screen().row(6, 41, 10), padded(c.taken.substr(0, 10), 10));
    }
}

// A line longer than its field scrolls to follow the cursor; the cursor
// stays inside the field; after Enter the field shows its beginning.
TEST(EntryEditing, ALongLineScrollsWithTheCursor) {
    HeadlessBackend keys;
    Console con(keys);
    struct Seen {
        std::string field;
        int col;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        keys.push(HeadlessBackend::Probe([&](const Screen& s) {
            seen.push_back({s.row(6, 41, 11), s.cursorTarget().second});
            EXPECT_TRUE(s.cursorShown());
        }));
    };
    con.locate(6, 41);
    con.print(std::string(10, '.'));
    con.print("|");
    keys.type("abcdefghijklmn");  // 14 in a field of 10 that keeps 20
    look();
    keys.push(keys::Home);
    look();
    keys.push(keys::Right);
    keys.push(keys::Delete);
    look();
    keys.push(keys::End);
    look();
    keys.push(keys::Enter);
    con.locate(6, 31);
    EXPECT_EQ(con.lineEntry("Prompt... ", 50, 20), "acdefghijklmn");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].field, "efghijklmn|");  // the tail, cursor on the last cell
    EXPECT_EQ(seen[0].col, 50);
    EXPECT_EQ(seen[1].field, "abcdefghij|");
    EXPECT_EQ(seen[1].col, 41);
    EXPECT_EQ(seen[2].field, "acdefghijk|");
    EXPECT_EQ(seen[2].col, 42);
    EXPECT_EQ(seen[3].field, "efghijklmn|");
    EXPECT_EQ(seen[3].col, 50);
    EXPECT_EQ(con.screen().row(6, 41, 11), "acdefghijk|");  // from the beginning after Enter
    EXPECT_EQ(con.screen().cursorRow(), 7);
}

// The serial number's entry leaves 14 cells before the box's border; a
// serial of 16 is kept whole in the portfolio file, and the border stands.
TEST(EntryEditing, ASerialNumberOfSixteenIsKeptWhole) {
    App app;
    app.open('U', 1).entry("BONDS1").type("h528388959ee-x98");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 29, 49), "(Type & Enter 'STOP' if Finished)? 28388959ee-x98");
        EXPECT_EQ(s.row(8, 78, 3), kBoxEnd);
        EXPECT_EQ(s.cursorTarget(), std::make_pair(8, 77));
    });
    app.key(keys::Enter);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 29, 49), "(Type & Enter 'STOP' if Finished)? h528388959ee-x");
    });
    app.type("100\r3\r1986\rSTOP\r ").run();
    EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), "\"H528388959EE-X98\",100,3,1986\r\n");
}

// An own title of 95 characters is printed whole, from column 1.
TEST(EntryEditing, AnOwnTitleOfNinetyFiveIsPrintedWhole) {
    std::string title;
    for (int k = 0; k < 19; ++k) title += std::string(4, static_cast<char>('A' + k)) + "|";
    ASSERT_EQ(title.size(), 95u);
    App app;
    app.open('P', 5).keys_({keys::Enter, keys::Down, keys::Down, keys::Down, keys::Enter});
    app.type("p2000\r20\r7.81\r\ry\r" + title + "\r").run();
    const std::string printed = app.printed();
    EXPECT_EQ(printed.substr(0, printed.find("\r\n")), title);
}

}  // namespace
}  // namespace pw::test
