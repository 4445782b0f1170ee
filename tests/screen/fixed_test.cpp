// The fixed-investment category driven through its real screens: the four
// answers below the compounding menu, the growth schedule on screen and
// printer with its restart, and the comparison of tax alternatives.

#include <cstdlib>
#include <filesystem>

#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"

namespace pw::test {
namespace {

// The count is cast to size_t, so it must not be negative: -1 would turn into a huge length and
// the string constructor would throw.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Fifteen blanks put the text at column 16. A schedule line begins with its year right-aligned in
// six places, so the last digit of the year falls at 15 + 6 = 21, the column whose colours are
// checked later.
std::string indent(const std::string& s) { return blanks(15) + s; }
// An 80-column row with each text at its column.
std::string at(std::initializer_list<std::pair<int, std::string>> texts) {
    // Starting from 80 blanks, each text overwrites as many characters as it has, so the row keeps
    // its 80 columns as long as the text ends by column 80. A longer text would lengthen the row
    // and the comparison with a screen row would fail.
    std::string row(80, ' ');
    // Columns count from 1 and string positions from 0, hence col - 1. A column of 0 would wrap to
    // a huge position and make replace throw.
    for (const auto& [col, text] : texts) row.replace(static_cast<size_t>(col - 1), text.size(), text);
    return row;
}
// Used for the choice row 5 and for the row 18 below the answers. With the names at 3, 29 and 55,
// the letters that choose them, T, D and F, stand at 9, 33 and 59; moving a name moves the columns
// checked for colour as well.
const std::string kNames = at({{3, "Fully Taxed"}, {29, "Tax Deferred"}, {55, "Tax Free"}});

// This text is 54 characters long, which is why the tests read 54 columns of row 12 from column
// 12.
const std::string kDivisionByZero = "One of your inputs has produced a DIVISION BY 0 error.";
// Compared with the whole of row 25 without padding, so the run of blanks in the middle and the
// one at the end are part of what is checked.
const std::string kContinue = "Press any key to continue.                                      [ESC] Main Menu ";

// From the main menu: fixed investments, the selection, then the
// compounding code 1-5 in the frequency menu.
void openFixed(App& app, int selection, int code) {
    // Selection 6 has no frequency menu, so it must be opened without this helper: the Enter sent
    // below would be taken by the tax screen as the end of its choices.
    app.open('F', selection);
    // The highlight begins on the first choice, so code 1 needs no Down, and code 5, daily, needs
    // four.
    for (int k = 1; k < code; ++k) app.key(keys::Down);
    app.key(keys::Enter);
}

// A row of the screen from a column: from column 29 the 49 columns of the
// right-hand box, from column 1 the whole row.
struct Cells {
    // Both count from 1, as on the screen.
    int row, col;
    std::string text;
};

void expectCells(const App& app, const std::vector<Cells>& cells) {
    for (const auto& [row, col, text] : cells) {
        // Column 29 stops at 77, the inside of the right-hand box. Any other column runs to the
        // right edge: column 1 gives 80 and column 31 gives 50.
        const int width = col == 29 ? 49 : 81 - col;
        // The expected text is padded to the full width, so characters left over to the right of
        // it fail the check too, not just a wrong beginning.
        EXPECT_EQ(app.text(row, col, width), padded(text, static_cast<size_t>(width))) << "row " << row;
    }
}

// Every worked example of the category and of its help pages F1-F6, each
// typed through the real screens up to its answer or its first page.
TEST(FixedAnswers, WorkedExamples) {
    // The members are filled in order by the braces below. A case that leaves out row25 gets the
    // continue prompt; the schedule names the page pause because its script ends on a full page.
    struct Case {
        const char* name;
        int selection, code;  // code 0: no compounding menu (selection 6)
        std::string typed;    // entries ("\r" ends one) and choice keys
        std::vector<Cells> cells;
        std::string row25 = kContinue;
    };
    // The annual cases can be followed by hand: 25000 x 1.1225^6 = 50010.14, typed once plainly
    // and once with $, comma and %. A goal of half the investment gives negative years, and the
    // minus sign then takes the place of the blank after the equals sign. In the tax case the
    // lower-case letters are choice keys and the numbers are entries.
    const std::vector<Case> cases = {
        {"value at maturity, daily (F1)", 1, 5, "10000\r5\r7.35\r",
         {{13, 29, "Amount of Initial Investment 10000"},
          {14, 29, "Years to Maturity 5"},
          {15, 29, "Interest Rate (%) 7.35"},
          {18, 29, "Value of Investment at Maturity  = $ 14440.65 "}}},
        {"initial investment, semiannually (F2)", 2, 2, "20000\r12\r8.75\r",
         {{13, 29, "Value of Investment at Maturity 20000"},
          {14, 29, "Years to Maturity 12"},
          {15, 29, "Interest Rate (%) 8.75"},
          {18, 29, "Required Initial Investment  = $ 7156.72 "}}},
        {"years to reach goal, monthly (F3)", 3, 4, "30000\r15000\r9.85\r",
         {{13, 29, "Value of Investment at Maturity 30000"},
          {14, 29, "Amount of Initial Investment 15000"},
          {15, 29, "Interest Rate (%) 9.85"},
          {18, 29, "Years Required to Reach Goal  = 7.07 "}}},
        {"interest required, quarterly (F4)", 4, 3, "60000\r24000\r12\r",
         {{13, 29, "Value of Investment at Maturity 60000"},
          {14, 29, "Amount of Initial Investment 24000"},
          {15, 29, "Years to Maturity 12"},
          {18, 29, "Interest Required to Reach Goal(%) = 7.71 "}}},
        {"growth schedule, annually, on the screen (F5)", 5, 1, "s25000\r6\r12.25\r\r\r",
         {{3, 1, "               Value of Investment at Maturity  = $ 50010.14 "},
          {12, 1, "                    1            28062.50               3062.50"},
          {17, 1, "                    6            50010.11               5457.67"},
          {18, 1, ""}},
         kPagePause},
        {"tax alternatives (F6)", 6, 0, "tdf\rd9\rq8.25\rs6.5\r10000\r5\r28\r",
         {{14, 31, " VALUE AT MATURITY: "},
          {16, 1, "  $ 13881.7                 $ 13630.7                 $ 13768.94"},
          {18, 1, "  Fully Taxed               Tax Deferred              Tax Free"}}},
        {"value at maturity, annually, typed with $ and %", 1, 1, "$25,000\r6\r12.25%\r",
         {{18, 29, "Value of Investment at Maturity  = $ 50010.14 "}}},
        {"a goal below the investment", 3, 1, "10000\r20000\r10\r", {{18, 29, "Years Required to Reach Goal  =-7.28 "}}},
        {"a goal of the investment itself", 4, 1, "500\r500\r3\r",
         {{18, 29, "Interest Required to Reach Goal(%) = 0 "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        // A code of 0 stands for the selection that goes straight to its own screen, so no menu
        // keys may be sent.
        if (c.code > 0) {
            openFixed(app, c.selection, c.code);
        } else {
            app.open('F', c.selection);
        }
        app.type(c.typed);
        app.run();  // waits at the continue prompt or the first page pause
        expectCells(app, c.cells);
        // This also tells where the script came to rest: at an answer, or at the pause of a
        // schedule page.
        EXPECT_EQ(app.row(25), c.row25);
        // The schedule and the tax comparison clear the box with the menu and the entries, so the
        // checks below hold for selections 1 to 4.
        if (c.selection > 4) continue;
        // The compounding menu stands above the entries, its choice highlighted.
        EXPECT_EQ(app.text(6, 37, 33), " How is the Interest Compounded? ");
        EXPECT_EQ(app.text(11, 45, 14), "    DAILY     ");
        // The choices stand on rows 7 to 11, so code 1 is on row 7 and code 5 on row 11. The pair
        // is foreground, then background.
        EXPECT_EQ(app.colour(6 + c.code, 45), std::make_pair(1, 7));
        EXPECT_EQ(app.colour(18, 29), std::make_pair(15, 1));
        EXPECT_EQ(app.colour(13, 29), std::make_pair(14, 1));
    }
}

TEST(FixedAnswers, TheAnswerReturnsToTheMenuWithTheSelectionHighlighted) {
    App app;
    openFixed(app, 3, 4);
    // A probe is queued among the keys and sees the screen as it stands when the script gets that
    // far. This one comes before the entries, so it finds the first prompt still empty.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(13, 29, 49), padded("Value of Investment at Maturity ", 49));
    });
    app.type("30000\r15000\r9.85\r");
    // Answers the continue prompt. Without it the run would stop at the answer and the menu checks
    // below would see the wrong screen.
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    // Selections stand two rows apart from row 6, so selection 3 is on 4 + 2 x 3 = 10. The
    // description at column 29 must belong to the same selection.
    EXPECT_EQ(app.colour(10, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.text(6, 29, 47), " The number of years that an initial investment");
    EXPECT_EQ(app.row(25), "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(FixedAnswers, InputsWithNoAnswerShowTheDivisionByZeroScreen) {
    // The two error codes lead to the same screen, so the code has to be read from the shell's
    // state to tell them apart.
    struct Case {
        const char* name;
        int selection;
        std::string typed;
        int error;
    };
    // Error 11 covers logarithms and quotients with no value, and an empty entry counts as 0.
    // Error 6 is a power too large for a number: 90000 % a year for 400 years is 901^400, about
    // 10^1182, while a double ends near 10^308.
    const std::vector<Case> cases = {
        {"years, goal 0 (no logarithm)", 3, "0\r15000\r9.85\r", 11},
        {"years, goal empty", 3, "\r15000\r9.85\r", 11},
        {"years, investment 0", 3, "30000\r0\r9.85\r", 11},
        {"years, rate 0", 3, "30000\r15000\r0\r", 11},
        {"interest, investment 0", 4, "60000\r0\r12\r", 11},
        {"interest, years 0", 4, "60000\r24000\r0\r", 11},
        {"value, a power beyond range", 1, "10000\r400\r90000\r", 6},
        {"initial investment, a power beyond range", 2, "10000\r400\r90000\r", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openFixed(app, c.selection, 1);
        app.type(c.typed);
        // Checks inside a probe prove nothing if the probe is not reached, so the flag is tested
        // after the run. The lambda holds it by reference, which is sound because the run ends
        // inside the same scope.
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 12, 54), kDivisionByZero);
        });
        // No key follows the entries, yet the run ends on the category menu: the error screen
        // gives way without an answer from the script.
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().lastError, c.error);
        EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
        // The same description is expected for selections 1 to 4, so after an error the menu does
        // not stand on the selection that failed.
        EXPECT_EQ(app.text(6, 29, 49), padded(" The value of your investment after it has earned", 49));
    }
}

// ---------------------------------------------------------------- schedule

const std::string kHeading = blanks(10) + "FIXED INVESTMENT GROWTH       $PENNYWIT            03-14-1993";

// The heading block of 25000 at 12.25 % a year for the years given.
std::vector<std::string> headingBlock(const std::string& value, const std::string& years) {
    // Eleven lines, which puts the first year line on row 12 of the screen and at index 11 of the
    // printed lines. Just the value and the years vary; the amount, the rate and the frequency are
    // fixed, so callers must type 25000, 12.25 and annually.
    return {kHeading,
            "",
            indent("Value of Investment at Maturity  = $ " + value + " "),
            indent("Amount of Initial Investment  = $ 25000 "),
            indent("Years to Maturity  = " + years + " "),
            indent("Interest Rate (%)  = 12.25 "),
            indent("Compounded ANNUALLY"),
            "",
            indent(std::string(50, '-')),
            indent("END OF YEAR    INVESTMENT VALUE    INTEREST EARNED"),
            indent("-----------    ----------------    ---------------")};
}

// Each line follows from the one before, with the interest cut to whole cents: 28062.50 x .1225 =
// 3437.656, shown and added as 3437.65, gives 31500.15. After six years the cut fractions add up
// to three cents, so the last line ends at 50010.11 while the heading, from the power, says
// 50010.14. Both figures are meant to stand.
const std::vector<std::string> kSixYears = {
    indent("     1            28062.50               3062.50"),
    indent("     2            31500.15               3437.65"),
    indent("     3            35358.91               3858.76"),
    indent("     4            39690.37               4331.46"),
    indent("     5            44552.44               4862.07"),
    indent("     6            50010.11               5457.67"),
};

// Selection 5 up to the report: destination, the entries, then the range
// and title answers as typed.
void scheduleDialog(App& app, char destination, const std::string& years, const std::string& answers = "\r\r") {
    // The order of the keys is the order of the dialog: frequency, destination, amount, years,
    // rate, then the answers. The default answers are two plain Enters, which take all the years
    // and the standard heading.
    openFixed(app, 5, 1);
    app.key(keys::chr(destination));
    app.type("25000\r" + years + "\r12.25\r" + answers);
}

TEST(FixedSchedule, DialogKeepsTheCompoundingNameAboveTheDestination) {
    App app;
    openFixed(app, 5, 2);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 37, 33), " How is the Interest Compounded? ");
        // Ten blanks from column 29 put the S of the name at column 39, the cell whose colours are
        // checked below.
        EXPECT_EQ(s.row(7, 29, 49), padded("          SEMIANNUALLY", 49));
        EXPECT_EQ(s.row(8, 29, 49), blanks(49));  // the other choices are gone
        EXPECT_EQ(s.row(9, 29, 49), padded(blanks(17) + "SEND OUTPUT TO:", 49));
        EXPECT_EQ(s.row(10, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(11, 46, 12), " P  PRINTER ");
        EXPECT_EQ(s.at(7, 39).fg, 14);
        EXPECT_EQ(s.at(7, 39).bg, 1);
    });
    // The x is no destination and must be passed over, leaving the dialog waiting; the s after it
    // is taken.
    app.keys_({keys::chr('x'), keys::chr('s')});
    app.probe([](const Screen& s) {
        // The mark has replaced the letter S, which shows that the choice was registered.
        EXPECT_EQ(s.row(10, 46, 3), " \x10 ");
        EXPECT_EQ(s.row(14, 29, 49), padded("Amount of Initial Investment ", 49));
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("25000\r6\r12.25\r");
    app.probe([](const Screen& s) {
        // The number in the question is the one just typed for the years to maturity.
        EXPECT_EQ(s.row(7), padded(blanks(9) + "Print all 6 years? ", 80));
        EXPECT_EQ(s.row(14), blanks(80));  // the screen was cleared in blue
        EXPECT_EQ(s.at(14, 1).bg, 1);
    });
    // Declines all the years, then gives the range 0 to 6. A range must begin at 1 or later, so it
    // is refused and asked again.
    app.type("n\r0\r6\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52)); });
    // Now the other end: 7 lies beyond the six years of the schedule. The range 2 to 3 that
    // follows is accepted and leads on to the title question.
    app.type("2\r7\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52)); });
    app.type("2\r3\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11), padded(blanks(9) + "Do you wish to place your own title on the schedule? ", 80));
    });
    app.type("\r");
    app.probe([](const Screen& s) {
        // Year 2 takes the first line, on row 12, with the value already grown through year 1: a
        // range limits what is shown, not what is calculated.
        EXPECT_EQ(s.row(12), padded(indent("     2            31711.05               3554.77"), 80));
        EXPECT_EQ(s.row(13), padded(indent("     3            35714.62               4003.57"), 80));
        EXPECT_EQ(s.row(14), blanks(80));
        EXPECT_EQ(s.row(25), kPagePause);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    EXPECT_EQ(app.colour(14, 3), std::make_pair(1, 7));  // still on the schedule
}

TEST(FixedSchedule, OnTheScreenLineByLine) {
    App app;
    scheduleDialog(app, 's', "6");
    // Counted so that a second run of the probe would show; the schedule must pause once.
    int pages = 0;
    app.probe([&](const Screen& s) {
        ++pages;
        std::vector<std::string> expected = headingBlock("50010.14", "6");
        expected.insert(expected.end(), kSixYears.begin(), kSixYears.end());
        // All rows above the status line are compared, not just the filled ones: 11 heading lines
        // and 6 years take 17, and rows 18 to 24 must be blank.
        for (size_t r = 0; r < 24; ++r) {
            EXPECT_EQ(s.row(static_cast<int>(r) + 1), padded(r < expected.size() ? expected[r] : "", 80)) << r + 1;
        }
        EXPECT_EQ(s.row(25), kPagePause);
        EXPECT_EQ(s.at(12, 21).fg, 0);
        EXPECT_EQ(s.at(12, 21).bg, 3);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    // Output sent to the screen must leave the printer file empty.
    EXPECT_EQ(app.printed(), "");
}

TEST(FixedSchedule, OnThePrinterLineByLine) {
    App app;
    scheduleDialog(app, 'p', "6");
    app.run();
    std::vector<std::string> expected = headingBlock("50010.14", "6");
    expected.insert(expected.end(), kSixYears.begin(), kSixYears.end());
    // The form feed comes back as an entry of its own after the last year. Unlike the screen test,
    // no key follows the dialog, since the printed schedule returns to the menu without a pause.
    expected.push_back("\f");
    EXPECT_EQ(printedLines(app.printed()), expected);
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(FixedSchedule, APartYearAtTheEndHasNoLine) {
    App app;
    scheduleDialog(app, 'P', "5.5");
    app.run();
    // 25000 x 1.1225^5.5 = 47202.49, so the heading counts the half year.
    std::vector<std::string> expected = headingBlock("47202.49", "5.5");
    // Five whole years give five lines, the same as the first five of the six-year schedule.
    expected.insert(expected.end(), kSixYears.begin(), kSixYears.begin() + 5);
    expected.push_back("\f");
    EXPECT_EQ(printedLines(app.printed()), expected);
}

TEST(FixedSchedule, ScreenPausesAfterTenLinesThenEveryTwentyWithNoExtraPauseAtTheEnd) {
    struct Case {
        const char* years;
        std::vector<int> lastYearOfPage;  // the last year on each paused page
    };
    // The first page holds the 11 heading lines and 10 years, the later ones 20 years. So 31 years
    // pause after 10, 30 and 31, while 10 or 30 years end exactly on a full page and must not
    // bring an empty page with a pause of its own.
    const std::vector<Case> cases = {
        {"30", {10, 30}},
        {"31", {10, 30, 31}},
        {"10", {10}},
        {"3", {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        App app;
        scheduleDialog(app, 'S', c.years);
        PagePauses pauses;
        pauses.watch(app, 5);
        app.run();
        // Column 16 is where the schedule text begins after its indent.
        EXPECT_EQ(pauses.lastYears(16), c.lastYearOfPage);
        EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    }
}

TEST(FixedSchedule, RangeAndOwnTitle) {
    App app;
    // The answers in turn: not all the years, from 2 to 4, an own title, and the title itself.
    scheduleDialog(app, 'P', "6", "N\r2\r4\ry\rOUR NEST EGG\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // Eleven heading lines, three years and the form feed, 15 in all. It is an ASSERT because the
    // indexes below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 11u + 3 + 1);
    EXPECT_EQ(lines[0], blanks(34) + "OUR NEST EGG");  // (80 - 12) / 2
    // Index 11 is the first line after the heading and holds year 2, which stands at index 1 of
    // the table counted from 0.
    EXPECT_EQ(lines[11], kSixYears[1]);
    EXPECT_EQ(lines[13], kSixYears[3]);
    EXPECT_EQ(lines[14], "\f");
}

// ---------------------------------------------------------- tax alternatives

const std::string kChooseStatus = "Make from 1 to 3 selections by pressing T,D,F      Press [ENTER] when finished. ";
// The letters are the first letters of the five frequencies on row 12, the keys accepted there.
const std::string kFrequencyStatus = "Select {A S Q M D}                                           [ESC] MAIN MENU    ";

// The worked example of the category and of help page F6.
TEST(FixedTax, WorkedExample) {
    App app;
    app.open('F', 6);  // no compounding menu
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(3), padded(blanks(25) + "COMPARISON OF TAX ALTERNATIVES", 80));
        EXPECT_EQ(s.row(5), kNames);
        // The columns of the T, the D and the F that are pressed to choose, each inside its name
        // in kNames.
        for (int col : {9, 33, 59}) {
            EXPECT_EQ(s.at(5, col).fg, 4) << col;  // the letters in red: none chosen
            EXPECT_EQ(s.at(5, col).bg, 3) << col;
        }
        EXPECT_EQ(s.at(5, 3).fg, 0);
        EXPECT_EQ(s.row(25), kChooseStatus);
        EXPECT_EQ(s.at(25, 1).fg, 12);
    });
    // Letters are taken in either case, and the x must change nothing.
    app.keys_({keys::chr('t'), keys::chr('D'), keys::chr('x'), keys::chr('f')});
    app.probe([](const Screen& s) {
        for (int col : {9, 33, 59}) EXPECT_EQ(s.at(5, col).fg, 15) << col;
    });
    app.key(keys::Enter);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10), padded("  How is the Interest Compounded for the Fully Taxed Investment", 80));
        // The name of the alternative begins at column 42 and is white; the word Investment after
        // it, at 54, is back in black. The same row serves the three alternatives in turn with the
        // name exchanged.
        EXPECT_EQ(s.at(10, 42).fg, 15);
        EXPECT_EQ(s.at(10, 54).fg, 0);
        EXPECT_EQ(s.row(12), padded("  Annually    Semiannually    Quarterly    Monthly    Daily", 80));
        EXPECT_EQ(s.at(12, 3).fg, 4);
        EXPECT_EQ(s.at(12, 4).fg, 0);
        EXPECT_EQ(s.at(12, 55).fg, 4);
        EXPECT_EQ(s.row(25), kFrequencyStatus);
    });
    app.keys_({keys::chr('x'), keys::chr('d')});
    app.probe([](const Screen& s) {
        // The chosen frequency moves up under the name of its alternative, and the rate is asked
        // next.
        EXPECT_EQ(s.row(6, 1, 20), "  Compounded Daily  ");
        EXPECT_EQ(s.row(14, 1, 30), "  Rate of Interest Earned (%) ");
        EXPECT_EQ(s.at(14, 3).fg, 15);
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("9\r");
    app.probe([](const Screen& s) {
        // The rate joins the frequency in the first column, the prompt on row 14 is cleared, and
        // the question on row 10 now names the next chosen alternative.
        EXPECT_EQ(s.row(7, 3, 21), "Interest Rate (%): 9 ");
        EXPECT_EQ(s.row(10, 42, 24), "Tax Deferred Investment ");
        EXPECT_EQ(s.row(14), blanks(80));
    });
    app.key(keys::chr('Q'));
    app.type("8.25\r");
    app.key(keys::chr('s'));
    app.type("6.50\r");
    app.probe([](const Screen& s) {
        // The three columns now stand complete, in the order of the names and not of the typing.
        // The rate typed as 6.50 is shown as 6.5.
        EXPECT_EQ(s.row(6), padded("  Compounded Daily" + blanks(10) + "Compounded Quarterly" + blanks(6) +
                                       "Compounded Semiannually", 80));
        EXPECT_EQ(s.row(7), at({{3, "Interest Rate (%): 9 "}, {29, "Interest Rate (%): 8.25 "},
                               {55, "Interest rate (%): 6.5 "}}));
        EXPECT_EQ(s.row(10, 22, 29), "Amount of Initial Investment ");
        // Once the last rate is in, a red box on rows 10 to 12, from column 2 to 79, covers the
        // frequency question and its choices.
        EXPECT_EQ(s.at(10, 2).bg, 4);
        EXPECT_EQ(s.at(12, 79).bg, 4);
        EXPECT_EQ(s.at(10, 22).fg, 15);
        EXPECT_EQ(s.row(12, 1, 2), "  ");  // the choices of row 12 are gone
    });
    app.type("10000\r5\r28\r");
    bool answered = false;
    app.probe([&](const Screen& s) {
        answered = true;
        EXPECT_EQ(s.row(10, 22, 34), "Amount of Initial Investment 10000");
        EXPECT_EQ(s.row(11, 22, 20), "Years to Maturity 5 ");
        EXPECT_EQ(s.row(12, 22, 30), "Your Income Tax Bracket (%) 28");
        EXPECT_EQ(s.row(14, 31, 20), " VALUE AT MATURITY: ");
        EXPECT_EQ(s.at(14, 31).fg, 15);
        EXPECT_EQ(s.at(14, 31).bg, 4);
        // The tax of 28 % falls differently on each. Fully taxed: 9 % daily yields about 9.416 % a
        // year, 6.78 % after tax, and grows to 13881.7 in five years. Tax deferred: 1.020625^20 =
        // 1.50426, and 72 % of that gain is kept, 13630.7. Tax free: 1.0325^10 gives 13768.94.
        EXPECT_EQ(s.row(16), at({{3, "$ 13881.7 "}, {29, "$ 13630.7 "}, {55, "$ 13768.94 "}}));
        EXPECT_EQ(s.row(18), kNames);
        EXPECT_EQ(s.at(16, 3).fg, 0);
        EXPECT_EQ(s.at(16, 3).bg, 3);
        EXPECT_EQ(s.row(25), kContinue);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_TRUE(answered);
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
    EXPECT_EQ(app.colour(16, 3), std::make_pair(1, 7));  // the menu is drawn again on its selection
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(FixedTax, ALetterTwiceTakesItsAlternativeOutAgain) {
    App app;
    app.open('F', 6);
    // The capital and the small t are the same choice, so the second press undoes the first and F
    // alone remains.
    app.keys_({keys::chr('T'), keys::chr('t'), keys::chr('F')});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.at(5, 9).fg, 4);
        EXPECT_EQ(s.at(5, 59).fg, 15);
    });
    app.key(keys::Enter);
    // With T taken out and D not chosen, the first question is already about the tax-free
    // investment.
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(10, 42, 20), "Tax Free Investment "); });
    app.key(keys::chr('a'));
    app.type("5\r1000\r2\r0\r");
    app.run();
    EXPECT_EQ(app.text(7, 55, 22), "Interest rate (%): 5  ");
    // 1000 x 1.05^2 = 1102.5, in the column of its alternative: 54 blanks, then column 55. The
    // other two columns stay empty though their names are still shown on row 18.
    EXPECT_EQ(app.row(16), padded(blanks(54) + "$ 1102.5 ", 80));
    EXPECT_EQ(app.row(18), kNames);
}

TEST(FixedTax, EveryComparisonStartsWithNothingSelected) {
    App app;
    app.open('F', 6);
    app.keys_({keys::chr('T'), keys::Enter, keys::chr('a')});
    // The blank at the end answers the continue prompt and brings back the menu.
    app.type("5\r1000\r2\r0\r ");
    app.key(keys::Enter);  // the menu stands on selection 6 again
    bool seen = false;
    app.probe([&](const Screen& s) {
        // The flag is set from the heading itself, so it stays false if the Enter opened some
        // other screen.
        seen = s.row(3, 26, 30) == "COMPARISON OF TAX ALTERNATIVES";
        for (int col : {9, 33, 59}) EXPECT_EQ(s.at(5, col).fg, 4) << col;
    });
    app.run();
    EXPECT_TRUE(seen);
}

TEST(FixedTax, EnterWithNothingSelectedAsksOnlyTheCommonData) {
    App app;
    app.open('F', 6);
    app.key(keys::Enter);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 22, 29), "Amount of Initial Investment ");
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("10000\r5\r28\r");
    app.run();
    EXPECT_EQ(app.text(14, 31, 20), " VALUE AT MATURITY: ");
    // No alternative, so no value in any column; the heading above and the names below are still
    // drawn.
    EXPECT_EQ(app.row(16), blanks(80));
    EXPECT_EQ(app.row(18), kNames);
    EXPECT_EQ(app.row(25), kContinue);
}

