// The savings-bond category through its real screens: portfolio files
// created, added to, deleted from and evaluated, compared byte for byte;
// the missing-file, bad-name and drive screens and the resumed operations;
// failures injected at each step of a deletion.
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "support/small_disk.h"
#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"
#include "support/replace_hook.h"
#include "support/write_calls.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

// Compared with the whole 80-column row 25, so the blanks between the words and the one at the end
// count too.
constexpr std::string_view kContinue = "Press any key to continue.                                      [ESC] Main Menu ";
// The key line after a creation, addition or deletion returns to the menu. An evaluation redraws
// the category screen instead, and its key line is spaced and worded a little differently, so the
// two can't share a constant.
constexpr std::string_view kAfterCalcKeys = "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ";


// One record as the file holds it.
std::string rec(std::string_view serial, std::string_view face, std::string_view month, std::string_view year) {
    // Only the serial is quoted, and the line ends in CR LF. The numbers are passed as text so
    // that a test states the exact spelling it expects, such as 3.5 for a month or 1000.5 for a
    // face value.
    return "\"" + std::string(serial) + "\"," + std::string(face) + "," + std::string(month) + "," +
           std::string(year) + "\r\n";
}
// This record is 26 bytes long: 13 for the quoted serial, 11 for the three numbers with their
// commas, and 2 for the line end. The half-written-record test below builds a file of an exact
// size from it.
const std::string kM1 = rec("M18005555EE", "100", "3", "1986");
const std::string kC7 = rec("C79995000EE", "50", "1", "1990");
const std::string kQ1 = rec("Q1", "200", "6", "1995");

// Every name in the directory, the printer file and the scratch ones included.
std::vector<std::string> names(const fs::path& dir) {
    // Sorted because directory_iterator gives no fixed order, and the callers compare the result
    // with a list or look at its first element.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct Row {
    // Screen rows and columns count from 1.
    int row;
    std::string text;  // from column 29, padded to 49
};

// One scripted run: an optional starting file, the keys typed after the selection is opened, then
// the expected bytes of one file and some expected screen rows.
struct FileCase {
    const char* name;
    // No value means that the file doesn't exist; an empty string means that it exists with no
    // bonds. Addition accepts the second, while the first leads to the missing-file screen.
    std::optional<std::string> before;  // BONDS1.MNY before the run
    // 1 creates, 2 deletes, 3 adds and 4 evaluates.
    int selection;
    // Each \r is the Enter key. Refused entries simply stand in the sequence and are followed by
    // another try, as in 0, 13, x, 3.5 for the month.
    std::string typed;
    std::string file;  // which file is compared afterwards
    std::string after;
    std::vector<Row> rows;
};

