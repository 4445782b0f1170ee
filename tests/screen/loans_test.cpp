// The loan category driven through its real screens: single answers,
// errors, the endless searches, and the schedule on screen and printer.

#include <cstdlib>
#include <filesystem>

#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"
#include "platform/process/clock.h"

namespace pw::test {
namespace {

// From the main menu: open loans, move to the selection, confirm it.
void openSelection(App& app, int selection) { app.open('L', selection); }

// Rows and columns count from 1. The text is padded to 49 characters before the comparison, so
// leftovers behind an answer fail the case, and an empty text demands a blank row.
struct AnswerRow {
    int row;
    std::string text;  // from column 29, the rest of the 49 columns blank
};

// The last entry of rows has a second role: its text must stand in the answer colour, unless it is
// empty. Keep the row with the final answer or message at the end of the list.
struct SingleCase {
    const char* name;
    // For selection 6 the typed string starts with two choice keys that take no Enter, so
    // "1U10.5\r" is choice 1, choice U and then the rate 10.5.
    int selection;
    std::string typed;  // entries ("\r" ends one) and choice keys
    std::vector<AnswerRow> rows;
};

// Each case queues its whole script first and then runs the shell, which stops at the first key
// the script lacks. That key is the continue prompt, so the answers are still on the screen when
// the rows are read.
TEST(LoanAnswers, WorkedExamples) {
    const std::string dashes(47, '-');
    // The figures can be checked by hand. At 10.5 % the monthly rate is 0.00875, and 50000 *
    // 0.00875 = 437.50, exactly the payment of the case that is never paid off. A payment of
    // 457.37 over 360 months makes 164653.20, less the 50000 borrowed leaves the 114653 of
    // interest. The points case adds 260514 and 13403 to 273917, and 82 months / 12 = 6.83 years.
    const std::vector<SingleCase> cases = {
        {"payment", 1, "10.5\r50000\r30\r",
         {{6, "Loan Interest Rate (%) 10.5"},
          {7, "Amount Borrowed 50000"},
          {8, "Life of Loan (years) 30"},
          {18, "Monthly Payment for P & I  = $ 457.37 "},
          {19, "Total Interest Paid ~ $ 114653 "}}},
        {"typed with dollar sign and commas", 1, "10.5%\r$50,000\r30\r",
         {{18, "Monthly Payment for P & I  = $ 457.37 "}}},
        // 456.9973 rounds to a whole number of dollars, shown without a point.
        {"whole payment", 1, "12\r5143.54\r1\r", {{18, "Monthly Payment for P & I  = $ 457 "}}},
        {"largest loan", 2, "500\r10.5\r30\r",
         {{6, "Desired Monthly Payment 500"},
          {7, "Loan Interest Rate (%) 10.5"},
          {8, "Life of Loan (years) 30"},
          {18, "Largest Affordable Loan = $ 54660.38 "}}},
        {"highest rate", 3, "50000\r600\r30\r",
         {{6, "Amount Borrowed 50000"},
          {7, "Monthly Payment 600"},
          {8, "Life of Loan (years) 30"},
          {18, "Highest Affordable Interest Rate (%) = 14.19 "}}},
        {"highest rate below zero", 3, "50000\r100\r30\r", {{18, "Highest Affordable Interest Rate (%) =-2.07 "}}},
        {"points", 4, "9.95\r120000\r30\r2.5\r",
         {{9, "Finance Charge (% = No. of Points) 2.5"},
          {15, "Your TRUE Interest Rate = 10.25 %"},
          {16, "TRUE Total Interest Paid          = $ 260514 "},
          {17, "Interest Lost by Prepaying Points = $ 13403 "},
          {18, dashes},
          {19, "TOTAL TRUE COST OF THIS LOAN      = $ 273917 "}}},
        {"years to repay", 5, "50000\r600\r10.5\r",
         {{6, "Amount Borrowed 50000"},
          {7, "Monthly Payment 600"},
          {8, "Loan Interest Rate (%) 10.5"},
          {18, " Years Required to Repay Loan = 12.49 "}}},
        {"never paid off", 5, "50000\r437.50\r10.5\r", {{18, "*** THIS LOAN WILL NEVER BE PAID OFF ***"}}},
        {"balloon", 7, "11.2\r90000\r20\r10\r",
         {{9, "Years until Balloon Payment is Due 10"},
          {17, "Remaining Loan Balance = $ 67771.39 "},
          {18, "Required Balloon Payment = $ 68712.64 "},  // 941.25 more
          {19, "(Includes last monthly payment)"}}},
        {"accelerated, new life, until the end", 6, "1U10.5\r31500\r500\r40\r",
         {{6, " \x10  Find Life of Loan with Payments Increased"},
          {7, " 2  Find Monthly Payment when Loan is Shortened"},
          {8, " INCREASED PAYMENTS ARE TO BE MADE:"},
          {9, " \x10  Until End of Loan"},
          {10, " S  Short Term only, then Normal Payments"},
          {11, "Loan Interest Rate (%) 10.5"},
          {12, "Current Loan Balance 31500"},
          {13, "Current Monthly Payment 500"},
          {14, "Amount Added to Current Payment 40"},
          {18, " Loan will be Repaid in 82 Months"},
          {19, " ( 6.83  Years )"}}},
        {"accelerated, payments too low", 6, "1u10.5\r31500\r250\r25\r",
         {{16, "*** YOUR PAYMENTS ARE TOO LOW ***"}, {18, ""}}},
        // The interest (99.99999 at 32 bits) is below the payment, but the
        // balance cannot move: never paid off, not too low.
        {"accelerated, a balance that cannot move", 6, "1u12\r10000\r100\r0\r",
         {{16, "*** THIS LOAN WILL NEVER BE PAID OFF ***"}, {18, ""}}},
        {"accelerated, new payment, until the end", 6, "2U10.5\r50000\r30\r",
         {{13, "New Life of Loan (years) 30"}, {18, " Your New Monthly Payment is $ 457.37 "}}},
        {"accelerated, short term, new life", 6, "1S10.5\r75000\r30\r120\r24\r200\r",
         {{12, "Original Amount Borrowed 75000"},
          {13, "Original Life of Loan (years) 30"},
          {14, "How many Months from Start of Loan are"},
          {15, " Regular Payments made 120"},
          {16, "Duration of Increased Payments (months) 24"},
          {17, "Amount to Add to Current Payment 200"},
          {19, "Loan is Repaid in 26.48 Years from its beginning"}}},
        {"accelerated, short term, new payment", 6, "2S10.5\r75000\r30\r120\r24\r20\r",
         {{17, "Desired Life of Loan (years) 20"}, {19, "Your Temporary Monthly Payment = $ 1514.96 "}}},
        {"accelerated, desired life too short", 6, "2S10.5\r75000\r30\r120\r120\r20\r",
         {{19, "*** DESIRED LIFE OF LOAN IS TOO SHORT ***"}}},
        // Searches that could only go on for ever end with a message.
        {"highest rate with no payment", 3, "50000\r\r30\r", {{18, "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"}}},
        {"temporary payment with no increased months", 6, "2S10.5\r75000\r30\r120\r0\r20\r",
         {{19, "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***"}}},
    };
    // A new App for each case keeps the screen, the key queue and the shell state of one case out
    // of the next. The trace adds the case name to a failure, since the expectations are shared by
    // the whole table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openSelection(app, c.selection);
        app.type(c.typed);
        app.run();  // ends waiting at the continue prompt
        for (const auto& [row, text] : c.rows) EXPECT_EQ(app.text(row, 29, 49), padded(text, 49)) << "row " << row;
        // Only the row listed last is checked for colour, 15 on 1. The cases that end in an empty
        // text use that entry to show that row 18 stayed blank, so there is no answer whose colour
        // could be read.
        const auto& last = c.rows.back();
        if (!last.text.empty()) {
            EXPECT_EQ(app.colour(last.row, 29), std::make_pair(15, 1));
        }
        EXPECT_EQ(app.row(25), "Press any key to continue.                                      [ESC] Main Menu ");
        EXPECT_EQ(app.colour(25, 1), std::make_pair(12, 0));
    }
}

// A probe sits in the same queue as the keys, so its place in the script decides which screen it
// sees. This one comes before the first entry and therefore sees the first prompt with nothing
// typed.
TEST(LoanAnswers, EntriesShowTheInputStatusLineAndTheAnswerReturnsToTheMenu) {
    App app;
    openSelection(app, 1);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(6, 29, 49), padded("Loan Interest Rate (%) ", 49));  // the panel is gone
        EXPECT_EQ(s.row(11, 29, 49), blanks(49));
        EXPECT_EQ(s.at(6, 29).fg, 14);
    });
    app.type("10.5\r50000\r30\r");
    // One key answers the continue prompt. The script is then empty, so the run stops at the
    // category menu and the checks below read that screen.
    app.key(keys::chr(' '));
    app.run();
    // The category screen stands: answers stay, the panel comes back over
    // them, the selection keeps its highlight.
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.text(6, 29, 46), " The payment you must make each month to repay");
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
}

