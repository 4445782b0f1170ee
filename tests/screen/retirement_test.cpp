// The retirement category driven through its real screens: the worked
// examples, the limits of the year tables, the searches, and the
// withdrawal schedule on the screen and the printer with its restart.

#include <cstdlib>
#include <filesystem>

#include "common/numfmt.h"
#include "retirement/retirement_math.h"
#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"

namespace pw::test {
namespace {

// Compared with the whole of row 25, so its run of blanks and its trailing blank count: one blank
// more or less fails the comparison.
const std::string kContinue = "Press any key to continue.                                      [ESC] Main Menu ";
// Padded because row() gives the full width. The paging test also tells a page pause from the last
// prompt by which of these two texts stands in row 25.
const std::string kMore = padded("   Press any key to see rest of schedule", 80);

// The check reads 49 columns and pads this text to match, so the tail of an older, longer text
// left on the row would be caught.
struct AnswerRow {
    int row;
    std::string text;  // from column 29, the rest of the 49 columns blank
};

// selection counts the lines of the category menu from 1 and serves twice, to open the screen and
// to find its highlight afterwards. In typed, \r ends an entry, and a \r with nothing before it is
// an entry left empty. Rows that are not listed in rows are not checked.
struct SingleCase {
    const char* name;
    int selection;
    std::string typed;
    std::vector<AnswerRow> rows;
};

// The examples of the retirement help pages (R1-R3) are those of the edge
// cases; the limits of the year tables end with a message on the answer row.
TEST(RetirementAnswers, WorkedExamplesAndLimits) {
    // The cases fix both ends of the range: 0, .5, 101 and 150 years get this message, while 100
    // gets an answer. A plan of 20.5 years is accepted and gives the 330000 of 20 years.
    const std::string outOfRange = "*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***";
    // The screens ask in different orders: selection 1 starts with the rate, 2 and 3 start with
    // the lump sum, and the entries of selection 4 follow a letter for the destination, s or p in
    // either case.
    const std::vector<SingleCase> cases = {
        {"required investment (R1)", 1, "7\r20000\r5\r20\r",
         {{6, "Annual Interest Earned (%) 7"},
          {7, "Amount to Withdraw in Base Year 20000"},
          {8, "Inflation Rate Expected (%) 5"},
          {9, "Number of Years in Your Plan 20"},
          {18, " Required Lump Sum Investment = $ 330000 "}}},
        {"base year withdrawal (R2)", 2, "300000\r8.5\r6\r20\r",
         {{6, "Original Lump Sum Invested 300000"},
          {7, "Annual Interest Earned (%) 8.5"},
          {8, "Inflation Rate Expected (%) 6"},
          {9, "Number of Years in Your Plan 20"},
          {18, " Allowable Base Year Withdrawal = $ 18900 "}}},
        {"life of the plan (R3)", 3, "420000\r7.5\r35000\r4\r",
         {{6, "Original Lump Sum Invested 420000"},
          {7, "Annual Interest Earned (%) 7.5"},
          {8, "Amount to Withdraw in Base Year 35000"},
          {9, "Inflation Rate Expected (%) 4"},
          {18, "Years until your Investments are Depleted = 16 "}}},
        {"no withdrawal needs no lump sum", 1, "7\r\r5\r20\r", {{18, " Required Lump Sum Investment = $ 0 "}}},
        {"a part year runs no year of its own", 1, "7\r20000\r5\r20.5\r",
         {{18, " Required Lump Sum Investment = $ 330000 "}}},
        {"required investment, 0 years", 1, "7\r20000\r5\r0\r", {{18, outOfRange}}},
        {"required investment, half a year", 1, "7\r20000\r5\r.5\r", {{18, outOfRange}}},
        {"base year withdrawal, 101 years", 2, "300000\r8.5\r6\r101\r", {{18, outOfRange}}},
        {"base year withdrawal, 100 years", 2, "300000\r8.5\r6\r100\r",
         {{18, " Allowable Base Year Withdrawal = $ 8000 "}}},
        {"schedule, 0 years", 4, "s400000\r6\r5\r\r", {{13, "Number of Years in Your Plan "}, {18, outOfRange}}},
        {"schedule, 150 years", 4, "p400000\r6\r5\r150\r", {{18, outOfRange}}},
        {"never depleted within the tables", 3, "1000000\r10\r10000\r0\r",
         {{18, "*** INVESTMENTS LAST MORE THAN 100 YEARS ***"}}},
        // Balances this large are kept to steps of more than 50 dollars.
        {"search that cannot meet its tolerance", 1, "7\r1000000000\r5\r20\r",
         {{18, "*** NO ANSWER CAN BE FOUND FOR THESE INPUTS ***"}}},
        {"schedule search that cannot meet its tolerance", 4, "S3000000\r12\r0\r40\r",
         {{18, "*** NO ANSWER CAN BE FOUND FOR THESE INPUTS ***"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.open('R', c.selection);
        app.type(c.typed);
        // Expectations inside a probe count for nothing if the script never gets there. The flag,
        // tested after the run, turns a prompt that was not reached into a failure.
        bool seen = false;
        app.probe([&](const Screen& s) {  // at the continue prompt
            seen = true;
            for (const auto& [row, text] : c.rows) EXPECT_EQ(s.row(row, 29, 49), padded(text, 49)) << "row " << row;
            // Column 29 is where the text of the answer row starts. Answers and error messages are
            // held to the same colours, 15 on 1.
            EXPECT_EQ(s.at(18, 29).fg, 15);
            EXPECT_EQ(s.at(18, 29).bg, 1);
            EXPECT_EQ(s.row(25), kContinue);
        });
        // The one key answers the continue prompt. No more follow, so the category menu must be
        // what stands when the script is used up.
        app.key(keys::chr(' ')).run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.text(1, 2, 10), "RETIREMENT");  // back in the category menu
        // Menu lines are two rows apart from row 6: selection 1 is on row 6, selection 4 on row
        // 12. The line just used must still be highlighted, 1 on 7.
        EXPECT_EQ(app.colour(6 + 2 * (c.selection - 1), 3), std::make_pair(1, 7));
        // This matters for the case that chooses the printer with p and then asks for 150 years:
        // it must be turned away before a single heading line has been printed.
        EXPECT_EQ(app.printed(), "");
    }
}

TEST(RetirementAnswers, ThinkingIsShownAtEveryIterationOfTheSearch) {
    const retirement::Plan plan{storeF(0.07), storeF(0.05)};
    // The expected count comes from the search itself, called with the values the screen gets as
    // 7, 20000, 5 and 20. The percentages become fractions here, 7 to 0.07, and go through storeF.
    const long iterations = retirement::lumpSumSearch(20000, plan, 20, {}).iterations;
    // What the screen is shown from the last entry to the continue prompt,
    // with a search and without one (the same keys, no year to run).
    auto shown = [](const char* years) {
        App app;
        app.open('R', 1);
        app.type("7\r20000\r5\r");
        int before = 0;
        // The count is taken after three entries and before the first key of the years, so what
        // the menu and the earlier entries showed is left out.
        app.probe([&](const Screen&) { before = app.keys.presents(); });
        // Both arguments are three keys long, "20\r" and "0.\r", so what is shown for the typing
        // cancels out in the subtraction. The second means 0 years, which is out of range and
        // starts no search; what remains is one present for each iteration.
        app.type(years);
        app.run();
        return app.keys.presents() - before;
    };
    // Each "THINKING" is shown at once, wherever the search goes.
    EXPECT_EQ(shown("20\r") - shown("0.\r"), iterations);
}

// The 200 is the first entry for selection 1 and the second for the others, following the order of
// each screen. The years typed are within 1 to 100, so the range message cannot take the place of
// the error screen.
TEST(RetirementAnswers, ARateOf200PercentShowsTheDivisionByZeroScreen) {
    for (const auto& [selection, typed] : std::vector<std::pair<int, std::string>>{
             {1, "200\r20000\r5\r20\r"}, {2, "300000\r200\r6\r20\r"}, {3, "420000\r200\r35000\r4\r"},
             {4, "p400000\r200\r5\r22\r"}}) {
        SCOPED_TRACE(selection);
        App app;
        app.open('R', selection);
        app.type(typed);
        bool seen = false;
        app.probe([&](const Screen& s) {
            // The comparison itself goes into the flag, so the test fails both when another screen
            // stands here and when the probe is not reached.
            seen = s.row(12, 12, 54) == "One of your inputs has produced a DIVISION BY 0 error.";
        });
        // The script has no key for the error screen. The category menu checked below must
        // therefore come back without one.
        app.run();
        EXPECT_TRUE(seen);
        // The error number is still there after the return to the menu. A search left with Esc, in
        // the next test, must leave it at 0.
        EXPECT_EQ(app.shell.state().lastError, 11);
        EXPECT_EQ(app.text(1, 2, 10), "RETIREMENT");
    }
}

TEST(RetirementAnswers, EscEndsASearchAtOnce) {
    // Searches long enough for the console's poll to look at the keys.
    for (const auto& [selection, typed] : std::vector<std::pair<int, std::string>>{
             {1, "7\r1000000000\r5\r20\r"}, {3, "1000000\r10\r10000\r0\r"}, {4, "s3000000\r12\r0\r40\r"}}) {
        // Left to run to their end, these inputs would finish with the messages of the first test:
        // no answer for selections 1 and 4, more than 100 years for selection 3.
        SCOPED_TRACE(selection);
        App app;
        app.open('R', selection);
        app.type(typed);
        app.key(keys::Esc);
        // The Esc is already queued behind the entries when the search starts. This switch lets
        // the poll made during the search take it from the script.
        app.keys.pollsTakeKeys(true);
        app.run();
        // Esc goes past the category menu to the main menu, and it is not recorded as an error.
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
        EXPECT_EQ(app.shell.state().lastError, 0);
    }
}

// ---------------------------------------------------------------- schedule

const std::vector<std::string> kColumns = {
    "                            Principal        Amount        Interest  ",
    "        Year    Annual      Withdrawn       Remaining       Earned    ",
    "                Income   (First of Year)  (End of Year)  (For the Year)",
};

// Gives the lines above the first year. The values are passed as text because the report shows
// numbers in their shortest form, as in 937.5, and a blank follows each of them.
std::vector<std::string> topLines(bool printer, const std::string& lump, const std::string& rate,
                                  const std::string& withdrawal, const std::string& inflation,
                                  const std::string& years) {
    std::vector<std::string> lines = {
        printer ? "       RETIREMENT PLANNING            $PENNYWIT              03-14-1993"
                : "       RETIREMENT PLANNING             $PENNYWIT              03-14-1993",
        "",
        "       Original Lump Sum Invested = $ " + lump + " ",
        "       Annual Interest Earned on this Investment (%) = " + rate + " ",
        "       Amount to Withdraw in Base Year = $ " + withdrawal + " ",
        "       Inflation Rate expected during Life of Plan (%) = " + inflation + " ",
        "       Number of Years in Your Plan = " + years + " ",
        "",
    };
    lines.insert(lines.end(), kColumns.begin(), kColumns.end());
    // The two forms differ in length: 8 lines and 3 column headings, then 2 more on the printer
    // but 1 on the screen. Year 1 is therefore at index 13 of the printed lines, and on screen row
    // 13 after 12 lines.
    if (printer) {
        lines.push_back("       ------  -------- ---------------   -------------  --------------");
        lines.push_back("");
    } else {
        lines.push_back("       ------  -------- ----------------  -------------  -------------- ");
    }
    return lines;
}

// The schedule of 400000 at 6 % with 5 % inflation for 22 years.
const std::vector<std::string> kYears400000 = {
    "          1      20386.       8645.10        403095.56       23481.29",
    "          2      21405.          0.00        404935.47       23244.94",
    "          3      22475.          0.00        405752.00       23291.81",
    "          4      23599.        133.98        405791.28       23638.33",
    "          5      24779.       1175.95        404580.03       23567.77",
    "          6      26018.       2525.96        401978.28       23416.21",
    "          7      27319.       4023.33        397834.25       23174.81",
    "          8      28685.       5680.39        391983.47       22833.99",
    "          9      30119.       7510.35        384247.81       22383.37",
    "         10      31625.       9527.43        374434.56       21811.72",
    "         11      33206.      11746.91        362335.25       21106.91",
    "         12      34867.      14185.19        347724.53       20255.80",
    "         13      36610.      16859.86        330358.88       19244.21",
    "         14      38440.      19789.85        309975.34       18056.82",
    "         15      40362.      22995.42        286290.03       16677.09",
    "         16      42380.      26498.36        258996.72       15087.19",
    "         17      44500.      30321.99        227765.06       13267.87",
    "         18      46724.      34491.37        192238.94       11198.38",
    "         19      49061.      39033.34        152034.59        8856.38",
    "         20      51514.      43976.68        106738.62        6217.78",
    "         21      54089.      49352.23         55905.82        3256.65",
    "         22      56794.      55193.05          -915.56           0.00",
};

// The destination key goes first, without Enter. The default answers are two empty entries, one
// for the question about all years and one for the title. A range takes more, as in
// "n\r5\r18\r\r": no, from 5, to 18, no title.
void scheduleDialog(App& app, char destination, const std::string& entries, const std::string& answers = "\r\r") {
    app.open('R', 4);
    app.key(keys::chr(destination));
    app.type(entries + answers);
}

// The screen rows, as shown, from row 1 to `last`.
void expectRows(const Screen& s, const std::vector<std::string>& rows) {
    // Rows are compared over their full width, so stray text to the right of a line fails too.
    for (size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(s.row(static_cast<int>(r) + 1), padded(rows[r], 80)) << "row " << r + 1;
    // The rows below the expected ones must be blank, which shows that nothing of the page before
    // is left. Row 25 is the caller's to check, since its prompt changes.
    for (int r = static_cast<int>(rows.size()) + 1; r <= 24; ++r) EXPECT_EQ(s.row(r), blanks(80)) << "row " << r;
}

// The example of the help page R4 and of the edge cases.
TEST(WithdrawalSchedule, OnTheScreenLineByLine) {
    App app;
    scheduleDialog(app, 's', "400000\r6\r5\r22\r");
    int pages = 0;
    app.probe([&](const Screen& s) {
        ++pages;
        // 20385.74 is worked out by the program, not typed. The years show it rounded to 20386.,
        // but the growth uses the full value: 20385.74 times 1.05 gives the 21405. of year 2.
        auto rows = topLines(false, "400000", "6", "20385.74", "5", "22");
        // Twelve heading lines and ten years fill rows 1 to 22, which leaves rows 23 and 24 blank
        // above the prompt.
        rows.insert(rows.end(), kYears400000.begin(), kYears400000.begin() + 10);
        expectRows(s, rows);
        EXPECT_EQ(s.row(25), kMore);
        // Column 4 is the first letter of the prompt, after its three blanks. Column 11 of row 13
        // is the digit of year 1, in the colours of the table.
        EXPECT_EQ(s.at(25, 4).fg, 12);
        EXPECT_EQ(s.at(25, 4).bg, 0);
        EXPECT_EQ(s.at(13, 11).fg, 0);
        EXPECT_EQ(s.at(13, 11).bg, 3);
    });
    app.key(keys::chr(' '));
    // The second page starts at row 1 with year 11 and does not repeat the headings.
    app.probe([&](const Screen& s) {
        ++pages;
        // The rest, with no lack-of-funds line: -915 is above -950.
        expectRows(s, std::vector<std::string>(kYears400000.begin() + 10, kYears400000.end()));
        EXPECT_EQ(s.row(25), kContinue);
    });
    app.key(keys::chr(' '));
    app.run();
    // Two shows that both probes ran, so neither page went unchecked.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(app.text(1, 2, 10), "RETIREMENT");
    EXPECT_EQ(app.colour(12, 3), std::make_pair(1, 7));  // the schedule stays highlighted
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    EXPECT_EQ(app.printed(), "");
}

TEST(WithdrawalSchedule, OnThePrinterLineByLineWithItsEject) {
    App app;
    scheduleDialog(app, 'p', "400000\r6\r5\r22\r");
    app.run();
    // The printer does not pause: the script has no key after the dialog, yet 13 heading lines, 22
    // years and the form feed must come out in one go, 36 lines in all.
    auto expected = topLines(true, "400000", "6", "20385.74", "5", "22");
    expected.insert(expected.end(), kYears400000.begin(), kYears400000.end());
    expected.push_back("\f");
    EXPECT_EQ(printedLines(app.printed()), expected);
    EXPECT_EQ(app.text(1, 2, 10), "RETIREMENT");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(WithdrawalSchedule, PagesOfTwentyAfterTheFirstTenAndTheEnd) {
    struct Case {
        const char* name;
        std::string entries, answers;
        std::vector<int> pauses;  // lines on each page that ends with "see rest"
        int lastPage;             // lines on the page of the continue prompt; -1: none
        bool lack = false;
    };
    // The first page holds ten years under the headings and later ones twenty, so 40 years split
    // into 10, 20 and 10. The range 5 to 18 has 14 years and splits into 10 and 4. With 10 or 30
    // years the last line falls on a pause, no continue prompt follows, and lastPage stays -1.
    const std::vector<Case> cases = {
        {"22 years", "400000\r6\r5\r22\r", "\r\r", {10}, 12},
        // A pause that has just been made ends the report.
        {"10 years", "400000\r6\r5\r10\r", "\r\r", {10}, -1},
        {"30 years", "400000\r6\r5\r30\r", "\r\r", {10, 20}, -1},
        {"40 years", "400000\r6\r5\r40\r", "\r\r", {10, 20}, 10},
        {"a range", "400000\r6\r5\r22\r", "n\r5\r18\r\r", {10}, 4},
        // The balance of year 19 falls below -950: the table stops there.
        {"lack of funds", "10000\r10\r3\r22\r", "\r\r", {10}, 8, true},
        // After a pause the lack of funds is still shown, with its prompt.
        {"lack of funds after a pause", "10000\r10\r3\r22\r", "n\r1\r10\r\r", {10}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        scheduleDialog(app, 'S', c.entries, c.answers);
        std::vector<int> pauses;
        int lastPage = -1;
        bool lack = false;
        // Five rounds are more than the three stops of the longest case. The spaces left over go
        // to the category menu, whose row 25 is neither prompt, so they record nothing.
        for (int k = 0; k < 5; ++k) {
            app.probe([&](const Screen& s) {
                int lines = 0;
                for (int r = 1; r <= 24; ++r) {
                    const std::string row = s.row(r);
                    // Index 10 is column 11, where the last digit of the year stands. Heading
                    // lines with text in the first nine columns fail the first test, and the one
                    // that starts further right has a blank in column 11.
                    lines += row.substr(0, 9) == blanks(9) && row[10] >= '0' && row[10] <= '9';
                    lack = lack || row.find("You lack sufficient funds") != std::string::npos;
                }
                if (s.row(25) == kMore) pauses.push_back(lines);
                if (s.row(25) == kContinue) lastPage = lines;
            });
            app.key(keys::chr(' '));
        }
        app.run();
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(lastPage, c.lastPage);
        EXPECT_EQ(lack, c.lack);
        EXPECT_EQ(app.text(1, 2, 10), "RETIREMENT");
    }
}

TEST(WithdrawalSchedule, LackOfFundsEndsThePrintedTableBeforeThatYear) {
    App app;
    scheduleDialog(app, 'P', "10000\r10\r3\r22\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // 13 heading lines, 18 years, then a blank line, the message and the form feed.
    ASSERT_EQ(lines.size(), 13u + 18 + 3);
    EXPECT_EQ(lines[4], "       Amount to Withdraw in Base Year = $ 937.5 ");
    // Year 19 would need about 1596, 3 % more than 1550. Taken from 612.01 that leaves about -984,
    // below the limit of -950, so year 18 is the last one printed.
    EXPECT_EQ(lines[13 + 17], "         18       1550.       1420.25           612.01          58.29");
    EXPECT_EQ(lines[13 + 18], "");
    EXPECT_EQ(lines[13 + 19], "       You lack sufficient funds for the next year's requirement.");
    EXPECT_EQ(lines[13 + 20], "\f");
}

TEST(WithdrawalSchedule, DialogAsksRangeAndTitleOnAClearedScreen) {
    App app;
    app.open('R', 4);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(7, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(8, 46, 12), " P  PRINTER ");
        EXPECT_EQ(s.row(25), "{Select} S P                                                    [ESC] Main Menu ");
    });
    // q is not a choice and must change nothing. p is then taken without Enter, and its line gets
    // the marker.
    app.keys_({keys::chr('q'), keys::chr('p')});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 46, 3), " \x10 ");
        EXPECT_EQ(s.row(10, 29, 49), padded("Original Lump Sum Invested ", 49));
        EXPECT_EQ(s.at(10, 29).fg, 14);
        EXPECT_EQ(s.at(10, 29).bg, 1);
    });
    app.type("400000\r6\r5\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 28), "Annual Interest Earned (%) 6");
        EXPECT_EQ(s.row(12, 29, 29), "Inflation Rate Expected (%) 5");
        EXPECT_EQ(s.row(13, 29, 29), "Number of Years in Your Plan ");
        // The entries come right after the choice, under its status line.
        EXPECT_EQ(s.row(25), "{Select} S P                                                    [ESC] Main Menu ");
    });
    app.type("22\r");
    // The fourth entry clears the dialog, and the questions start near the top. The number in the
    // question is the 22 just typed.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7), padded(blanks(9) + "Print all 22 years? ", 80));
        EXPECT_EQ(s.row(18), blanks(80));  // the screen was cleared, blue
        EXPECT_EQ(s.at(18, 29).bg, 1);
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
    });
    // 23 is past the last year of the plan. The error is followed by the question for the first
    // year, so both ends of the range have to be typed again.
    app.type("no\r5\r23\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52));
        EXPECT_EQ(s.row(8), padded(blanks(9) + "Start with which year number ( 1 - 22 ) ", 80));
    });
    app.type("5\r6\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11), padded(blanks(9) + "Do you wish to place your own title on the schedule? ", 80));
    });
    app.type("Y\rMY RETIREMENT PLAN\r");
    app.run();
    const auto lines = printedLines(app.printed());
    // Years 5 and 6 make two lines between the 13 heading lines and the form feed. They equal the
    // same years of the full schedule, so a range selects what is printed and does not start the
    // plan at year 5.
    ASSERT_EQ(lines.size(), 13u + 2 + 1);
    EXPECT_EQ(lines[0], blanks(31) + "MY RETIREMENT PLAN");  // (80 - 18) / 2
    EXPECT_EQ(lines[13], kYears400000[4]);
    EXPECT_EQ(lines[14], kYears400000[5]);
}

}  // namespace
}  // namespace pw::test