TEST(BondFiles, WorkedExamplesAndHelpTopicsThroughTheScreens) {
    // Some results show how input is normalised: "$1,000.50" is stored as 1000.5, "-50" as 50 and
    // "none" as 0. The two ways of changing a file differ as well. An addition leaves existing
    // lines alone, even LF-only ones, and just supplies a missing final line end. A deletion
    // writes the whole file anew, so stray blanks and bare LFs turn into the standard form even
    // when no serial matched.
    const std::vector<FileCase> cases = {
        {"U1: create OURBONDS with one bond", std::nullopt, 1, "OURBONDS\rM18005555EE\r100\r3\r1986\rSTOP\r",
         "OURBONDS.MNY", kM1,
         {{6, "File Name (8 characters, NO extension)? OURBONDS"},
          {7, "Serial Number of Bond No. 2"},
          {8, "(Type & Enter 'STOP' if Finished)? STOP"},
          {9, ""},
          {18, "File OURBONDS.MNY is now in this directory."}}},
        {"lower case: name and serial in capitals, the name as typed on the screen", std::nullopt, 1,
         "bonds1\rm18005555ee\r100\r3\r1986\rs\r", "BONDS1.MNY", kM1,
         {{6, "File Name (8 characters, NO extension)? bonds1"}, {18, "File BONDS1.MNY is now in this directory."}}},
        {"face values as typed", std::nullopt, 1,
         "B\rA\r$1,000.50\r1\r1990\rB\r-50\r2\r1991\rC\rnone\r3\r1992\rstop\r", "B.MNY",
         rec("A", "1000.5", "1", "1990") + rec("B", "50", "2", "1991") + rec("C", "0", "3", "1992"),
         {{18, "File B.MNY is now in this directory."}}},
        {"month 3.5 kept, 0 and 13 refused, year 1491 refused and 1492 taken", std::nullopt, 1,
         "B\rA\r25\r0\r13\rx\r3.5\r1491\r1492\rSTOP\r", "B.MNY", rec("A", "25", "3.5", "1492"), {}},
        {"creating over a file empties it; STOP at once leaves an empty portfolio", kM1 + kC7, 1, "BONDS1\rSTOP\r",
         "BONDS1.MNY", "", {{18, "File BONDS1.MNY is now in this directory."}}},
        {"a double quote in a serial is kept as an apostrophe", std::nullopt, 1, "B\rA\"1,2\r5\r1\r1990\rSTOP\r",
         "B.MNY", rec("A'1,2", "5", "1", "1990"), {}},
        {"U2: add a bond", kM1, 3, "BONDS1\rC79995000EE\r50\r1\r1990\rSTOP\r", "BONDS1.MNY", kM1 + kC7,
         {{18, "The File BONDS1.MNY has been updated."}}},
        {"add to an empty portfolio", std::string(), 3, "BONDS1\rQ1\r200\r6\r1995\rS\r", "BONDS1.MNY", kQ1, {}},
        {"add to a file whose last line has no line end", "\"M18005555EE\",100,3,1986", 3,
         "BONDS1\rQ1\r200\r6\r1995\rS\r", "BONDS1.MNY", kM1 + kQ1, {}},
        {"add to an LF-only file", "\"M18005555EE\",100,3,1986\n", 3, "BONDS1\rQ1\r200\r6\r1995\rS\r", "BONDS1.MNY",
         "\"M18005555EE\",100,3,1986\n" + kQ1, {}},
        {"U2: delete two bonds", kM1 + kC7 + kQ1, 2, "BONDS1\rM18005555EE\rY\rC79995000EE\rN\r", "BONDS1.MNY", kQ1, {}},
        {"delete by a serial typed in lower case", kM1 + kC7, 2, "bonds1\rm18005555ee\rn\r", "BONDS1.MNY", kC7, {}},
        {"both bonds with the serial go", kM1 + kC7 + kM1 + kQ1, 2, "BONDS1\rM18005555EE\rN\r", "BONDS1.MNY",
         kC7 + kQ1, {}},
        {"a serial not in the file leaves it as it was", kM1 + kC7, 2, "BONDS1\rX\rN\r", "BONDS1.MNY", kM1 + kC7, {}},
        {"deleting the last bond leaves an empty file", kM1, 2, "BONDS1\rM18005555EE\rN\r", "BONDS1.MNY", "", {}},
        {"delete from a file another editor wrote", "  \"M18005555EE\", 100, 3, 1986\n\"Q1\",200,6,1995", 2,
         "BONDS1\rX\rN\r", "BONDS1.MNY", kM1 + kQ1, {}},
        {"delete a serial typed with a double quote", rec("A'B", "5", "1", "1990") + kQ1, 2, "BONDS1\rA\"B\rN\r",
         "BONDS1.MNY", kQ1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own App and directory, so no file or remembered state carries over to
        // the next.
        App app;
        if (c.before) spit(app.dir / "BONDS1.MNY", *c.before);
        app.open('U', c.selection);
        app.type(c.typed);
        app.run();
        // The keys run out while the program is waiting for more, so it hasn't ended by itself.
        // The runs that meet an unrecoverable error have this flag set.
        EXPECT_FALSE(app.ended);
        // This compares raw bytes, so a wrong line end or a trailing blank would fail.
        EXPECT_EQ(slurp(app.dir / c.file), c.after);
        // Nothing else is left in the directory: no scratch file of any kind.
        EXPECT_EQ(names(app.dir), std::vector<std::string>{c.file});
        // Padding to the full 49 columns makes leftovers of earlier text to the right of the
        // message fail the comparison. An empty text demands a blank row.
        for (const auto& [row, text] : c.rows) EXPECT_EQ(app.text(row, 29, 49), padded(text, 49)) << "row " << row;
        if (c.selection == 2) {
            // The last answer returns at once: the menu's key line and panel.
            EXPECT_EQ(app.row(25), kAfterCalcKeys);
            // The description of the selected operation is back in the panel, which shows that the
            // entry screen has been replaced.
            EXPECT_EQ(app.text(6, 29, 49), padded(" Deletes bonds, from a previously created file,", 49));
        } else {
            EXPECT_EQ(app.row(25), kContinue);
            EXPECT_EQ(app.colour(18, 29), std::make_pair(14, 1));
        }
        // Waiting at the continue prompt the operation is still in progress.
        EXPECT_EQ(app.shell.state().resume, c.selection == 1 || c.selection == 3 ? Resume::Operation : Resume::None);
    }
}

TEST(BondFiles, EntryScreensAndTheReturnToTheMenu) {
    App app;
    app.open('U', 1);
    // A probe is queued among the keys and runs inside app.run(), once the keys before it have
    // been consumed. The order of type and probe calls is therefore the order of events on the
    // screen.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(6, 29, 49), padded("File Name (8 characters, NO extension)? ", 49));
        EXPECT_EQ(s.row(7, 29, 49), std::string(49, ' '));  // the panel is gone
    });
    // Nine characters are refused without a message: the row is blanked.
    app.type("A:BONDS12\r");
    // The drive prefix counts towards the limit: A:BONDS12 has nine characters and is refused,
    // while A:BONDS1 has eight and is taken in other tests.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 29, 49), padded("File Name (8 characters, NO extension)? ", 49));
    });
    app.type("BONDS1\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(7, 29, 49), padded("Serial Number of Bond No. 1", 49));
        EXPECT_EQ(s.row(8, 29, 49), padded("(Type & Enter 'STOP' if Finished)? ", 49));
    });
    app.type("A\r10\r");
    // The typed 10 stays behind the face value prompt on row 9, and the month is now being asked
    // on row 11.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(9, 29, 49), padded("Denomination (Face Value) of Bond 10", 49));
        EXPECT_EQ(s.row(10, 29, 49), padded("Date of Purchase:", 49));
        EXPECT_EQ(s.row(11, 29, 49), padded("Numeric Month (1-12)? ", 49));
    });
    app.type("13\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 49), padded("Numeric Month (1-12)? ", 49));  // 44 blanks, asked again
    });
    // The 2 is accepted as the month, but 1000 is refused as a year, so the year prompt stands
    // empty again. The smallest year taken is 1492.
    app.type("2\r1000\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 49), padded("Numeric Month (1-12)? 2", 49));
        EXPECT_EQ(s.row(12, 29, 49), padded("Year (e.g. 1976)? ", 49));
    });
    // The blank after STOP answers the continue prompt. Without it the run would stop there with
    // the operation still marked for resumption, and the checks for the menu and for Resume::None
    // would fail.
    app.type("2000\rSTOP\r ");
    app.run();
    EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), rec("A", "10", "2", "2000"));
    EXPECT_EQ(app.row(25), kAfterCalcKeys);
    EXPECT_EQ(app.text(6, 29, 49), padded(" Generates a complete file of all of your bonds.", 49));
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    // The name is remembered without its extension.
    EXPECT_EQ(app.shell.state().fileNames[4], "BONDS1");
}