// With method S the status line of the U and S choice must stay while the figures are entered,
// unlike the entries of selection 1, where the line changes to the one about typing input.
TEST(LoanAnswers, MethodSKeepsTheChoiceStatusLineDuringItsEntries) {
    App app;
    openSelection(app, 6);
    app.type("1S");
    // Queued between the S key and the rate, so it sees the screen at the first entry, after the
    // choice has been made.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "{Select} U S                                        [F1] HELP   [ESC] Main Menu ");
    });
    app.type("10.5\r75000\r30\r120\r24\r200\r");
    app.run();
    EXPECT_EQ(app.text(19, 29, 24), "Loan is Repaid in 26.48 ");
}

// Two different errors share one screen text. The cases that divide by zero expect code 11 and the
// two that leave the double range expect 6, so lastError is what tells them apart.
TEST(LoanAnswers, RateOfZeroAnEmptyEntryOrAnOverflowShowsTheDivisionByZeroScreen) {
    struct Case {
        const char* name;
        int selection;
        std::string typed;
        // Cases that give no fourth value get 11. Only the two overflow cases at the end of the
        // table override it.
        int error = 11;
    };
    // The rate of 5000 is chosen close to the limit. The monthly rate is 4.1667 and 36 years are
    // 432 months, so 5.1667^432 is about 1.28e308 and still fits a double. The multiplication by
    // 4.1667 then passes the largest double, about 1.80e308. A slightly shorter life would no
    // longer reach the overflow.
    const std::vector<Case> cases = {
        {"payment, rate 0", 1, "0\r50000\r30\r"},
        {"payment, rate empty", 1, "\r50000\r30\r"},
        {"largest loan, rate empty", 2, "500\r\r30\r"},
        {"years to repay, rate 0", 5, "50000\r600\r0\r"},
        {"points, rate 0", 4, "0\r120000\r30\r2.5\r"},
        {"short term, regular payment not covering the interest", 6, "1S30\r50000\r100\r0\r0\r0\r"},
        // (1 + i)^m * i beyond the double range, where (g - 1) / inf would be 0.
        {"highest rate, amount empty", 3, "\r100\r30\r", 6},
        {"largest loan, rate 5000", 2, "500\r5000\r36\r", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openSelection(app, c.selection);
        app.type(c.typed);
        // The expectations inside a probe count for nothing if the run ends before reaching it.
        // The flag turns a probe that was not reached into a failure.
        bool seen = false;
        // No key is queued behind this probe, yet the checks after the run expect the LOANS menu.
        // The error screen therefore has to give way without a scripted key.
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 12, 54), "One of your inputs has produced a DIVISION BY 0 error.");
            EXPECT_EQ(s.at(1, 1).bg, 4);
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().lastError, c.error);
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
        // After an error the highlight is back on selection 1, whichever selection the case used.
        // A normal return keeps the selection instead, as the schedule tests check on row 20.
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));  // selection 1 highlighted
        EXPECT_EQ(app.text(6, 29, 46), " The payment you must make each month to repay");
    }
}

