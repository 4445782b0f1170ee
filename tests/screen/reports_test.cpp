// What every printed report does alike, one row per category: a printer
// that is off prints the whole report again once it is on, a printer out of
// paper part of the way prints it again from its first line, and Esc at a
// page pause leaves the report for the main menu.
#include <functional>

#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"

namespace pw::test {
namespace {

using Script = std::function<void(App&)>;

// From the main menu to the report on the printer ('P') or the screen ('S'),
// with the data file it reads written first.
Script loans(char to, char kind) {
    return [=](App& app) {
        app.open('L', 8);
        app.key(keys::chr(to)).key(keys::chr(kind));
        app.type("10.5\r50000\r30\r1\r1992\r\r\r");
    };
}
Script annuities(char to, const std::string& typed) {
    return [=](App& app) {
        app.open('A', 5);
        app.key(keys::chr(to)).type(typed);
    };
}
Script fixed(char to, const std::string& typed) {
    return [=](App& app) {
        app.open('F', 5);
        app.key(keys::Enter);  // compounded annually
        app.key(keys::chr(to)).type(typed);
    };
}
Script periodic(char to, const std::string& typed) {
    return [=](App& app) {
        app.open('P', 5);
        app.key(keys::Enter);  // deposits annually
        app.keys_({keys::Down, keys::Down, keys::Down, keys::Enter});  // compounded monthly
        app.key(keys::chr(to)).type(typed);
    };
}
Script retirement(char to, const std::string& typed) {
    return [=](App& app) {
        app.open('R', 4);
        app.key(keys::chr(to)).type(typed);
    };
}
Script bonds(const std::string& typed) {
    return [=](App& app) {
        std::string file;
        for (int k = 1; k <= 60; ++k) file += "\"S" + std::to_string(k) + "\",100,3,1999\r\n";
        spit(app.dir / "BONDS1.MNY", file);
        app.open('U', 4);
        app.type(typed);
    };
}
Script funds(const std::string& name, const std::string& typed) {
    return [=](App& app) {
        std::string file;
        if (name == "FUND1") {
            file = "\"STEADY GROWTH FUND\"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n"
                   "1988,1.96,.25,18.96\r\n";
        } else {
            file = "\"" + name + "\"\r\n0\r\n10\r\n";
            for (int y = 1950; y < 1990; ++y) file += std::to_string(y) + ",.5,1,11\r\n";
        }
        spit(app.dir / (name + ".FND"), file);
        app.open('M', 4);
        app.entry(name);
        app.type(typed);
    };
}

// What the printer gets from a run with nothing failing.
std::string cleanPrint(const Script& start) {
    App app;
    start(app);
    app.run();
    return app.printed();
}

struct PrinterOffCase {
    const char* name;
    std::string heading;  // of the category screen, row 1 from column 2
    Script start;
    size_t lines = 0;  // lines the report prints, where the case pins them
    // Keys after the retry, and what they must leave, where the case has more.
    Script then = {};
    std::function<void(const App&)> check = {};
};

TEST(PrinterOff, AKeyPrintsTheWholeReportAgainWithTheSameAnswers) {
    const PrinterOffCase cases[] = {
        {"loans", "LOANS", loans('P', '1')},
        {"annuities", "ANNUITIES", annuities('P', "30000\r10\r8.25\rn\r2\r9\ryes\rPAYOUT\r"), 10 + 8 + 1},
        {"fixed", "FIXED INVESTMENTS", fixed('P', "25000\r6\r12.25\rn\r2\r5\ryes\rOUR NEST EGG\r")},
        {"periodic", "PERIODIC INVESTMENTS", periodic('P', "2000\r20\r7.81\rn\r3\r12\ryes\rA PLAN FOR LATER\r"),
         11 + 10 + 1},
        {"bonds", "EE SAVINGS BONDS", bonds("BONDS1\rP3\r2004\rY\rMY TITLE\r"), 0,
         [](App& app) {
             app.probe([](const Screen& s) {
                 // No question is asked again: the report printed, the menu is drawn whole.
                 EXPECT_EQ(s.row(1, 1, 17), " EE SAVINGS BONDS");
                 EXPECT_EQ(s.row(25),
                           "         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu       ");
             });
             // The next operation returns with the category screen standing, not redrawn whole.
             app.key(keys::Enter);
             app.type("BONDS2\rSTOP\r ");
         },
         [](const App& app) {
             EXPECT_EQ(app.row(25), "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ");
         }},
        {"funds", "MUTUAL FUNDS", funds("FUND1", "P1986\r1988\rN\r")},
        {"retirement", "RETIREMENT", retirement('P', "400000\r6\r5\r22\rn\r3\r20\ry\rPLAN\r"), 13 + 18 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = cleanPrint(c.start);
        if (c.lines) {
            ASSERT_EQ(printedLines(expected).size(), c.lines);
        }
        App app;
        PrinterOff off(app);
        c.start(app);
        off.retry(app, [](const Screen& s) {
            EXPECT_EQ(s.row(12, 1, 69), "         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!");
            EXPECT_EQ(s.at(12, 10).bg, 4);
        });
        if (c.then) c.then(app);
        app.run();  // no question is asked again: the script has no more answers
        EXPECT_TRUE(off.seen);
        EXPECT_EQ(app.shell.state().lastError, 25);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        EXPECT_EQ(app.text(1, 2, static_cast<int>(c.heading.size())), c.heading);
        EXPECT_EQ(off.printed(), expected);
        if (c.check) c.check(app);
    }
}

struct PaperOutCase {
    const char* name;
    std::string heading;
    Script start;
    size_t limit;    // bytes the printer takes before it runs out
    size_t atLeast;  // bytes of the whole report, well past the limit
};

TEST(PrinterOutOfPaper, TheReportStartsAgainFromItsFirstLine) {
    const PaperOutCase cases[] = {
        {"loans: from the first payment", "LOANS", loans('P', '2'), 5000, 5000},
        {"annuities: from the amount placed", "ANNUITIES", annuities('P', "30000\r40\r8.25\r\r\r"), 1500, 2000},
        {"fixed: from the heading", "FIXED INVESTMENTS", fixed('P', "25000\r30\r12.25\r\r\r"), 1000, 2000},
        {"periodic: from the heading", "PERIODIC INVESTMENTS", periodic('P', "2000\r20\r7.81\r\r\r"), 1000, 1500},
        {"funds: from the heading", "MUTUAL FUNDS", funds("FORTY", "P1950\r1989\rN\r"), 2000, 2000},
        {"retirement: the tables rebuilt from the lump sum", "RETIREMENT",
         retirement('P', "400000\r6\r5\r22\r\r\r"), 1600, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = cleanPrint(c.start);
        ASSERT_GT(expected.size(), c.atLeast);
        // The file size limit stays in the child.
        EXPECT_EXIT(std::exit(reprintAfterPaperOut(c.limit, expected, c.start, c.heading)),
                    ::testing::ExitedWithCode(0), "");
    }
}

TEST(PagePause, EscLeavesTheReportForTheMainMenu) {
    constexpr std::string_view kMore = "Press any key for more or press <ESC> to exit...";
    struct Case {
        const char* name;
        Script start;
        std::string_view pause;  // row 25 at the pause, from column 1
    };
    const Case cases[] = {
        {"annuities", annuities('S', "30000\r40\r8.25\r\r\r"), kMore},
        {"fixed", fixed('S', "25000\r30\r12.25\r\r\r"), kMore},
        {"periodic", periodic('S', "2000\r20\r7.81\r\r\r"), kMore},
        {"retirement", retirement('S', "400000\r6\r5\r22\r\r\r"), "   Press any key to see rest of schedule"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        c.start(app);
        bool paused = false;
        app.probe([&](const Screen& s) {
            paused = true;
            EXPECT_EQ(s.row(25, 1, static_cast<int>(c.pause.size())), c.pause);
        });
        app.key(keys::Esc);
        app.run();
        EXPECT_TRUE(paused);
        EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    }
}

}  // namespace
}  // namespace pw::test