// Creation and addition finish with different messages on the same row. This guards the state that
// chooses between them: an addition, finished or abandoned, must not affect the message of a later
// creation.
TEST(BondFiles, AnAdditionIsReportedOnceThenCreationsAgainSayTheFileIsHere) {
    App app;
    spit(app.dir / "BONDS1.MNY", kM1);
    app.open('U', 3);
    app.type("BONDS1\rSTOP\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(18, 29, 37), "The File BONDS1.MNY has been updated."); });
    // Leaves the continue prompt, so that the following keys reach the menu.
    app.type(" ");
    // The menu still has selection 3 highlighted after the addition; two steps up lead to
    // selection 1, the creation.
    app.keys_({keys::Up, keys::Up, keys::Enter});
    app.type("BONDS2\rSTOP\r");
    app.run();
    // Forty columns end just before the full stop of the message.
    EXPECT_EQ(app.text(18, 29, 40), "File BONDS2.MNY is now in this directory");
    // An addition abandoned by Esc does not make the next creation an update.
    App other;
    spit(other.dir / "BONDS1.MNY", kM1);
    other.open('U', 3);
    other.type("BONDS1\r");
    // During an entry Esc takes effect with the Enter that follows it. That leads to the main
    // menu, from which the category is opened afresh below.
    other.key(keys::Esc);
    other.type("\r");
    other.open('U', 1);
    other.type("BONDS2\rSTOP\r");
    other.run();
    EXPECT_EQ(other.text(18, 29, 40), "File BONDS2.MNY is now in this directory");
}

// ---- evaluation ------------------------------------------------------------

const std::string kHeading = "        SAVINGS BOND PORTFOLIO        $PENNYWIT              03-14-1993";
// The column headings are the same on the printer and on the screen.
const std::string kCols1 = "        SERIAL NO.    FACE VALUE    MONTH YEAR    MINIMUM CURRENT VALUE";
const std::string kCols2 = "        ----------    ----------    ----- ----    ---------------------";

// Builds one expected report line. The widths add up to 65 columns: margin 8, serial 12, gap 2,
// face value 9, gap 7, month 2, gap 2, year 4, gap 6, value 13.
std::string line(std::string_view serial, std::string_view face, std::string_view month, std::string_view year,
                 std::string_view value) {
    // Aligns to the right. The text must not be longer than the width, because the subtraction is
    // unsigned and would wrap round to a huge count.
    auto right = [](std::string_view s, size_t w) { return std::string(w - s.size(), ' ') + std::string(s); };
    return "        " + padded(serial, 12) + "  " + right(face, 9) + "       " + right(month, 2) + "  " +
           right(year, 4) + "      " + right(value, 13);
}

TEST(BondEvaluation, U4OnThePrinterWithTheFileLineAndTheTotal) {
    App app;
    // Four ages as of the date 3/2004 typed below: five years, ten months, two months, and a bond
    // bought one month after that date. The last one is worth $0.00 but is still listed. The total
    // is 67.20 + 51.72 + 50.00 + 0.00 = 168.92.
    spit(app.dir / "BONDS1.MNY", rec("M18005555EE", "100", "3", "1999") + rec("B", "100", "5", "2003") +
                                      rec("C", "100", "1", "2004") + rec("D", "100", "4", "2004"));
    app.open('U', 4);
    app.type("BONDS1\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(9, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(10, 46, 12), " P  PRINTER ");
    });
    // The output choice is a single key without Enter, and lower case is accepted.
    app.type("p");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(12, 29, 31), "Date to use in Computing Value:");
        EXPECT_EQ(s.row(13, 29, 22), "Numeric Month (1-12)? ");
        // The letter P that stood in column 47 has been replaced by character 16, which marks the
        // chosen line.
        EXPECT_EQ(s.at(10, 47).ch, 16);
    });
    app.type("3\r2004\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 10, 53), "Do you wish to place your own title on the schedule? ");
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(13), std::string(80, ' '));  // a cleared screen
    });
    app.type("N\r");
    app.run();
    // A form feed comes back as an element of its own, so page ejects can be compared and counted
    // like lines.
    const auto lines = printedLines(app.printed());
    const std::vector<std::string> want = {
        kHeading,
        "",
        "        File Name: BONDS1        Value Projected to: 3 / 2004 ",
        "",
        kCols1,
        kCols2,
        line("M18005555EE", "$100.", "3", "1999", "$67.20"),
        line("B", "$100.", "5", "2003", "$51.72"),
        line("C", "$100.", "1", "2004", "$50.00"),
        line("D", "$100.", "4", "2004", "$0.00"),
        "",
        "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 168.92 ",
        "\f",
    };
    EXPECT_EQ(lines, want);
    EXPECT_EQ(lines[6].size(), 65u);
    // The whole category screen again, the evaluation highlighted.
    EXPECT_EQ(app.text(1, 1, 17), " EE SAVINGS BONDS");
    // Row 12 is the menu line of selection 4.
    EXPECT_EQ(app.colour(12, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.row(25), "         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu       ");
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    // What goes to the printer is collected in PRINTER.TXT in the same directory. It appears here
    // because this run really printed something.
    EXPECT_EQ(names(app.dir), (std::vector<std::string>{"BONDS1.MNY", "PRINTER.TXT"}));
}