// The third script aims at a count kept in a 32-bit float, where adding 1 has no effect from
// 16777216 on, so the 17000000 months typed can't be reached. Its desired life of 2000000 years is
// 24000000 months, longer than the increased payments, so the message about a life too short does
// not come first.
TEST(LoanAnswers, EscEndsAnEndlessSearchAtOnce) {
    // The rate search with payment 0, the payment search with no months, and
    // with more months than a 32-bit count reaches (Esc acts inside them).
    for (const char* typed : {"50000\r\r30\r", "2S10.5\r75000\r30\r120\r0\r20\r",
                              "2S0.0000001\r75000\r30\r0\r17000000\r2000000\r"}) {
        SCOPED_TRACE(typed);
        App app;
        // The scripts carry no selection of their own. The one starting with 5 is the amount 50000
        // for the rate search, and the others start with choice 2 of the accelerated loan.
        openSelection(app, typed[0] == '5' ? 3 : 6);
        app.type(typed);
        app.key(keys::Esc);
        // Esc has to arrive while the search is computing, when the program polls for a key and
        // does not wait for one. Without this setting the queued Esc would not be offered to those
        // polls.
        app.keys.pollsTakeKeys(true);
        app.run();
        EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");  // the main menu
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
        // The same inputs end with a message on the screen when no Esc is pressed. Here the main
        // menu must be reached with no error recorded, which rules out a detour through an error
        // screen.
        EXPECT_EQ(app.shell.state().lastError, 0);  // not by way of an error screen
    }
}

// Esc is pressed at the second entry and the digits typed after it do not cancel it. The Enter
// behind 50000 carries it out, so the third question needs no answer in the script.
TEST(LoanAnswers, EscDuringAnEntryActsAfterEnter) {
    App app;
    openSelection(app, 1);
    app.type("10.5\r");
    app.key(keys::Esc);
    app.type("50000\r");
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
}


// ---------------------------------------------------------------- schedule

const std::string kHeading = blanks(10) + "LOAN SCHEDULE               $PENNYWIT              03-14-1993";

// Selection 8 up to the report: destination, kind, the loan, first month
// and year, all years, no own title.
void scheduleDialog(App& app, char destination, char kind, const std::string& month = "1") {
    // This only queues keys, and nothing happens until run(). A probe added after the call sees
    // the first screen behind the dialog. The two empty entries at the end accept all years and
    // decline an own title, and the month is the one entry that callers vary.
    openSelection(app, 8);
    app.key(keys::chr(destination)).key(keys::chr(kind));
    app.type("10.5\r50000\r30\r" + month + "\r1992\r\r\r");
}

