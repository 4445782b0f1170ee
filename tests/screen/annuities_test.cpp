// The annuity category driven through its real screens: the worked
// examples, the errors, and the payout schedule on the screen and the
// printer, with its restart after a printer failure.

#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"

namespace pw::test {
namespace {

std::string indent(std::string_view text) { return blanks(15) + std::string(text); }

const std::string kContinue = "Press any key to continue.                                      [ESC] Main Menu ";

struct AnswerRow {
    int row;
    std::string text;  // from column 29, the rest of the 49 columns blank
};

struct SingleCase {
    const char* name;
    int selection;
    std::string typed;
    std::vector<AnswerRow> rows;
    std::pair<int, int> colour = {15, 1};  // of the last row
};

// The examples of the annuity help pages (A1-A4) are those of the edge
// cases, so one table holds both.
TEST(AnnuityAnswers, WorkedExamples) {
    const std::vector<SingleCase> cases = {
        // The help page writes $161308.90; the screen shows the general form
        // of the cents-rounded amount (161308.94 cut to 7 digits).
        {"amount to place (A1)", 1, "2000\r10\r8.5\r",
         {{6, "Income from the Annuity (Monthly) 2000"},
          {7, "Life of the Annuity (years) 10"},
          {8, "Rate of Interest Earned (%) 8.5"},
          {18, "Amount to place in the Annuity  = $ 161308.9 "}}},
        {"monthly income (A2)", 2, "30000\r10\r8.25\r",
         {{6, "Amount to place in the Annuity 30000"},
          {7, "Life of the Annuity (years) 10"},
          {8, "Rate of Interest Earned (%) 8.25"},
          {18, "Income from the Annuity (Monthly)  = $ 367.96 "}}},
        {"life (A3)", 3, "25000\r200\r8\r",
         {{6, "Amount to place in the Annuity 25000"},
          {7, "Income from the Annuity (Monthly) 200"},
          {8, "Rate of Interest Earned (%) 8"},
          {18, "Life of the Annuity (years)  =  22.47 "}}},
        // The interest is 166.67 a month.
        {"never exhausted", 3, "25000\r150\r8\r", {{18, "YOU WILL NEVER EXHAUST THIS ANNUITY."}}, {14, 1}},
        {"required interest (A4)", 4, "42000\r500\r10\r",
         {{6, "Amount to place in the Annuity 42000"},
          {7, "Income from the Annuity (Monthly) 500"},
          {8, "Life of the Annuity (years) 10"},
          {18, "Rate of Interest Earned (%)  =  7.57 "}}},
        {"typed with a dollar sign and commas", 2, "$30,000.00\r10 years\r8.25%\r",
         {{18, "Income from the Annuity (Monthly)  = $ 367.96 "}}},
        // Searches that could only go on for ever end with a message.
        {"required interest with no income", 4, "42000\r\r10\r",
         {{18, "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"}}},
        {"required interest with no months", 4, "42000\r500\r0\r",
         {{18, "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.open('A', c.selection);
        app.type(c.typed);
        app.run();  // ends waiting at the continue prompt
        for (const auto& [row, text] : c.rows) EXPECT_EQ(app.text(row, 29, 49), padded(text, 49)) << "row " << row;
        EXPECT_EQ(app.colour(c.rows.back().row, 29), c.colour);
        EXPECT_EQ(app.row(25), kContinue);
    }
}

TEST(AnnuityAnswers, EntriesClearThePanelAndTheAnswerReturnsToTheMenu) {
    App app;
    app.open('A', 2);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(6, 29, 49), padded("Amount to place in the Annuity ", 49));
        EXPECT_EQ(s.row(11, 29, 49), blanks(49));  // the panel is gone
    });
    app.type("30000\r10\r8.25\r");
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
    EXPECT_EQ(app.text(6, 29, 43), " The amount of monthly income that you will");
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));  // selection 2 keeps its highlight
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(AnnuityAnswers, ARateOfZeroOrAnIncomeEqualToTheInterestShowsTheDivisionByZeroScreen) {
    struct Case {
        const char* name;
        int selection;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"amount to place, rate 0", 1, "2000\r10\r0\r"},
        {"monthly income, rate empty", 2, "30000\r10\r\r"},
        {"life, rate 0", 3, "25000\r200\r0\r"},
        {"life, income equal to the interest", 3, "24000\r120\r6\r"},
        {"life, income equal to the interest, exactly in binary", 3, "12800\r100\r9.375\r"},
        {"schedule, rate 0", 5, "s30000\r10\r0\r"},
        {"schedule, life 0", 5, "p30000\r0\r8\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.open('A', c.selection);
        app.type(c.typed);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 12, 54), "One of your inputs has produced a DIVISION BY 0 error.");
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().lastError, 11);
        EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
        EXPECT_EQ(app.printed(), "");
    }
}