TEST(BondEvaluation, AnEmptyPortfolioAndAnOwnTitle) {
    App app;
    spit(app.dir / "BONDS1.MNY", "");
    app.open('U', 4);
    // P takes effect without Enter, so the 12 behind it is already the month. The Y asks for an
    // own title, which then replaces the standard heading line.
    app.type("BONDS1\rP12\r1999\rY\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 10, 25), "Type and Enter the title:");
        EXPECT_EQ(s.at(12, 10).bg, 4);
    });
    app.type("OUR BONDS\r");
    app.run();
    // With no bonds the file line and the column headings are still printed, followed directly by
    // the blank line and a total of 0 without decimals.
    const auto lines = printedLines(app.printed());
    const std::vector<std::string> want = {
        std::string(36, ' ') + "OUR BONDS",  // (80 - 9) / 2 = 35.5, to the even neighbour
        "",
        "        File Name: BONDS1        Value Projected to: 12 / 1999 ",
        "",
        kCols1,
        kCols2,
        "",
        "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 0 ",
        "\f",
    };
    EXPECT_EQ(lines, want);
}

// Bonds with the serials S1, S2 and so on, all alike in value: each is worth $67.20 in 3/2004. The
// number in the serial tells which bond landed on which line of a page.
std::string portfolio(int bonds) {
    std::string s;
    for (int k = 1; k <= bonds; ++k) s += rec("S" + std::to_string(k), "100", "3", "1999");
    return s;
}

// A printed report goes out a page at a time, not a write per line; the
// file is the same.
TEST(BondEvaluation, ThePrinterGetsAPageAtATime) {
    App app;
    spit(app.dir / "BONDS1.MNY", portfolio(600));
    app.open('U', 4);
    // The last Enter, with nothing typed before it, answers the title question; the report then
    // has the usual six lines above the bonds.
    app.type("BONDS1\rP3\r2004\r\r");
    // Taken after the portfolio has been written, so that the test's own file setup isn't counted.
    const long before = writeCalls();
    app.run();
    const long writes = writeCalls() - before;
    const auto lines = printedLines(app.printed());
    // The 600 bonds make 11 pages: 53 on the first, 58 on each of the next nine, and the remaining
    // 25 on the last. With 6 heading lines, a blank line, the total and 11 ejects that gives 619
    // lines.
    ASSERT_EQ(lines.size(), 6u + 600 + 2 + 11);  // 53 bonds on the first page, 58 on the others
    // 11 pages; a write per line would be 619. The count is the whole
    // process's, a sanitizer's own writes included.
    EXPECT_GE(writes, 11);
    // 619 / 10 is 61 in whole numbers, so the limit leaves room for writes that aren't the
    // report's own but stays far below one per line.
    EXPECT_LT(writes, static_cast<long>(lines.size()) / 10);
}

TEST(BondEvaluation, PrinterPagesOf53Then58) {
    App app;
    spit(app.dir / "BONDS1.MNY", portfolio(120));
    app.open('U', 4);
    app.type("BONDS1\rP3\r2004\r\r");
    app.run();
    const auto lines = printedLines(app.printed());
    ASSERT_EQ(lines.size(), 6u + 120 + 2 + 3);  // two ejects between pages
    // Skips the margin of eight blanks and takes the first four characters of the serial column.
    auto bondAt = [&](size_t i) { return lines[i].substr(8, 4); };
    EXPECT_EQ(bondAt(6), "S1  ");
    EXPECT_EQ(bondAt(58), "S53 ");
    EXPECT_EQ(lines[59], "\f");
    EXPECT_EQ(bondAt(60), "S54 ");
    EXPECT_EQ(bondAt(117), "S111");
    EXPECT_EQ(lines[118], "\f");
    EXPECT_EQ(bondAt(119), "S112");
    EXPECT_EQ(bondAt(127), "S120");
    // The exact total would be 8064.00. The expected line below ends in .01 because the rounding
    // errors of 120 single-precision additions add up to a visible cent; summing in double
    // precision would change the report.
    EXPECT_EQ(lines[128], "");
    // 120 times 67.20 summed in 32 bits.
    EXPECT_EQ(lines[129], "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 8064.01 ");
    EXPECT_EQ(lines[130], "\f");
}