// The first page holds 11 heading rows and 11 years, 1992 on row 12 to 2002 on row 22. The second
// has no heading, so 2003 stands on row 1 and the remaining 19 years end on row 19. A loan of 30
// years from January 1992 has its last payment in December 2021.
TEST(LoanSchedule, AnnualSummaryOnTheScreenPausesAfterElevenLinesAndAtTheEnd) {
    App app;
    scheduleDialog(app, 's', '1');
    int pages = 0;
    app.probe([&](const Screen& s) {
        ++pages;
        EXPECT_EQ(s.row(1), padded(kHeading, 80));
        EXPECT_EQ(s.row(2), blanks(80));
        EXPECT_EQ(s.row(3, 1, 41), blanks(10) + "Loan Interest Rate (%)  = 10.5 ");
        EXPECT_EQ(s.row(4, 1, 37), blanks(10) + "Life of Loan (years)  = 30 ");
        EXPECT_EQ(s.row(5, 1, 37), blanks(10) + "Amount Borrowed  = $ 50000 ");
        EXPECT_EQ(s.row(6, 1, 48), blanks(10) + "Monthly Payment for P & I  = $ 457.37 ");
        EXPECT_EQ(s.row(7), blanks(80));
        EXPECT_EQ(s.row(8, 1, 73), blanks(10) + std::string(63, '-'));
        EXPECT_EQ(s.row(9, 1, 64), blanks(10) + "            INTEREST         PRINCIPAL         BALANCE");
        EXPECT_EQ(s.row(10, 1, 62), blanks(10) + "YEAR          PAID             PAID              DUE");
        EXPECT_EQ(s.row(11, 1, 64), blanks(10) + "----        --------         ---------         -------");
        // Interest and principal add up to twelve payments: 5238.19 + 250.25 = 5488.44 = 12 *
        // 457.37. The balance can't be derived from the printed principal in the same way, since
        // 50000 - 250.25 would be 49749.75 and the report shows 49749.68.
        EXPECT_EQ(s.row(12), padded(blanks(10) + "1992         5238.19            250.25         49749.68", 80));
        EXPECT_EQ(s.row(13), padded(blanks(10) + "1993         5210.61            277.83         49471.78", 80));
        EXPECT_EQ(s.row(22, 11, 4), "2002");
        EXPECT_EQ(s.row(23), blanks(80));
        EXPECT_EQ(s.row(25), kPagePause);
        EXPECT_EQ(s.at(12, 11).fg, 0);
        EXPECT_EQ(s.at(12, 11).bg, 3);
    });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        ++pages;
        EXPECT_EQ(s.row(1, 11, 4), "2003");
        EXPECT_EQ(s.row(18, 11, 4), "2020");
        EXPECT_EQ(s.row(19), padded(blanks(10) + "2021          298.58           5177.37             0.00", 80));
        EXPECT_EQ(s.row(20), blanks(80));  // no line for 2022
        EXPECT_EQ(s.row(25, 1, 24), "Press any key for more o");
    });
    // The end of the report waits for a key as well. Without this one the run would stop on the
    // last page and the menu checks below would fail.
    app.key(keys::chr(' '));
    app.run();
    // Proves that both probes ran, since their expectations are silent when a probe is not
    // reached.
    EXPECT_EQ(pages, 2);
    // The screen was cleared, so the whole category menu is drawn again.
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.colour(20, 3), std::make_pair(1, 7));  // still on the schedule
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
    EXPECT_EQ(app.printed(), "");
}

// The last page must be followed by one pause and no blank page, also when the last line fills a
// page exactly. The risky case is 10 years from February 1992: 120 payments end in January 2002,
// which makes 11 calendar years and fills the first page to its last row.
TEST(LoanSchedule, AnnualSummaryOnTheScreenEndsWithOnePause) {
    struct Case {
        const char* life;
        const char* month;
        int lines;  // annual lines, first page 11, later pages 22
        const char* lastYear;
        int pauses;
    };
    // The number of lines follows from the calendar and not from the life alone. 15.5 years are
    // 186 payments: from February 1992 they end in July 2007 and touch 16 years, while from
    // December 1992 they end in May 2008 and touch 17.
    const std::vector<Case> cases = {
        {"15.5", "2", 16, "2007", 2},   // last payment in July
        {"15.5", "7", 16, "2007", 2},   // last payment in December
        {"15.5", "12", 17, "2008", 2},  // last payment in May
        // The last line fills the first page, whose pause is the last one.
        {"10", "2", 11, "2002", 1},     // last payment in January
        {"11", "1", 11, "2002", 1},     // last payment in December
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.life) + " years from month " + c.month);
        App app;
        openSelection(app, 8);
        app.keys_({keys::chr('S'), keys::chr('1')});
        app.type(std::string("10.5\r50000\r") + c.life + "\r" + c.month + "\r1992\r\r\r");
        PagePauses pauses;
        pauses.watch(app, 4);
        app.run();
        const auto& pages = pauses.pages;
        EXPECT_EQ(static_cast<int>(pages.size()), c.pauses);
        // The count above is an EXPECT and lets the test go on after a failure, so an empty list
        // has to be caught here before back() is called on it. The check on the last page further
        // down has the same purpose.
        if (pages.empty()) continue;
        int lines = 0;
        for (const auto& page : pages) {
            EXPECT_FALSE(page.empty()) << "a blank page";
            // Counts the annual lines by the century in columns 11 and 12, so headings and rules
            // are left out. substr throws for a line shorter than 10 characters, so each recorded
            // line must be at least that long.
            for (const auto& l : page) lines += l.substr(10, 2) == "19" || l.substr(10, 2) == "20";
        }
        EXPECT_EQ(lines, c.lines);
        if (pages.back().empty()) continue;
        const std::string& last = pages.back().back();
        EXPECT_EQ(last.substr(10, 4), c.lastYear);
        // The balance column ends at column 65, so these five characters are its end. The leading
        // blank makes sure that the balance is 0.00 and not a larger figure ending in the same
        // digits.
        EXPECT_EQ(last.substr(60, 5), " 0.00");
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");  // the report has ended
    }
}

