// The periodic-plan category driven through its real screens: the four
// answers below the two frequency menus, the rate search's ends, and the
// schedule on screen and printer with its restart.

#include <cstdlib>
#include <filesystem>

#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"

namespace pw::test {
namespace {

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string indent(const std::string& s) { return blanks(15) + s; }
// Pads on the left, so the text ends at the width: right("1", 6) is five blanks and the 1. The
// text may not be longer than the width, or blanks() gets a negative count.
std::string right(const std::string& s, int width) { return blanks(width - static_cast<int>(s.size())) + s; }

const std::string kDivisionByZero = "One of your inputs has produced a DIVISION BY 0 error.";
// Compared with the whole of row 25, so the run of blanks inside it and the one at its end count.
const std::string kContinue = "Press any key to continue.                                      [ESC] Main Menu ";
const std::string kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";

// From the main menu: periodic investments, the selection, then the
// deposit code 1-6 and the compounding code 1-5 in their menus.
void openPeriodic(App& app, int selection, int deposit, int compounding) {
    // Both menus open on their first choice, so code k takes k - 1 Down keys and an Enter: deposit
    // 4, MONTHLY, is three Downs. The deposit codes run ANNUALLY, SEMIANNUALLY, QUARTERLY,
    // MONTHLY, BIWEEKLY, WEEKLY; the compounding codes have the same first four and then DAILY.
    // The keys are queued here and take effect in run().
    app.open('P', selection);
    for (int k = 1; k < deposit; ++k) app.key(keys::Down);
    app.key(keys::Enter);
    for (int k = 1; k < compounding; ++k) app.key(keys::Down);
    app.key(keys::Enter);
}

// A row of the screen from a column: from column 29 the 49 columns of the
// right-hand box, from column 1 the whole row.
struct Cells {
    // Counted from 1. The text may leave off trailing blanks, since the comparison pads it to the
    // width that goes with its column.
    int row, col;
    std::string text;
};

// Every worked example of the category and of its help pages P1-P5, each
// typed through the real screens up to its answer or its first page.
TEST(PeriodicAnswers, WorkedExamples) {
    struct Case {
        const char* name;
        int selection, deposit, compounding;
        std::string depositName, compoundingName;
        std::string typed;  // entries ("\r" ends one) and choice keys
        std::vector<Cells> cells;
        // Cases that end on an answer keep this default; the schedule stops at a page pause
        // instead and names that text itself.
        std::string row25 = kContinue;
    };
    // The plain monthly case can be checked by hand: twelve deposits of 100 at 1 % a month, each
    // made at the start of its month, come to 100 * 1.01 * (1.01^12 - 1) / 0.01 = 1280.93.
    // Deposits made at the end of the month would give 1268.25.
    const std::vector<Case> cases = {
        {"value, monthly deposits, daily (P1)", 1, 4, 5, "MONTHLY", "DAILY", "200\r7\r9.5\r",
         {{12, 29, "Amount Invested each Period 200"},
          {13, 29, "Life of Plan (years) 7"},
          {14, 29, "Interest Rate (%) 9.5"},
          {18, 29, "Value of Plan at Maturity  = $ 23954.2 "}}},
        {"deposit, weekly, quarterly (P2)", 2, 6, 3, "WEEKLY", "QUARTERLY", "20000\r8\r7.75\r",
         {{12, 29, "Value of Plan at Maturity 20000"},
          {13, 29, "Life of Plan (years) 8"},
          {14, 29, "Interest Rate (%) 7.75"},
          {18, 29, "Required Periodic Investment = $ 34.79 "}}},
        {"years, semiannually, monthly (P3)", 3, 2, 4, "SEMIANNUALLY", "MONTHLY", "35000\r1000\r8.5\r",
         {{12, 29, "Value of Plan at Maturity 35000"},
          {13, 29, "Amount Invested each Period 1000"},
          {14, 29, "Interest Rate (%) 8.5"},
          {18, 29, "Years Required to Reach Goal =  10.59 "}}},
        {"interest, quarterly, semiannually (P4)", 4, 3, 2, "QUARTERLY", "SEMIANNUALLY", "75000\r1000\r12\r",
         {{12, 29, "Value of Plan at Maturity 75000"},
          {13, 29, "Amount Invested each Period 1000"},
          {14, 29, "Life of Plan (years) 12"},
          {18, 29, "Interest Required to Reach Goal(%) =  6.95 "}}},
        {"schedule, annually, monthly, on the screen (P5)", 5, 1, 4, "", "", "s2000\r20\r7.81\r\r\r",
         {{3, 1, "               Value of Plan at Maturity  = $ 99988.69 "},
          {12, 1, "                    1               2161.91                161.91"},
          {13, 1, "                    2               4498.85                336.94"},
          {14, 1, "                    3               7024.98                526.13"}},
         kPagePause},
        {"value, the schedule's plan", 1, 1, 4, "ANNUALLY", "MONTHLY", "2000\r20\r7.81\r",
         {{18, 29, "Value of Plan at Maturity  = $ 99988.69 "}}},
        {"value, deposits as often as the compounding", 1, 4, 4, "MONTHLY", "MONTHLY", "100\r1\r12\r",
         {{18, 29, "Value of Plan at Maturity  = $ 1280.93 "}}},
        {"a goal of 0 is a deposit of 0", 2, 5, 1, "BIWEEKLY", "ANNUALLY", "0\r8\r7.75\r",
         {{18, 29, "Required Periodic Investment = $ 0 "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openPeriodic(app, c.selection, c.deposit, c.compounding);
        app.type(c.typed);
        app.run();  // waits at the continue prompt or the first page pause
        for (const auto& [row, col, text] : c.cells) {
            // Column 29 takes the box, columns 29 to 77; any other column runs to the right edge,
            // so column 1 gives 81 - 1 = 80.
            const int width = col == 29 ? 49 : 81 - col;
            // Padding to the full width makes characters left over from an earlier, longer text
            // fail the comparison.
            EXPECT_EQ(app.text(row, col, width), padded(text, static_cast<size_t>(width))) << "row " << row;
        }
        EXPECT_EQ(app.row(25), c.row25);
        // The schedule's page has taken the place of the menus and the answer box, so the checks
        // below do not apply to it.
        if (c.selection == 5) continue;
        // The deposit menu's heading and choice stand, the compounding
        // choices have made way for the name of the one chosen.
        EXPECT_EQ(app.text(6, 30, 48), " How Frequently are New Investments to be made? ");
        EXPECT_EQ(app.text(7, 29, 49), padded("   " + c.depositName, 49));
        EXPECT_EQ(app.text(8, 29, 49), blanks(49));
        EXPECT_EQ(app.text(9, 29, 49), padded(blanks(8) + " How is the Interest Compounded? ", 49));
        EXPECT_EQ(app.text(10, 29, 49), padded(blanks(10) + c.compoundingName, 49));
        EXPECT_EQ(app.text(11, 29, 49), blanks(49));
        // The answer stands in 15 on blue and the entries in 14 on blue, so the two colours must
        // not be swapped.
        EXPECT_EQ(app.colour(18, 29), std::make_pair(15, 1));
        EXPECT_EQ(app.colour(12, 29), std::make_pair(14, 1));
    }
}

TEST(PeriodicAnswers, TheRateSearchShowsItsIndicatorAndTheAnswerReturnsToTheMenu) {
    App app;
    openPeriodic(app, 4, 3, 2);
    // Probes take their place in the queue among the keys. This one sees the screen after both
    // menus are answered and before the first entry is typed; the next one sees the answer before
    // the blank dismisses it.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(10, 29, 49), padded(blanks(10) + "SEMIANNUALLY", 49));
    });
    app.type("75000\r1000\r12\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(18, 29, 49), padded("Interest Required to Reach Goal(%) =  6.95 ", 49));
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    // The menu comes back with the choice just used still highlighted. Its rows are two apart:
    // selection 4 is on row 12, the schedule, selection 5, on row 14.
    EXPECT_EQ(app.colour(12, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.text(6, 29, 44), " The interest rate required on your periodic");
    EXPECT_EQ(app.row(25), "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    EXPECT_GT(app.keys.presents(), 0);
}

TEST(PeriodicAnswers, ARateSearchWithNoAnswerEndsWithAMessage) {
    // No deposit: the plan is worth nothing at any rate. Four deposits a
    // half year: worth 1.5 deposits at the least above -100 %, and below
    // it a part period has no value.
    for (const auto& [typed, deposit] : {std::pair{"75000\r0\r12\r", 3}, std::pair{"0\r1000\r12.1\r", 3},
                                          std::pair{"75000\r\r12\r", 1}}) {
        SCOPED_TRACE(typed);
        App app;
        openPeriodic(app, 4, deposit, 2);
        app.type(typed);
        app.run();
        EXPECT_EQ(app.text(18, 29, 49), padded(kNoRate, 49));
        EXPECT_EQ(app.colour(18, 29), std::make_pair(15, 1));
        EXPECT_EQ(app.row(25), kContinue);
        // A search that finds no rate ends in the answer box with a message of its own. It must
        // not go through the error screen, which would leave a code here.
        EXPECT_EQ(app.shell.state().lastError, 0);
    }
}

TEST(PeriodicAnswers, ARateSearchPastMinus100PercentReachesItsGoal) {
    // A million deposited once to end with 10: the walk passes -100 % on
    // its way and comes back to the goal.
    App app;
    openPeriodic(app, 4, 1, 1);
    app.type("10\r1000000\r1\r");
    app.run();
    // One deposit for one year needs 10 / 1000000 - 1 = -0.99999, or -99.999 %, which rounds to
    // -100 at two decimals.
    EXPECT_EQ(app.text(18, 29, 49), padded("Interest Required to Reach Goal(%) = -100 ", 49));
    EXPECT_EQ(app.row(25), kContinue);
}

TEST(PeriodicAnswers, EscEndsTheRateSearchAtOnce) {
    App app;
    openPeriodic(app, 4, 3, 2);
    app.type("75000\r0\r12\r");
    app.key(keys::Esc);
    // Has to be set before run(), so that a poll made while the search is going can take the
    // queued Esc.
    app.keys.pollsTakeKeys(true);
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(app.shell.state().lastError, 0);
}

TEST(PeriodicAnswers, InputsWithNoAnswerShowTheDivisionByZeroScreen) {
    struct Case {
        const char* name;
        int selection, deposit, compounding;
        std::string typed;
        // The code expected in lastError: 11 where a rate or deposit of zero or an empty rate ends
        // up as a divisor, 6 where a power grows out of range. Both lead to the same message, so
        // the screen alone cannot tell them apart.
        int error;
    };
    // In the overflow cases 90000 % is a yearly rate of 900. Compounded daily for 90 years, with
    // 365 days a year, the factor is (1 + 900 / 365)^(365 * 90), above 10^17000 and far past the
    // largest double.
    const std::vector<Case> cases = {
        {"years, deposit 0", 3, 2, 4, "35000\r0\r8.5\r", 11},
        {"years, deposit 0, several deposits a period", 3, 6, 1, "35000\r0\r8.5\r", 11},
        {"years, rate 0", 3, 2, 4, "35000\r1000\r0\r", 11},
        {"value, rate 0", 1, 4, 5, "200\r7\r0\r", 11},
        {"value, rate empty, several deposits a period", 1, 6, 3, "200\r7\r\r", 11},
        {"deposit, rate 0", 2, 1, 1, "20000\r8\r0\r", 11},
        {"value, a power beyond range", 1, 1, 5, "100\r90\r90000\r", 6},
        {"deposit, a power beyond range", 2, 1, 5, "100\r90\r90000\r", 6},
        {"schedule, rate 0", 5, 4, 4, "s200\r7\r0\r", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openPeriodic(app, c.selection, c.deposit, c.compounding);
        app.type(c.typed);
        // The check of the message sits in a probe, and a probe that is not reached checks
        // nothing. The flag turns that into a failure.
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 12, 54), kDivisionByZero);
        });
        app.run();
        EXPECT_TRUE(seen);
        // The code outlives the error screen: it is read after the program has gone back to the
        // category's menu.
        EXPECT_EQ(app.shell.state().lastError, c.error);
        EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    }
}

// ---------------------------------------------------------------- schedule

const std::string kHeading = blanks(10) + "PERIODIC INVESTMENT PLAN     $PENNYWIT             03-14-1993";

// After the indent of 15 the year ends in column 21, the value in 43 and the interest in 65, on
// screen and printer alike. Amounts are strings so that cents such as 3947.70 stand as printed. In
// the table below, year 1 is 2000 * (1 + 0.0781 / 12)^12 = 2161.91; year 2 grows 2161.91 + 2000 to
// 4498.85, and its interest is 4498.85 - 2161.91 - 2000 = 336.94.
std::string yearLine(int year, const std::string& value, const std::string& interest) {
    return indent(right(std::to_string(year), 6) + blanks(11) + right(value, 11) + blanks(12) + right(interest, 10));
}

// 2000 a year for 20 years at 7.81 % compounded monthly. The balance is a
// 32-bit value at every step, so year 20 comes a cent above the heading's
// closed form.
const std::vector<std::string> kTwentyYears = {
    yearLine(1, "2161.91", "161.91"),     yearLine(2, "4498.85", "336.94"),     yearLine(3, "7024.98", "526.13"),
    yearLine(4, "9755.62", "730.64"),     yearLine(5, "12707.31", "951.69"),    yearLine(6, "15897.98", "1190.66"),
    yearLine(7, "19346.95", "1448.97"),   yearLine(8, "23075.14", "1728.19"),   yearLine(9, "27105.15", "2030.01"),
    yearLine(10, "31461.42", "2356.26"),  yearLine(11, "36170.37", "2708.94"),  yearLine(12, "41260.53", "3090.16"),
    yearLine(13, "46762.79", "3502.25"),  yearLine(14, "52710.49", "3947.70"),  yearLine(15, "59139.69", "4429.20"),
    yearLine(16, "66089.39", "4949.69"),  yearLine(17, "73601.72", "5512.32"),  yearLine(18, "81722.23", "6120.50"),
    yearLine(19, "90500.14", "6777.91"),  yearLine(20, "99988.70", "7488.55"),
};

// Eleven lines in both forms, which puts year 1 on row 12 of the screen. The two differ in the
// gaps between the column heads: four blanks on the screen make a rule of 11 + 4 + 20 + 4 + 15 =
// 54, two on the printer one of 50. The figures hold for the plan of 2000 a year, 20 years and
// 7.81 % and for no other entries.
std::vector<std::string> headingBlock(bool printer) {
    std::vector<std::string> lines = {kHeading,
                                      "",
                                      indent("Value of Plan at Maturity  = $ 99988.69 "),
                                      indent("Amount Invested each Period  = $ 2000 ANNUALLY"),
                                      indent("Life of Plan (years)  =  20 "),
                                      indent("Interest Rate (%)  =  7.81 "),
                                      indent("Compounded MONTHLY"),
                                      ""};
    if (printer) {
        lines.push_back(indent(std::string(50, '-')));
        lines.push_back(indent("END OF YEAR  VALUE OF INVESTMENTS  INTEREST EARNED"));
        lines.push_back(indent("-----------  --------------------  ---------------"));
    } else {
        lines.push_back(indent(std::string(54, '-')));
        lines.push_back(indent("END OF YEAR    VALUE OF INVESTMENTS    INTEREST EARNED"));
        lines.push_back(indent("-----------    --------------------    ---------------"));
    }
    return lines;
}

// Selection 5 of P5 up to the report: annual deposits, monthly
// compounding, the destination, the entries, then the range and title
// answers as typed.
void scheduleDialog(App& app, char destination, const std::string& years = "20", const std::string& answers = "\r\r") {
    // With the default answers, a bare Enter to each question, the whole plan is printed under the
    // standard heading. Other years change the figures in the heading, so headingBlock() fits the
    // default alone.
    openPeriodic(app, 5, 1, 4);
    app.key(keys::chr(destination));
    app.type("2000\r" + years + "\r7.81\r" + answers);
}

// Rows past the end of the list must be blank, so a page can be given without its empty tail. A
// list may hold up to 24 rows, as row 25 belongs to the pause prompt.
void expectPage(const Screen& s, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < 24; ++r) {
        EXPECT_EQ(s.row(static_cast<int>(r) + 1), padded(r < rows.size() ? rows[r] : "", 80)) << "row " << r + 1;
    }
    EXPECT_EQ(s.row(25), kPagePause);
}

TEST(PeriodicSchedule, DialogShowsTheDestinationBelowTheFrequencies) {
    App app;
    openPeriodic(app, 5, 1, 4);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7, 29, 49), padded("   ANNUALLY", 49));
        EXPECT_EQ(s.row(10, 29, 49), padded(blanks(10) + "MONTHLY", 49));
        EXPECT_EQ(s.row(12, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(13, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(14, 46, 12), " P  PRINTER ");
        EXPECT_EQ(s.row(25), "{Select} S P                                                    [ESC] Main Menu ");
    });
    app.key(keys::chr('S'));
    app.probe([](const Screen& s) {
        // The chosen line's letter gives way to the marker character 0x10.
        EXPECT_EQ(s.row(13, 46, 3), " \x10 ");
        EXPECT_EQ(s.row(16, 29, 49), padded("Amount Invested each Period ", 49));
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("2000\r20\r7.81\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(17, 29, 49), blanks(49));  // the screen was cleared in blue
        EXPECT_EQ(s.at(17, 29).bg, 1);
        EXPECT_EQ(s.row(7), padded(blanks(9) + "Print all 20 years? ", 80));
    });
    // N declines the full print and brings up the range. From 21 to 3 is both past the plan's 20
    // years and backwards; it shows the error, and the range is asked for again. 19 to 20 is then
    // accepted and the title question follows.
    app.type("N\r21\r3\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52)); });
    app.type("19\r20\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11), padded(blanks(9) + "Do you wish to place your own title on the schedule? ", 80));
    });
    app.type("Y\rA PLAN FOR LATER\r");
    app.probe([](const Screen& s) {
        // The typed title replaces the first heading line and nothing else. The range picks lines
        // without starting the plan afresh: years 19 and 20 keep the balances they have in the
        // full schedule, and the heading still gives the value for all 20 years.
        std::vector<std::string> rows = headingBlock(false);
        rows[0] = blanks(32) + "A PLAN FOR LATER";  // (80 - 16) / 2
        rows.push_back(kTwentyYears[18]);
        rows.push_back(kTwentyYears[19]);
        expectPage(s, rows);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    EXPECT_EQ(app.colour(14, 3), std::make_pair(1, 7));  // still on the schedule
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(PeriodicSchedule, OnTheScreenLineByLine) {
    App app;
    scheduleDialog(app, 's');
    int pages = 0;
    app.probe([&](const Screen& s) {
        ++pages;
        std::vector<std::string> rows = headingBlock(false);
        // Eleven heading lines and eleven years fill 22 rows; the two below stay blank.
        rows.insert(rows.end(), kTwentyYears.begin(), kTwentyYears.begin() + 11);
        expectPage(s, rows);
        // Column 21 of row 12 is the digit of year 1, so this is the colour of a schedule line.
        EXPECT_EQ(s.at(12, 21).fg, 0);
        EXPECT_EQ(s.at(12, 21).bg, 3);
    });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        ++pages;
        // The second page repeats no heading: years 12 to 20 start at its row 1.
        expectPage(s, std::vector<std::string>(kTwentyYears.begin() + 11, kTwentyYears.end()));
    });
    app.key(keys::chr(' '));
    app.run();
    // Both probes must have run, or their page checks would have been passed over unnoticed.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    EXPECT_EQ(app.printed(), "");
}

TEST(PeriodicSchedule, OnThePrinterLineByLine) {
    App app;
    // No key follows the dialog, so the printed schedule has to reach its end without a page
    // pause.
    scheduleDialog(app, 'p');
    app.run();
    std::vector<std::string> expected = headingBlock(true);
    expected.insert(expected.end(), kTwentyYears.begin(), kTwentyYears.end());
    // The form feed that ends the page comes back as a line of its own after year 20.
    expected.push_back("\f");
    EXPECT_EQ(printedLines(app.printed()), expected);
    EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

// A step is the longer of the deposit and the compounding period, and 2.5 years must come to a
// whole number of them for the half year to be printed. With quarterly deposits the last line's
// interest is 1182.76 - 917.16 - 200 = 65.60; taking off a full year's 400 would make it negative.
TEST(PeriodicSchedule, AHalfYearAtTheEndHasItsOwnLineWhenTheStepsAreWhole) {
    struct Case {
        int deposit, compounding;
        std::vector<std::string> lines;
    };
    // 100 at 12 % for 2.5 years.
    const std::vector<Case> cases = {
        // Quarterly deposits, monthly compounding: 10 steps, the last two a
        // half year whose interest takes off only its two deposits.
        {3, 4, {yearLine(1, "431.23", "31.23"), yearLine(2, "917.16", "85.93"), yearLine(3, "1182.76", "65.60")}},
        // Monthly deposits, quarterly compounding: 10 quarters.
        {4, 3, {yearLine(1, "1280.19", "80.19"), yearLine(2, "2721.05", "240.86"), yearLine(3, "3507.95", "186.90")}},
        // Annual deposits, monthly compounding: 2.5 steps, no line for the
        // half year.
        {1, 4, {yearLine(1, "112.68", "12.68"), yearLine(2, "239.66", "26.98")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        App app;
        openPeriodic(app, 5, c.deposit, c.compounding);
        app.key(keys::chr('P'));
        app.type("100\r2.5\r12\r\r\r");
        app.run();
        auto lines = printedLines(app.printed());
        // Eleven heading lines, the year lines and the form feed. It has to be an ASSERT: the
        // iterator arithmetic below would leave the vector if fewer lines had come back.
        ASSERT_EQ(lines.size(), 11 + c.lines.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 11, lines.end() - 1), c.lines);
        EXPECT_EQ(lines[4], indent("Life of Plan (years)  =  2.5 "));
    }
}

// The first page shares the screen with the heading and holds 11 years, later ones hold 20. So 31
// years end exactly on the second pause, 11 + 20, and must not bring an empty third page, while
// year 32 gets a page to itself.
TEST(PeriodicSchedule, ScreenPausesAfterElevenLinesThenEveryTwentyWithNoExtraPauseAtTheEnd) {
    struct Case {
        const char* years;
        std::vector<int> lastYearOfPage;  // the last year on each paused page
    };
    const std::vector<Case> cases = {
        {"31", {11, 31}},
        {"32", {11, 31, 32}},
        {"11", {11}},
        {"4", {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        App app;
        scheduleDialog(app, 'S', c.years);
        PagePauses pauses;
        // Set up ahead of run(), because the pauses it records happen during it.
        pauses.watch(app, 5);
        app.run();
        EXPECT_EQ(pauses.lastYears(16), c.lastYearOfPage);
        EXPECT_EQ(app.text(1, 2, 20), "PERIODIC INVESTMENTS");
    }
}

}  // namespace
}  // namespace pw::test