TEST(BondEvaluation, ScreenPagesOf15Then20AndTheTotalOnItsOwnScreen) {
    App app;
    // Fifteen bonds fill the first screen exactly, which leaves no room for the total. It then
    // gets a screen of its own after the pause.
    spit(app.dir / "BONDS1.MNY", portfolio(15));
    app.open('U', 4);
    app.type("BONDS1\rS3\r2004\rN\r");
    app.probe([](const Screen& s) {
        // The screen version leaves out the file name line, so the column headings begin on row 3
        // and the bonds on row 5.
        EXPECT_EQ(s.row(1, 1, static_cast<int>(kHeading.size())), kHeading);
        EXPECT_EQ(s.row(2), std::string(80, ' '));
        EXPECT_EQ(s.row(3, 1, 71), kCols1);
        EXPECT_EQ(s.row(5, 1, 65), line("S1", "$100.", "3", "1999", "$67.20"));
        // Row 19 is the fifteenth bond line, counting from row 5.
        EXPECT_EQ(s.row(19, 1, 12), "        S15 ");
        EXPECT_EQ(s.row(25), kPagePause);
        EXPECT_EQ(s.at(5, 9).fg, 0);
        EXPECT_EQ(s.at(5, 9).bg, 3);
    });
    app.key(keys::chr(' '));
    app.probe([](const Screen& s) {
        // 15 times 67.20 is 1008, shown without decimals because there are no cents.
        EXPECT_EQ(s.row(2, 1, 58), "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS = $ 1008 ");
        EXPECT_EQ(s.row(25), kPagePause);
        EXPECT_EQ(s.row(3), std::string(80, ' '));
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 1, 17), " EE SAVINGS BONDS");
    // Output chosen for the screen must send nothing to the printer.
    EXPECT_EQ(app.printed(), "");
    // Twenty bonds a screen after the first.
    App more;
    // 36 bonds split into 15, 20 and 1. The third screen has room to spare, so the total follows
    // there on row 3, after a blank row, and needs no extra screen.
    spit(more.dir / "BONDS1.MNY", portfolio(36));
    more.open('U', 4);
    more.type("BONDS1\rS3\r2004\rN\r ");
    more.probe([](const Screen& s) {
        EXPECT_EQ(s.row(1, 1, 12), "        S16 ");
        EXPECT_EQ(s.row(20, 1, 12), "        S35 ");
        EXPECT_EQ(s.row(25), kPagePause);
    });
    more.type(" ");
    more.probe([](const Screen& s) {
        EXPECT_EQ(s.row(1, 1, 12), "        S36 ");
        EXPECT_EQ(s.row(3, 1, 50), "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS =");
    });
    more.type("  ");
    more.run();
    EXPECT_EQ(more.text(1, 1, 17), " EE SAVINGS BONDS");
}

// ---- error screens and resumed operations ------------------------------------

TEST(BondErrors, AMissingFileIsNamedAndNotCreated) {
    // Creation is left out because it doesn't need an existing file.
    for (int selection : {2, 3, 4}) {
        SCOPED_TRACE(selection);
        App app;
        app.open('U', selection);
        app.type("mybonds\r");
        // The expectations inside a probe count for nothing if the script never gets to it, so
        // this flag proves that the screen really appeared.
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(11), padded(std::string(30, ' ') + "MYBONDS.MNY is missing.", 80));
            EXPECT_EQ(s.row(12), padded(std::string(22, ' ') + "It must be in the current directory.", 80));
            EXPECT_EQ(s.at(11, 31).bg, 4);
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().lastError, 53);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        EXPECT_FALSE(app.shell.state().openingFile);
        EXPECT_EQ(app.text(1, 1, 17), " EE SAVINGS BONDS");
        // The highlight stands on row 6 whichever of the three operations failed, not on the row
        // of the failed one.
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
        // Looking for the file must not create it, not even for an addition, which would otherwise
        // leave an empty portfolio under a mistyped name.
        EXPECT_TRUE(names(app.dir).empty());
    }
}

TEST(BondErrors, ANameThatLeavesTheDirectoryIsABadFileName) {
    // This is where ../x would end up if the test directory lies directly in the temporary
    // directory. It is removed first so that an old file of that name can't cause a failure.
    const fs::path outside = fs::temp_directory_path() / "X.MNY";
    fs::remove(outside);
    for (const char* typed : {"bond.mny", "../x", "..", "c:bonds", "a:b:x", "my bonds", "a/b", "", "a:", "*", "dir", "a:dir"}) {
        for (int selection : {1, 2, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << "'" << typed << "', selection " << selection);
            App app;
            // With drive A: present, names such as a:dir are judged as names and don't stop
            // earlier at the drive screen.
            app.files.setDrive('A', app.dir);
            // For "dir" and "a:dir" the name itself is well formed, but what it leads to is a
            // directory. It must be refused like the others and be left in place, empty.
            fs::create_directory(app.dir / "DIR.MNY");
            app.open('U', selection);
            app.type(std::string(typed) + "\r");
            bool seen = false;
            app.probe([&](const Screen& s) {
                seen = true;
                EXPECT_EQ(s.row(12), padded(std::string(16, ' ') + "      There is an error in your file name.", 80));
                EXPECT_EQ(s.row(13), padded(std::string(16, ' ') + "          Do NOT use a File Extension.", 80));
                EXPECT_EQ(s.row(14), padded(std::string(16, ' ') + "    Do NOT exceed 8 characters in the name.", 80));
            });
            app.run();
            EXPECT_TRUE(seen);
            EXPECT_EQ(app.shell.state().lastError, 64);
            EXPECT_EQ(app.shell.state().resume, Resume::None);
            EXPECT_EQ(names(app.dir), std::vector<std::string>{"DIR.MNY"});  // nothing made, the directory kept
            EXPECT_TRUE(fs::is_empty(app.dir / "DIR.MNY"));
        }
    }
    EXPECT_FALSE(fs::exists(outside));
}

// Drive A: mapped to a directory that is not there until the floppy screen
// is answered; the operation then starts again without asking the name.
struct DriveCase {
    const char* name;
    int selection;
    std::optional<std::string> before;  // A:BONDS1.MNY once the drive is ready
    std::string typedAfter;
    std::string after;
    std::vector<Row> rows;
};