// A year takes 22 rows: the headings on rows 1 to 6, the twelve months on rows 7 to 18, three
// totals and a blank row. The headings are drawn again on the next page, unlike those of the
// annual summary.
TEST(LoanSchedule, MonthlyScheduleOnTheScreenShowsOneCalendarYearPerPage) {
    App app;
    scheduleDialog(app, 'S', '2');
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(1), padded(kHeading, 80));
        EXPECT_EQ(s.row(2), blanks(80));
        EXPECT_EQ(s.row(3), padded(blanks(15) + "MONTH  INTEREST PAID  PRINCIPAL PAID  BALANCE DUE", 80));
        EXPECT_EQ(s.row(4), padded(blanks(15) + "=====  =============  ==============  ===========", 80));
        EXPECT_EQ(s.row(5), padded(blanks(25) + "FOR THE CALENDAR YEAR 1992 ", 80));
        EXPECT_EQ(s.row(6), blanks(80));
        EXPECT_EQ(s.row(7), padded(blanks(15) + " 1         437.50           19.87        49980.12", 80));
        EXPECT_EQ(s.row(18, 16, 2), "12");
        EXPECT_EQ(s.row(19), padded(blanks(15) + "Interest Paid During 1992  = 5238.19 ", 80));
        EXPECT_EQ(s.row(20), padded(blanks(15) + "Principal Paid During 1992  = 250.25 ", 80));
        EXPECT_EQ(s.row(21), padded(blanks(15) + "Principal Outstanding at Year End = 49749.68 ", 80));
        EXPECT_EQ(s.row(22), blanks(80));
        EXPECT_EQ(s.row(25, 1, 48), "Press any key for more or press <ESC> to exit...");
    });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(1), padded(kHeading, 80));
        EXPECT_EQ(s.row(5), padded(blanks(25) + "FOR THE CALENDAR YEAR 1993 ", 80));
        // The year's sums as they are, not cents-rounded.
        EXPECT_EQ(s.row(19), padded(blanks(15) + "Interest Paid During 1993  = 5210.609 ", 80));
    });
    // At a page pause Esc works without Enter. The script ends here, so the main menu can only be
    // reached if no further key is asked for.
    app.key(keys::Esc);  // leaves the report at once
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
}

// With the first payment in July 1992, the 360 payments end in June 2022 and touch 31 calendar
// years. The script holds no key after the dialog, so the printed report must run to its end
// without pausing.
TEST(LoanSchedule, AnnualSummaryOnThePrinter) {
    App app;
    scheduleDialog(app, 'p', '1', "7");  // first payment July 1992
    app.run();
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
    const auto lines = printedLines(app.printed());
    // 11 heading lines, 31 years and the form feed make 43 lines. The years are therefore at
    // indexes 11 to 41 and the form feed at 42. ASSERT stops the test here, because the fixed
    // indexes below would run past a shorter report.
    ASSERT_EQ(lines.size(), 11u + 31 + 1);
    EXPECT_EQ(lines[0], kHeading);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[5], blanks(10) + "Monthly Payment for P & I  = $ 457.37 ");
    EXPECT_EQ(lines[10], blanks(10) + "----        --------         ---------         -------");
    EXPECT_EQ(lines[11].substr(0, 14), blanks(10) + "1992");
    // The last six payments fall in 2022.
    EXPECT_EQ(lines[41].substr(0, 14), blanks(10) + "2022");
    EXPECT_EQ(lines[41].substr(lines[41].size() - 5), " 0.00");
    EXPECT_EQ(lines[42], "\f");
}