TEST(FixedTax, NoTaxTaxedYearlyOrAtMaturityShowsTheSame) {
    App app;
    app.open('F', 6);
    // Both alternatives get 10 % annually, so the tax is the one thing that could separate them.
    app.keys_({keys::chr('t'), keys::chr('d'), keys::Enter, keys::chr('a')});
    app.type("10\r");
    app.key(keys::chr('a'));
    app.type("10\r10000\r5\r0\r");
    app.run();
    // 10000 x 1.1^5 = 16105.1 both ways. At 28 % they would part: taxed yearly 1.072^5 gives about
    // 14157, taxed at maturity 10000 + .72 x 6105.1 gives about 14396.
    EXPECT_EQ(app.row(16), at({{3, "$ 16105.1 "}, {29, "$ 16105.1 "}}));
}

TEST(FixedTax, ARateSoLargeThatAPowerOverflowsShowsTheDivisionByZeroScreen) {
    App app;
    app.open('F', 6);
    app.keys_({keys::chr('f'), keys::Enter, keys::chr('a')});
    // The power is 901^400 again, this time reached through the tax screen: rate, amount, years,
    // bracket.
    app.type("90000\r10000\r400\r28\r");
    bool seen = false;
    app.probe([&](const Screen& s) { seen = s.row(12, 12, 54) == kDivisionByZero; });
    app.run();
    EXPECT_TRUE(seen);
    EXPECT_EQ(app.text(1, 2, 17), "FIXED INVESTMENTS");
}

}  // namespace
}  // namespace pw::test