TEST(BondErrors, DriveNotReadyResumesTheOperationOnTheSameFile) {
    const std::vector<DriveCase> cases = {
        {"create", 1, std::nullopt, "X1\r25\r1\r2000\rSTOP\r", rec("X1", "25", "1", "2000"),
         {{18, "File A:BONDS1.MNY is now in this directory."}}},
        {"create over a file the drive holds", 1, kM1, "STOP\r", "", {}},
        {"delete", 2, kM1 + kC7, "M18005555EE\rN\r", kC7, {}},
        {"add", 3, kM1, "C79995000EE\r50\r1\r1990\rS\r", kM1 + kC7, {{18, "The File A:BONDS1.MNY has been updated."}}},
        {"evaluate", 4, kM1, "S3\r2004\rN\r", kM1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        // Only the path is set here. The directory doesn't exist yet, and that is what makes the
        // drive count as not ready.
        const fs::path floppy = app.dir / "floppy";
        app.files.setDrive('A', floppy);
        app.open('U', c.selection);
        app.type("a:bonds1\r");
        bool seen = false;
        // This probe checks the screen and also puts the floppy in. It has to be queued before the
        // key that answers the screen, since the retry looks at the drive right after that key.
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(11, 29, 33), " Please check your floppy drive. ");
            EXPECT_EQ(s.row(13, 29, 33), "    Press any key when ready.    ");
            EXPECT_EQ(s.at(11, 29).bg, 4);
            EXPECT_EQ(s.row(1, 1, 17), " EE SAVINGS BONDS");  // written over the screen standing
            fs::create_directory(floppy);
            if (c.before) spit(floppy / "BONDS1.MNY", *c.before);
        });
        app.key(keys::chr(' '));
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.row(6, 29, 49), std::string(49, ' '));  // the name is not asked again
            // The same cell had background 4 while the drive screen stood, so this shows that the
            // screen was taken away.
            EXPECT_EQ(s.at(11, 29).bg, 1);
        });
        // An evaluation goes on with the output choice. The typed text is split after its first
        // character, S, so that the date prompt can be checked before the month is entered.
        if (c.selection == 4) {
            app.type(c.typedAfter.substr(0, 1));
            app.probe([](const Screen& s) { EXPECT_EQ(s.row(12, 29, 31), "Date to use in Computing Value:"); });
            app.type(c.typedAfter.substr(1));
            app.probe([](const Screen& s) {
                EXPECT_EQ(s.row(5, 1, 12), "        M180");
                EXPECT_EQ(s.row(7, 1, 50), "        TOTAL MINIMUM VALUE OF ALL SAVINGS BONDS =");
            });
            app.key(keys::chr(' '));
        } else {
            app.type(c.typedAfter);
        }
        app.run();
        EXPECT_TRUE(seen);
        // The code of the handled error remains set after the resumed operation has succeeded.
        EXPECT_EQ(app.shell.state().lastError, 71);
        EXPECT_EQ(slurp(floppy / "BONDS1.MNY"), c.after);
        EXPECT_EQ(names(floppy), std::vector<std::string>{"BONDS1.MNY"});
        // The file belongs in the directory of drive A:, and a copy in the current directory would
        // mean that the resumed operation had lost the drive.
        EXPECT_FALSE(fs::exists(app.dir / "BONDS1.MNY"));
        for (const auto& [row, text] : c.rows) EXPECT_EQ(app.text(row, 29, 49), padded(text, 49)) << "row " << row;
    }
}

// F3 is pressed while a serial is half typed. Afterwards the operation starts again with the same
// file, and the X typed so far is dropped. What each operation had done before differs: a creation
// empties the file once more and loses the first bond, while an addition keeps it and a deletion
// already made stays made.
TEST(BondErrors, AServiceInTheMiddleResumesTheOperation) {
    struct Case {
        const char* name;
        int selection;
        std::string before;
        std::string typed;  // up to the service, pressed during this entry
        std::string typedAfter;
        std::string after;
    };
    const std::vector<Case> cases = {
        // Creation starts again with an empty file at bond No. 1.
        {"create", 1, kQ1, "BONDS1\rM18005555EE\r100\r3\r1986\rX", "C79995000EE\r50\r1\r1990\rSTOP\r ", kC7},
        // Bonds appended before stay.
        {"add", 3, kQ1, "BONDS1\rM18005555EE\r100\r3\r1986\rX", "C79995000EE\r50\r1\r1990\rSTOP\r ", kQ1 + kM1 + kC7},
        {"delete", 2, kQ1 + kM1 + kC7, "BONDS1\rQ1\rY\rX", "C79995000EE\rN\r", kM1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        spit(app.dir / "BONDS1.MNY", c.before);
        app.open('U', c.selection);
        app.type(c.typed);
        app.key(keys::F3);  // the listing of *.MNY, after Enter
        app.key(keys::Enter);
        app.probe([](const Screen& s) { EXPECT_EQ(s.row(5, 1, 20), " Listing of *.MNY   "); });
        // Leaves the listing, which is the point at which the interrupted operation starts again.
        app.key(keys::chr(' '));
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.row(6, 29, 49), std::string(49, ' '));  // no name asked
            // The count restarts at 1 in an addition too, although one bond was entered before the
            // interruption.
            if (c.selection != 2) EXPECT_EQ(s.row(7, 29, 28), "Serial Number of Bond No. 1 ");
            else EXPECT_EQ(s.row(7, 29, 33), "Serial Number of Bond to Delete? ");
        });
        app.type(c.typedAfter);
        app.run();
        EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), c.after);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
    }
}