TEST(AnnuityAnswers, EscEndsTheRateSearchAtOnce) {
    App app;
    app.open('A', 4);
    app.type("42000\r500\r10\r");
    app.key(keys::Esc);
    app.keys.pollsTakeKeys(true);
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(app.shell.state().lastError, 0);
}

// ---------------------------------------------------------------- schedule

const std::string kHeading = blanks(10) + "ANNUITY SCHEDULE            $PENNYWIT              03-14-1993";
const std::string kRule = indent(std::string(51, '-'));
const std::string kColumns = indent("END OF YEAR    BALANCE REMAINING    ANNUAL INTEREST");
const std::string kColumnRule = indent("-----------    -----------------    ---------------");

std::string yearLine(const char* year, const char* balance, const char* interest) {
    auto right = [](const char* s, size_t w) { return blanks(static_cast<int>(w - std::strlen(s))) + s; };
    return indent("    " + right(year, 2) + blanks(11) + right(balance, 11) + blanks(10) + right(interest, 10));
}

// The schedule of 30000 for 10 years at 8.25 %, line by line; years 1, 9
// and 10 are the worked figures.
const std::vector<std::string> kYears30000 = {
    yearLine("1", "27984.33", "2399.91"),  yearLine("2", "25795.94", "2227.19"),
    yearLine("3", "23420.01", "2039.67"),  yearLine("4", "20840.48", "1836.06"),
    yearLine("5", "18039.90", "1615.02"),  yearLine("6", "14999.33", "1375.03"),
    yearLine("7", "11698.23", "1114.49"),  yearLine("8", "8114.27", "831.60"),
    yearLine("9", "4223.24", "524.50"),    yearLine("10", "-1.23", "191.04"),
};

// Selection 5 up to the report: destination, the annuity, the range and
// title answers.
void scheduleDialog(App& app, char destination, const std::string& entries, const std::string& answers = "\r\r") {
    app.open('A', 5);
    app.key(keys::chr(destination));
    app.type(entries + answers);
}