TEST(LoanSchedule, MonthlyScheduleOnThePrinterEjectsEveryThirdYearNeverTwiceInARow) {
    App app;
    scheduleDialog(app, 'P', '2');
    app.run();
    const auto lines = printedLines(app.printed());
    // The list starts with one open page, and each form feed opens another. A form feed at the
    // very end thus leaves an empty page behind, which is why 30 years at three to a page give 11
    // entries and not 10.
    std::vector<std::vector<std::string>> pages(1);
    for (const auto& l : lines) {
        if (l == "\f") pages.emplace_back();
        else pages.back().push_back(l);
    }
    // 30 years, three to a page, and one eject at the end: no empty page.
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_TRUE(pages.back().empty());
    EXPECT_EQ(lines.back(), "\f");
    const std::vector<std::string> top = {
        kHeading, "", blanks(15) + "MONTH  INTEREST PAID  PRINCIPAL PAID  BALANCE DUE",
        blanks(15) + "=====  =============  ==============  ==========="};
    for (size_t p = 0; p < 10; ++p) {
        SCOPED_TRACE(p);
        const auto& page = pages[p];
        // Each year takes 18 lines: its title and an empty line, twelve months, three totals and
        // an empty line. With the 4 heading lines a page has 58. The first year has its title at
        // index 4, its months from 6 to 17 and its totals from 18 to 20.
        ASSERT_EQ(page.size(), 4u + 3 * (2 + 12 + 4));
        EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 4), top);
        const std::string year = std::to_string(1992 + 3 * p);
        EXPECT_EQ(page[4], blanks(25) + "FOR THE CALENDAR YEAR " + year + " ");
        EXPECT_EQ(page[5], "");
        EXPECT_EQ(page[6].substr(0, 17), blanks(15) + " 1");
        // rfind with position 0 tests whether the line starts with this text. The amount behind it
        // differs from page to page and is left open.
        EXPECT_EQ(page[18].rfind(blanks(15) + "Interest Paid During " + year + "  = ", 0), 0u);
        EXPECT_EQ(page[21], "");  // an empty line after each year's totals
    }
    // The printer's month line has one blank less than the screen's.
    EXPECT_EQ(pages[0][6], blanks(15) + " 1        437.50           19.87        49980.12");
    EXPECT_EQ(pages[0][19], blanks(15) + "Principal Paid During 1992  = 250.25 ");
    // Index 56 is the third year of the last page: 4 + 2 * 18 + 16. The balance at the end of the
    // loan is printed as a plain 0, not as the 0.00 of the annual summary.
    EXPECT_EQ(pages[9][56], blanks(15) + "Principal Outstanding at Year End = 0 ");
}