TEST(BondErrors, AnIncompleteLastRecordIsAFileErrorAndTheFileStaysAsItWas) {
    // The second record stops after the face value, so the file ends while the month is still
    // expected.
    const std::string broken = kM1 + "\"C79995000EE\",50\r\n";
    for (int selection : {2, 4}) {
        SCOPED_TRACE(selection);
        App app;
        spit(app.dir / "BONDS1.MNY", broken);
        app.open('U', selection);
        // The serial X isn't in the file, so the deletion fails on reading the records, not on
        // removing one.
        app.type(selection == 2 ? "BONDS1\rX\r" : "BONDS1\rP3\r2004\rN\r");
        app.run();
        EXPECT_TRUE(app.ended);
        EXPECT_EQ(app.shell.state().lastError, 62);
        EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 62 ");
        EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), broken);
        const auto left = names(app.dir);
        EXPECT_EQ(left.front(), "BONDS1.MNY");
        EXPECT_LE(left.size(), 2u);  // the printer file at most
    }
}
// The three spellings are ones that the C library's strtod accepts as numbers: 0x1p4, for
// instance, is 16. A conversion that relied on it alone would let them into the calculation or the
// rewritten file. They stand in the face value, month and year in turn, each behind one good
// record.
TEST(BondErrors, AFieldTheWriterNeverMakesRefusesTheFile) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"nan", kM1 + "\"C79995000EE\",nan,1,1990\r\n"},
        {"0x1p4", kM1 + "\"C79995000EE\",50,0x1p4,1990\r\n"},
        {"inf", kM1 + "\"C79995000EE\",50,1,inf\r\n"},
    };
    for (const auto& [field, file] : bad)
        for (int selection : {2, 4}) {
            SCOPED_TRACE(field + " in selection " + std::to_string(selection));
            App app;
            spit(app.dir / "BONDS1.MNY", file);
            app.open('U', selection);
            app.type(selection == 2 ? "BONDS1\rX\r" : "BONDS1\rP3\r2004\rN\r");
            app.run();
            EXPECT_TRUE(app.ended);
            EXPECT_EQ(app.shell.state().lastError, 13);
            EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 13 ");
            // The report names the file and the offending field as it stands there, so that the
            // user can find and mend it.
            EXPECT_EQ(app.shell.fatalReport(), "pennywit: Unrecoverable error-- 13: BONDS1.MNY: not a number this "
                                               "program writes: \"" + field + "\"; the file is left as it was");
            EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), file);
            const auto left = names(app.dir);
            EXPECT_EQ(left.front(), "BONDS1.MNY");
            EXPECT_LE(left.size(), 2u);  // the printer file at most
        }
}
// ---- failures while the portfolio is rewritten -----------------------------

const std::string kThree = kM1 + kC7 + kQ1;
const std::string kTwo = kM1 + kQ1;  // after C79995000EE is deleted
constexpr const char* kDeleteC7 = "BONDS1\rC79995000EE\rN\r";

// A reference to the shared table, so a step added there is covered by both tests below without a
// change here.
constexpr auto& kSteps = kReplaceSteps;

// A deletion replaces the file through a scratch copy and a rename. Before the rename a failure
// must leave all three bonds, after it the two remaining ones, and never a mixture.
TEST(BondFaults, AFailureAtEachStepLeavesTheOldOrTheNewPortfolio) {
    for (ReplaceStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        App app;
        spit(app.dir / "BONDS1.MNY", kThree);
        // The hook is called with each step in turn; returning 0 lets the replacement go on. It is
        // local to the loop body, so each round has its own step to fail at.
        ReplaceHook hook([&](ReplaceStep s) -> int {
            if (s == step) throw AppError(ioerr::DeviceIO, "injected failure");
            return 0;
        });
        app.open('U', 2);
        app.type(kDeleteC7);
        app.run();
        EXPECT_TRUE(app.ended);
        EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 57 ");
        // The rename is the turning point: once it has been done the new content stands, even if a
        // later step fails.
        EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), renamedBefore(step) ? kTwo : kThree);
        // Here the program is still running after the failure, so it has to remove its scratch
        // file itself. That is the difference from the killed process in the next test.
        EXPECT_EQ(names(app.dir), std::vector<std::string>{"BONDS1.MNY"});
    }
}