// The rows of every page the report pauses on, without the blank ones.
TEST(AnnuitySchedule, OnTheScreenLineByLine) {
    App app;
    scheduleDialog(app, 's', "30000\r10\r8.25\r");
    bool seen = false;
    app.probe([&](const Screen& s) {
        seen = true;
        const std::vector<std::string> top = {
            kHeading,
            "",
            indent("Amount to place in the Annuity  = $ 30000 "),
            indent("Income from the Annuity (Monthly)  = $ 367.96 "),
            indent("Life of the Annuity (years)  =  10  years"),
            indent("Rate of Interest Earned (%)  =  8.25 "),
            kRule,
            kColumns,
            kColumnRule,
        };
        int r = 1;
        for (const auto& l : top) EXPECT_EQ(s.row(r++), padded(l, 80)) << "row " << r - 1;
        for (const auto& l : kYears30000) EXPECT_EQ(s.row(r++), padded(l, 80)) << "row " << r - 1;
        for (; r <= 24; ++r) EXPECT_EQ(s.row(r), blanks(80)) << "row " << r;
        EXPECT_EQ(s.row(25), kPagePause);
        EXPECT_EQ(s.at(10, 20).fg, 0);
        EXPECT_EQ(s.at(10, 20).bg, 3);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_TRUE(seen);
    // The screen was cleared, so the whole menu is drawn again, the schedule
    // highlighted.
    EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
    EXPECT_EQ(app.colour(14, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    EXPECT_EQ(app.printed(), "");
}

TEST(AnnuitySchedule, OnTheScreenPausesAfterTwelveLinesThenEveryTwenty) {
    struct Case {
        const char* name;
        std::string entries;
        std::vector<int> linesPerPage;
        std::string last;  // the last year line
    };
    const std::vector<Case> cases = {
        {"40 years", "30000\r40\r8.25\r", {12, 20, 8}, yearLine("40", "-11.60", "110.38")},
        // The last line fills a page: its pause is the last one.
        {"12 years", "30000\r12\r8.25\r", {12}, ""},
        {"32 years", "30000\r32\r8.25\r", {12, 20}, ""},
        // Whole months only: the half year gives no line.
        {"10.5 years", "30000\r10.5\r8.25\r", {10}, ""},
        // The example of the help page: 10 lines after the income.
        {"help A5", "60000\r10\r7.45\r", {10}, yearLine("10", "-1.49", "334.28")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        scheduleDialog(app, 'S', c.entries);
        PagePauses pages;
        pages.watch(app, 5);
        app.run();
        ASSERT_EQ(pages.pages.size(), c.linesPerPage.size());
        for (size_t p = 0; p < pages.pages.size(); ++p) {
            const auto& page = pages.pages[p];
            const size_t top = p == 0 ? 8 : 0;  // heading, four lines, rule, two headings
            if (p == 0) {
                EXPECT_EQ(page[0], padded(kHeading, 80));
                EXPECT_EQ(page[7], padded(kColumnRule, 80));
            }
            EXPECT_EQ(page.size() - top, static_cast<size_t>(c.linesPerPage[p])) << "page " << p;
        }
        if (!c.last.empty()) {
            EXPECT_EQ(pages.pages.back().back(), padded(c.last, 80));
        }
        EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");  // the report has ended
    }
    // The income of the help page's example.
    App app;
    scheduleDialog(app, 'P', "60000\r10\r7.45\r");
    app.run();
    EXPECT_EQ(printedLines(app.printed())[3], indent("Income from the Annuity (Monthly)  = $ 710.65 "));
}

TEST(AnnuitySchedule, OnThePrinterLineByLineWithItsEject) {
    App app;
    scheduleDialog(app, 'p', "30000\r10\r8.25\r");
    app.run();
    std::vector<std::string> expected = {
        kHeading,
        "",
        indent("Amount to place in the Annuity  = $ 30000 "),
        indent("Income from the Annuity (Monthly)  = $ 367.96 "),
        indent("Life of the Annuity (years)  =  10 "),
        indent("Rate of Interest Earned (%)  =  8.25 "),
        "",
        kRule,
        kColumns,
        kColumnRule,
    };
    expected.insert(expected.end(), kYears30000.begin(), kYears30000.end());
    expected.push_back("\f");
    EXPECT_EQ(printedLines(app.printed()), expected);
    EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
    EXPECT_EQ(app.colour(14, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

TEST(AnnuitySchedule, DialogAsksRangeAndTitleOnAClearedScreen) {
    App app;
    app.open('A', 5);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(7, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(8, 46, 12), " P  PRINTER ");
    });
    app.keys_({keys::chr('x'), keys::chr('p')});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 46, 3), " \x10 ");
        EXPECT_EQ(s.row(10, 29, 49), padded("Amount to place in the Annuity ", 49));
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("30000\r10\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 30), "Life of the Annuity (years) 10");
        EXPECT_EQ(s.row(12, 29, 28), "Rate of Interest Earned (%) ");
    });
    app.type("8.25\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7), padded(blanks(9) + "Print all 10 years? ", 80));
        EXPECT_EQ(s.row(10), blanks(80));  // the screen was cleared, blue
        EXPECT_EQ(s.at(10, 1).bg, 1);
        EXPECT_EQ(s.row(25, 1, 26), "Type and enter your input.");
    });
    app.type("n\r3\r2\r");  // the end before the start
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52));
        EXPECT_EQ(s.row(8), padded(blanks(9) + "Start with which year number ( 1 - 10 ) ", 80));
    });
    app.type("0\r5\r");  // before the first year
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52)); });
    app.type("3\r11\r");  // after the last
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(9, 10, 52), padded(" INPUT ERROR!", 52)); });
    app.type("3\r5\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11), padded(blanks(9) + "Do you wish to place your own title on the schedule? ", 80));
    });
    app.type("y\rMY ANNUITY\r");
    app.run();
    // The title centred: (80 - 10) / 2 = 35 blanks; years 3 to 5 only.
    std::vector<std::string> lines = printedLines(app.printed());
    ASSERT_EQ(lines.size(), 10u + 3 + 1);
    EXPECT_EQ(lines[0], blanks(35) + "MY ANNUITY");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()),
              (std::vector<std::string>{kYears30000[2], kYears30000[3], kYears30000[4], "\f"}));
}

TEST(AnnuitySchedule, ARangeOnTheScreenPausesOnlyOnceAtTheEnd) {
    App app;
    scheduleDialog(app, 'S', "30000\r40\r8.25\r", "N\r20\r39\r\r");
    PagePauses pages;
    pages.watch(app, 3);
    app.run();
    ASSERT_EQ(pages.pages.size(), 2u);
    EXPECT_EQ(pages.pages[0].size(), 8u + 12);
    EXPECT_EQ(pages.pages[0][8].substr(15, 6), "    20");
    EXPECT_EQ(pages.pages[1].size(), 8u);
    EXPECT_EQ(pages.pages[1].back().substr(15, 6), "    39");
}

// A service key in the schedule's dialog abandons it; the next answer
// then leaves the category screen standing as any other answer does.
TEST(AnnuitySchedule, AnAbandonedDialogLeavesNoClearedScreenBehind) {
    App app;
    scheduleDialog(app, 's', "30000\r10\r8.25\r", "");
    app.key(keys::F2).type("\r");  // acts when the "Print all" entry ends
    app.type("1-1-1990\r2-1-1990\rx");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(1, 2, 9), "ANNUITIES"); });
    app.keys_({keys::Up, keys::Up, keys::Up, keys::Enter});
    app.type("30000\r10\r8.25\r ");
    app.run();
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));  // selection 2 keeps its highlight
    EXPECT_EQ(app.text(6, 29, 43), " The amount of monthly income that you will");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

}  // namespace
}  // namespace pw::test