// Runs the same years through both kinds of report, so that the totals of one can be checked
// against the other without writing the amounts here.
TEST(LoanSchedule, RangeOfYearsOnTheMonthlySchedule) {
    App app;
    openSelection(app, 8);
    app.keys_({keys::chr('P'), keys::chr('2')});
    app.type("10.5\r50000\r30\r1\r1992\rn\r1995\r1997\r\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // Three years fit one page, so there is one heading and one form feed. Counted from the end,
    // the form feed comes last, before it the empty line and the totals, which puts the interest
    // of 1997 at size() - 5.
    ASSERT_EQ(lines.size(), 4u + 3 * 18 + 1);
    EXPECT_EQ(lines[4], blanks(25) + "FOR THE CALENDAR YEAR 1995 ");
    EXPECT_EQ(lines[lines.size() - 5].substr(15, 25), "Interest Paid During 1997");
    EXPECT_EQ(lines.back(), "\f");
    // The totals of 1995 are those of the annual summary's line for 1995.
    App annual;
    openSelection(annual, 8);
    annual.keys_({keys::chr('P'), keys::chr('1')});
    annual.type("10.5\r50000\r30\r1\r1992\rN\r1995\r1995\r\r");
    annual.run();
    const auto summary = printedLines(annual.printed());
    ASSERT_EQ(summary.size(), 11u + 1 + 1);
    const std::string& line1995 = summary[11];
    EXPECT_EQ(line1995.substr(10, 4), "1995");
    // Cuts a column out of the annual line and drops its leading blanks. The interest column
    // starts at offset 14 and is 16 wide, the principal column at 30 and is 18 wide. A cut that is
    // all blank would make the second substr throw.
    auto figure = [](const std::string& s, size_t from, size_t len) {
        const std::string f = s.substr(from, len);
        return f.substr(f.find_first_not_of(' '));
    };
    // The text can be compared because the sums of 1995 read the same in both reports. That does
    // not hold for every year: 1993 is 5210.61 in the summary and 5210.609 in the monthly
    // schedule.
    EXPECT_EQ(lines[4 + 14], blanks(15) + "Interest Paid During 1995  = " + figure(line1995, 14, 16) + " ");
    EXPECT_EQ(lines[4 + 15], blanks(15) + "Principal Paid During 1995  = " + figure(line1995, 30, 18) + " ");
}

// The dialog accepts 2000 to 1995 because both years lie within the loan. The two kinds then
// differ: the summary ends with a form feed, while the monthly schedule prints the title of the
// start year and stops without one.
TEST(LoanSchedule, RangeWithTheStartAfterTheEndPrintsTheHeadingOnly) {
    struct Case {
        char kind;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {'1', {}},  // filled below: the heading block and the eject
        {'2',
         {kHeading, "", blanks(15) + "MONTH  INTEREST PAID  PRINCIPAL PAID  BALANCE DUE",
          blanks(15) + "=====  =============  ==============  ===========",
          blanks(25) + "FOR THE CALENDAR YEAR 2000 ", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        App app;
        openSelection(app, 8);
        app.keys_({keys::chr('P'), keys::chr(c.kind)});
        app.type("10.5\r50000\r30\r1\r1992\rN\r2000\r1995\r\r");
        app.run();
        const auto lines = printedLines(app.printed());
        // Only the monthly case compares the lines from the table. The annual case leaves them
        // empty and checks the number of lines, the last heading line and the form feed.
        if (c.kind == '2') {
            EXPECT_EQ(lines, c.lines);  // no year ended on this page: no eject
        } else {
            ASSERT_EQ(lines.size(), 12u);
            EXPECT_EQ(lines[10], blanks(10) + "----        --------         ---------         -------");
            EXPECT_EQ(lines[11], "\f");
        }
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    }
}

// Probes and answers alternate, so each probe sees the screen left by the answer before it. Keep a
// probe directly behind the entry it checks, since moving either one makes it look at another
// question.
TEST(LoanSchedule, DialogChecksMonthYearAndRange) {
    App app;
    openSelection(app, 8);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(7, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(8, 46, 12), " P  PRINTER ");
    });
    // The x is no choice here and must be ignored. The lower case p then selects the printer,
    // which the mark on row 8 shows.
    app.keys_({keys::chr('x'), keys::chr('p')});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 46, 3), " \x10 ");
        EXPECT_EQ(s.row(10, 29, 29), " 1  Annual Summary           ");
        EXPECT_EQ(s.row(11, 29, 29), " 2  Detailed Monthly Schedule");
        EXPECT_EQ(s.row(25), "{Select} 1 2                                        [F1] HELP   [ESC] Main Menu ");
    });
    // Neither 3 nor Enter may choose a report, so the dialog has to stay on this question until
    // the 1 arrives.
    app.keys_({keys::chr('3'), keys::Enter, keys::chr('1')});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 29, 3), " \x10 ");
        EXPECT_EQ(s.row(13, 29, 23), "Loan Interest Rate (%) ");
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("10.5\r50000\r30\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(5), padded(blanks(9) + "Initial Month of Loan (1-12) ? ", 80));
        EXPECT_EQ(s.row(13), blanks(80));  // the screen was cleared
        EXPECT_EQ(s.at(13, 1).bg, 1);
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    // Covers both sides of the range 1 to 12, a text that is no number, and a fraction. After each
    // of them the same question stands empty again with the message beside the next row.
    for (const char* month : {"13\r", "0\r", "x1\r", "6.5\r"}) {
        app.type(month);
        app.probe([](const Screen& s) {
            EXPECT_EQ(s.row(6, 27, 54), padded("USE NUMERIC VALUE FOR MONTH (1-12)", 54));
            EXPECT_EQ(s.row(5, 1, 45), padded(blanks(9) + "Initial Month of Loan (1-12) ? ", 45));
        });
    }
    app.type("1\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6), padded(blanks(9) + "Initial Year Of Loan ? ", 80));  // the message is gone
    });
    // The bound itself is refused, so 1776 is the first year accepted. The test of the never paid
    // loan starts in that year.
    app.type("1775\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7, 27, 36), "YEAR MUST BE GREATER THAN 1775      ");
        EXPECT_EQ(s.row(6), padded(blanks(9) + "Initial Year Of Loan ? ", 80));
    });
    app.type("1992\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7), padded(blanks(9) + "Print all 30 years? ", 80));
    });
    // The payments end in 2021, yet 2022 is accepted as the end further down, so 2023 is the first
    // year refused. After the error the question about the start year is asked again, which is why
    // each retry types both years.
    app.type("no\r2000\r2023\r");  // one year past the end of the loan
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(9, 10, 45), padded(" INPUT ERROR!", 45));
        EXPECT_EQ(s.row(8), padded(blanks(9) + "Start the Schedule with which year ", 80));
    });
    app.type("1991\r2000\r");  // a start before the first year
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 45), padded(" INPUT ERROR!", 45)); });
    app.type("1992\r2022\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11), padded(blanks(9) + "Do you wish to place your own title on the schedule? ", 80));
    });
    app.type("\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // The range 1992 to 2022 was accepted, but the loan ends in December 2021, so 30 lines are
    // printed and not 31.
    ASSERT_EQ(lines.size(), 11u + 30 + 1);
    EXPECT_EQ(lines[11].substr(10, 4), "1992");
    EXPECT_EQ(lines[40].substr(10, 4), "2021");
}

TEST(LoanSchedule, OwnTitleHeadsTheReport) {
    App app;
    openSelection(app, 8);
    app.keys_({keys::chr('P'), keys::chr('1')});
    app.type("10.5\r50000\r30\r1\r1992\r\ryes\rMY HOUSE LOAN\r");
    app.run();
    const auto lines = printedLines(app.printed());
    ASSERT_FALSE(lines.empty());
    // The own title replaces the whole first line, so neither the program name nor the date
    // appears in it.
    EXPECT_EQ(lines[0], blanks(34) + "MY HOUSE LOAN");  // (80 - 13) / 2 = 33.5, to the even 34
}

// The same report as a fresh run prints it.
std::string cleanReport(char kind) {
    // Uses an App of its own, so the expected text comes from a printer that did not fail. The
    // callers compare it with the complete output, which catches lines that are missing, repeated
    // or left over from the first attempt.
    App app;
    scheduleDialog(app, 'P', kind);
    app.run();
    return app.printed();
}