TEST(BondFaults, AProcessKilledAtEachStepLeavesTheOldOrTheNewPortfolio) {
    for (ReplaceStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        int pipefd[2];
        // The child makes its own App directory and is killed without warning, so it sends the
        // path through this pipe before the work begins.
        ASSERT_EQ(pipe(pipefd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            App app;
            const std::string where = app.dir.string();
            // _exit ends the child at once, without exit handlers or a return into the test runner
            // copied by fork. The code 2 stands for a failed write to the pipe.
            if (write(pipefd[1], where.data(), where.size()) != static_cast<ssize_t>(where.size())) _exit(2);
            close(pipefd[1]);
            spit(app.dir / "BONDS1.MNY", kThree);
            FileReplacement::setHook([&](ReplaceStep s) {
                // SIGKILL can't be caught, so no destructor or error handling runs and the
                // directory stays just as it was at this step.
                if (s == step) ::raise(SIGKILL);
                return 0;
            });
            app.open('U', 2);
            app.type(kDeleteC7);
            app.run();
            _exit(3);  // not reached
        }
        // The parent must close its copy of the write end, or the read loop would never see the
        // end of the data.
        close(pipefd[1]);
        std::string where;
        char buf[512];
        // A read may return only part of the path, so the pieces are joined until the child has
        // closed its end.
        for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) where.append(buf, static_cast<size_t>(n));
        close(pipefd[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A normal exit means that the test proved nothing: code 3 is reached when the hook never
        // met the step.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const fs::path left = where;
        EXPECT_EQ(slurp(left / "BONDS1.MNY"), renamedBefore(step) ? kTwo : kThree);
        // A scratch file left behind is neither listed nor in the way: the
        // next deletion on that directory ends with the portfolio alone.
        App next;
        // Copies whatever the killed process left, a scratch file included, into a new App
        // directory, where the next deletion has to cope with it.
        for (const auto& e : fs::directory_iterator(left)) fs::copy(e.path(), next.dir / e.path().filename());
        fs::remove_all(left);
        next.open('U', 2);
        next.type("BONDS1\rM18005555EE\rN\r");
        // Pressed after the deletion, from the menu. The listing must count one file.
        next.key(keys::F3);
        next.probe([](const Screen& s) {
            EXPECT_EQ(s.row(7, 1, 8), "BONDS1  ");
            EXPECT_EQ(s.row(8, 1, 17), "        1 File(s)");
        });
        next.key(keys::chr(' '));
        next.run();
        // M18005555EE goes this time. If the first deletion had taken effect only Q1 is left,
        // otherwise C79995000EE is still there as well.
        EXPECT_EQ(slurp(next.dir / "BONDS1.MNY"), renamedBefore(step) ? kQ1 : kC7 + kQ1);
        EXPECT_EQ(names(next.dir), std::vector<std::string>{"BONDS1.MNY"});
    }
}

TEST(BondFaults, AProcessKilledWhileBondsAreTypedKeepsEveryBondEntered) {
    // Made before the fork, so parent and child both know the path and no pipe is needed.
    const fs::path where = freshDir();
    spit(where / "BONDS1.MNY", kQ1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        App app;
        fs::copy_file(where / "BONDS1.MNY", app.dir / "BONDS1.MNY", fs::copy_options::overwrite_existing);
        app.open('U', 3);
        // There is no STOP: both bonds are complete, but the addition is still waiting for the
        // third serial when the process is killed.
        app.type("BONDS1\rM18005555EE\r100\r3\r1986\rC79995000EE\r50\r1\r1990\r");
        app.probe([&](const Screen&) {
            // Copying through the file system picks up just what has reached the file. A bond
            // still held in a buffer of the process would be missing from SEEN.MNY.
            fs::copy_file(app.dir / "BONDS1.MNY", where / "SEEN.MNY");
            ::raise(SIGKILL);
        });
        app.run();
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(slurp(where / "SEEN.MNY"), kQ1 + kM1 + kC7);
    fs::remove_all(where);
}

TEST(BondDiskFull, DeletionOnAFullDiskKeepsTheOldPortfolio) {
    App app;
    // Declared after app and so destroyed before it, which matters because the mount point lies
    // inside app's directory.
    SmallDisk disk(app.dir / "floppy", "size=64k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    std::string big;
    // The records take 17 to 20 bytes each, 34,890 together, and 34,915 with the one added below.
    // Two copies would need 69,830 bytes, more than the 65,536 of the disk, so the old file fits
    // but its replacement doesn't.
    for (int k = 0; k < 1800; ++k) big += rec("S" + std::to_string(k), "100", "3", "1999");
    big += kC7;
    ASSERT_GT(big.size(), 33000u);  // two copies cannot fit
    spit(app.dir / "floppy" / "BONDS1.MNY", big);
    app.files.setDrive('A', app.dir / "floppy");
    app.open('U', 2);
    app.type("A:BONDS1\rC79995000EE\rN\r");
    app.run();
    EXPECT_TRUE(app.ended);
    EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 61 ");
    EXPECT_EQ(slurp(app.dir / "floppy" / "BONDS1.MNY"), big);
    // The unfinished scratch file must be gone too, as it would go on taking up the space that ran
    // out.
    EXPECT_EQ(names(app.dir / "floppy"), std::vector<std::string>{"BONDS1.MNY"});
}

TEST(BondDiskFull, ABondThatDoesNotFitIsCutOffAndTheFileStillReads) {
    App app;
    SmallDisk disk(app.dir / "floppy", "size=16k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    // Ten bytes short of a whole page, so the next record is half written.
    std::string old;
    while (4086 - old.size() >= 2 * kM1.size()) old += kM1;
    // The repeated 26-byte record stops at 156 copies, 4,056 bytes, leaving 30. A record with this
    // date and face value takes 15 bytes besides the letters of its serial, so 15 letters Q fill
    // the gap exactly.
    old += rec(std::string(4086 - old.size() - 15, 'Q'), "100", "6", "1995");
    ASSERT_EQ(old.size(), 4086u);
    spit(app.dir / "floppy" / "BONDS1.MNY", old);
    // Filled after the portfolio is in place, so that what remains is the unused end of its last
    // page: 4,096 - 4,086 = 10 bytes.
    disk.fill();
    app.files.setDrive('A', app.dir / "floppy");
    app.open('U', 3);
    // The new record needs 25 bytes and just 10 fit. The part that was written has to be cut off
    // again, or the file would end in an incomplete record and be refused with error 62 from then
    // on.
    app.type("A:BONDS1\rC79995000EE\r50\r1\r1990\r");
    app.run();
    EXPECT_TRUE(app.ended);
    EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 61 ");
    EXPECT_EQ(slurp(app.dir / "floppy" / "BONDS1.MNY"), old);
}
TEST(BondEsc, EscAbandonsTheOperationAndKeepsWhatWasWritten) {
    // Esc at the page pause of an evaluation: the main menu, nothing resumed.
    App app;
    spit(app.dir / "BONDS1.MNY", portfolio(30));
    app.open('U', 4);
    app.type("BONDS1\rS3\r2004\rN\r");
    // At a page pause Esc works at once. In an entry, as further down, it needs Enter after it.
    app.key(keys::Esc);
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(1, 1, 9), "$PENNYWIT"); });
    // Esc during an addition: the bond entered before stays.
    app.open('U', 3);
    // One bond is complete and the next serial has just been begun. The first must remain in the
    // file, and the X must leave no trace.
    app.type("BONDS1\rC79995000EE\r50\r1\r1990\rX");
    app.key(keys::Esc);
    app.key(keys::Enter);
    app.run();
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    EXPECT_EQ(slurp(app.dir / "BONDS1.MNY"), portfolio(30) + kC7);
}

}  // namespace
}  // namespace pw::test