TEST(LoanSchedule, PrinterFailureShowsItsScreenAndAKeyPrintsTheWholeReportAgain) {
    const std::string expected = cleanReport('1');
    App app;
    // The printer has to be off before the shell runs, so that the first attempt at the report
    // fails.
    PrinterOff off(app);
    scheduleDialog(app, 'P', '1');
    off.retry(app, [](const Screen& s) {
        EXPECT_EQ(s.row(12, 1, 69), "         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!");
        EXPECT_EQ(s.at(12, 10).bg, 4);
    });
    app.run();  // no question is asked again: the script has no more answers
    EXPECT_TRUE(off.seen);
    // The error number stays set after the successful second attempt, while resumeFlag has to be
    // back at 0.
    EXPECT_EQ(app.shell.state().lastError, 25);
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(off.printed(), expected);
}

TEST(LoanSchedule, PrinterFailureMidReportStartsAgainFromTheFirstPayment) {
    const std::string expected = cleanReport('2');
    // The paper runs out after 5000 bytes, so the report must be longer than that. A shorter one
    // would be printed without a failure and the test would prove nothing.
    ASSERT_GT(expected.size(), 5000u);
    // The printer runs out of room part of the way through.
    auto start = [](App& app) { scheduleDialog(app, 'P', '2'); };
    // The statement runs in a child process whose exit code carries the result, 0 for success.
    // Whatever it changes in its process to stop the printer can't affect the tests that follow.
    EXPECT_EXIT(std::exit(reprintAfterPaperOut(5000, expected, start, "LOANS")), ::testing::ExitedWithCode(0),
                "");
}

TEST(LoanSchedule, EscThenEnterOnThePrinterErrorScreenGoesToTheMainMenu) {
    App app;
    // The folder "missing" is not created, so the file in it can't be opened, and the report meets
    // the printer error at its start.
    app.printer.setTarget((app.dir / "missing" / "PRINTER.TXT").string());
    scheduleDialog(app, 'P', '2');
    // The probe is queued behind Esc and must still see the error screen, so Esc alone does not
    // leave it. The Enter that follows does.
    app.key(keys::Esc);
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(12, 33, 13), "PRINTER ERROR"); });
    app.key(keys::Enter);
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
}

TEST(LoanSchedule, ALoanThatCannotBePaidOffEndsAfterAWholeYearLeftItsBalance) {
    // A payment of less than a cent leaves the balance where it is: the
    // first whole year is printed, then the message ends the report.
    App app;
    openSelection(app, 8);
    app.keys_({keys::chr('P'), keys::chr('1')});
    app.type("10.5\r.01\r30\r1\r1992\r\r\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // All 30 years were asked for, but only two lines may follow the 11 heading lines: the year
    // 1992 and the message. The form feed is the last line, so the page is ejected in this case
    // too.
    ASSERT_EQ(lines.size(), 11u + 2 + 1);
    EXPECT_EQ(lines[11].substr(10, 4), "1992");
    EXPECT_EQ(lines[12], blanks(10) + "*** THIS LOAN WILL NEVER BE PAID OFF ***");
    EXPECT_EQ(lines[13], "\f");
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
}

TEST(LoanSchedule, YearTotalsOfTheMonthlyScheduleArePrintedAsTheyAre) {
    App app;
    scheduleDialog(app, 'P', '2');
    app.run();
    const std::string printed = app.printed();
    // The search covers the blanks in front, the blank behind the amount and the line end, so an
    // amount with more or fewer digits is not found.
    for (const std::string line : {"Interest Paid During 1993  = 5210.609 ", "Principal Paid During 2000  = 577.6699 "})
        EXPECT_NE(printed.find(blanks(15) + line + "\r\n"), std::string::npos) << line;
}

// The balance stands still from the start in 1776, but the report must go on to the year asked
// for. Only after the line for 1790 may the summary print its message. The balance there is still
// the 0.50 borrowed.
TEST(LoanSchedule, ARangeOfANeverPaidLoanStillPrintsItsYears) {
    const struct {
        char kind;
        std::string range;
        std::vector<std::string> tail;  // the last lines before the form feed
    } cases[] = {
        {'1', "N\r1790\r1790\r",
         {blanks(10) + "1790            0.12             -0.12             0.50",
          blanks(10) + "*** THIS LOAN WILL NEVER BE PAID OFF ***"}},
        // The monthly schedule ends with the range, as every range does.
        {'2', "N\r1790\r1790\r", {blanks(15) + "Principal Outstanding at Year End = .5 ", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        App app;
        openSelection(app, 8);
        app.keys_({keys::chr('P'), keys::chr(c.kind)});
        app.type("1\r.5\r15\r3\r1776\r" + c.range + "\r");
        app.run();
        const auto lines = printedLines(app.printed());
        // Guards the index below, which is unsigned and would wrap around if there were fewer
        // lines than the expected tail and the form feed.
        ASSERT_GE(lines.size(), c.tail.size() + 1);
        EXPECT_EQ(lines.back(), "\f");
        // Lines the tail up with the end of the report, just before the form feed. With 14 lines
        // and a tail of two, k = 0 reads index 11 and k = 1 reads index 12.
        for (size_t k = 0; k < c.tail.size(); ++k)
            EXPECT_EQ(lines[lines.size() - 1 - c.tail.size() + k], c.tail[k]);
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    }
}

}  // namespace
}  // namespace pw::test
