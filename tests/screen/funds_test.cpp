// The mutual-fund category driven through its real screens: performance
// files created, updated with splits and reviewed byte for byte, the
// analysis on screen and printer, the resume protocol, the limits and the
// split revision under injected failures.
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <tuple>

#include "common/numfmt.h"
#include "funds/fund_file.h"
#include "funds/fund_math.h"
#include "support/small_disk.h"
#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"
#include "support/replace_hook.h"

namespace pw::test {
namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }


// Every name in the directory but the printer's file.
std::vector<std::string> dataFiles(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "PRINTER.TXT") out.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so the list is sorted to let callers
    // compare it with a literal vector.
    std::sort(out.begin(), out.end());
    return out;
}

// The file format these tests compare byte for byte: the quoted name, the sales charge as a
// fraction, the net asset value at the start of the first year, then a line per year with
// dividend, capital gain and closing value. Numbers have no leading zero and no trailing zeros, so
// an entry of .70 is stored as .7. Lines end in CR LF.
const std::string kFund1 =
    "\"STEADY GROWTH FUND\"\r\n0\r\n19.56\r\n"
    "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n";
// FUND1 after a two-for-one split.
const std::string kFund1Split =
    "\"STEADY GROWTH FUND\"\r\n0\r\n9.78\r\n"
    "1986,.35,.52,10.805\r\n1987,.825,1.585,9.185\r\n1988,.98,.125,9.48\r\n";
// The same fund with a sales charge of 4.5 percent, held in the file as the fraction .045. The
// yearly amounts are not altered by the charge; it takes effect in the analysis.
const std::string kFund1Charged =
    "\"STEADY GROWTH FUND\"\r\n.045\r\n19.56\r\n"
    "1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n1988,1.96,.25,18.96\r\n";
// Typed to create FUND1 (help topic M1), the file name first.
const std::string kCreateFund1 =
    "FUND1\rPSteady Growth Fund\r0\r1986\r1988\r19.56\r"
    ".70\r1.04\r21.61\r1.65\r3.17\r18.37\r1.96\r.25\r18.96\r";

// A file of `count` consecutive years from `first`, every year alike.
std::string yearsFile(const char* name, int first, int count) {
    // The header says charge 0 and starting value 10, while the years close at 11. A period that
    // begins after `first` therefore starts from 11 and not from 10, which fortyLines has to allow
    // for.
    std::string s = "\"" + std::string(name) + "\"\r\n0\r\n10\r\n";
    for (int y = first; y < first + count; ++y) s += std::to_string(y) + ",.5,1,11\r\n";
    return s;
}
// Covers 1981 to 1989, so the year an update asks for next is 1990.
const std::string kFund5 = yearsFile("FUND FIVE", 1981, 9);

const std::string kContinue = "Press any key to continue.                                      [ESC] Main Menu ";
// The date is a literal, so the report under test has to be produced with that day as its current
// date.
const std::string kReportHeading = blanks(10) + "MUTUAL FUND ANALYSIS        $PENNYWIT              03-14-1993";
const std::vector<std::string> kColumnHeadings = {
    " END OF      (Dollar-Cost Averaging)             (Fixed Investment Growth)    ",
    "  YEAR     Cumulative       Total Value      Value of Initial   Compound Rate",
    "         Amount Invested   of Investments       Investment        of Return",
    " ------  ---------------   --------------    ----------------   -------------",
};
// Must stay above kFund1Lines and kForty's users: constants in one source file are initialised in
// the order they are written, and reportLine reads this template while kFund1Lines is being built.
const std::string kTemplate = "  ####     $$######.        $$#########.      $$#########.        ###.###_%";
std::string reportLine(int year, int invested, int total, int value, double rate) {
    return printUsing(kTemplate, {double(year), double(invested), double(total), double(value), rate});
}
// Worked by hand from kFund1. In 1986 the factor is (21.61 + .7 + 1.04) / 19.56 = 1.19376, so
// $10,000 becomes 11938 and the first $1000 becomes 1194. In 1987 it is (18.37 + 1.65 + 3.17) /
// 21.61 = 1.07311: 11938 grows to 12810, and 1194 plus a new 1000 grows to 2354. The rate is
// compounded from the start: the square root of 1.2810 gives 13.183 percent.
const std::vector<std::string> kFund1Lines = {
    reportLine(1986, 1000, 1194, 11938, 19.376),
    reportLine(1987, 2000, 2354, 12810, 13.183),
    reportLine(1988, 3000, 3865, 14763, 13.865),
};
// The report's lines before its year lines, without an own title.
std::vector<std::string> reportHead(const std::string& fund, int begin) {
    // Five lines here and four column headings make nine, so on the screen the first year line
    // stands in row 10. The paging test depends on that count.
    std::vector<std::string> out = {kReportHeading, "", blanks(10) + "Name of Fund: " + fund, "",
                                    "           ANNUAL INVESTMENTS OF $1000       $10,000 INVESTED ON JAN. 1, " +
                                        std::to_string(begin) + " "};
    out.insert(out.end(), kColumnHeadings.begin(), kColumnHeadings.end());
    return out;
}

// A piece of text expected on the screen, with row and column counted from 1. Just the length of
// `text` is compared, so a case that must prove the rest of a row empty pads its text to 80
// columns.
struct Row {
    int row, col;
    std::string text;
};

// One scripted run: the files put in place, the menu selection, the keys typed, and what must be
// on disk and on the screen when the keys run out. An empty `after` skips the comparison of the
// disk altogether, and an empty `rows` that of the screen.
struct FileCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;  // data files and their bytes
    int selection;
    std::string typed;  // from the file name on; the script ends where the rows are checked
    std::vector<std::pair<std::string, std::string>> after;
    std::vector<Row> rows;
};

// Rows of a screen report from row 1, checked whole.
std::vector<Row> screenRows(const std::vector<std::string>& head, const std::vector<std::string>& lines) {
    // The blank row after the last year line is part of the expectation, so text left over from an
    // earlier screen would be noticed. Row 25 is the prompt line.
    std::vector<Row> out;
    int r = 1;
    for (const auto& h : head) out.push_back({r++, 1, padded(h, 80)});
    for (const auto& l : lines) out.push_back({r++, 1, padded(l, 80)});
    out.push_back({r, 1, blanks(80)});
    out.push_back({25, 1, kContinue});
    return out;
}

// Runs a table of short sessions covering the four selections: 1 creates, 2 updates, 3 reviews and
// 4 analyses. Each case gets a fresh App, so no file or screen state passes from one case to the
// next.
TEST(FundFiles, WorkedExamplesAndHelpTopicsThroughTheScreens) {
    const std::string review2 = blanks(10) + "1987      $1.65        $3.17            $18.37";
    // The `typed` strings follow the prompts exactly. In the split case, C continues, "y" and
    // Enter confirm the split, 2 is the ratio, .5, 1 and 10 are the amounts of 1989, and X ends
    // the update. In the 1776 case the pair 1775 and 1776 is refused, the next pair 1776 and 1776
    // is taken, and 1 is the starting value. With the 4.5 percent charge, 1986 begins with 9550 of
    // the 10,000, and 9550 * 1.19376 gives 11400.
    const std::vector<FileCase> cases = {
        {"M1: create FUND1, 1986 to 1988", {}, 1, kCreateFund1, {{"FUND1.FND", kFund1}},
         {{12, 15, "The File FUND1.FND is now in your current directory."}, {25, 1, kContinue}}},
        {"one year, FUND ONE in capitals", {}, 1, "fund1\rxfund one\r0\r1986\r1986\r19.56\r.70\r1.04\r21.61\r",
         {{"FUND1.FND", "\"FUND ONE\"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n"}},
         {{12, 15, "The File FUND1.FND is now in your current directory."}}},
        {"4.5% stored as .045; 1775 refused, 1776 accepted", {}, 1,
         "OLD\r X\r4.5%\r1775\r1776\r1776\r1776\r1\r.1\r.2\r1.5\r",
         {{"OLD.FND", "\"X\"\r\n.045\r\n1\r\n1776,.1,.2,1.5\r\n"}}, {}},
        {"creating over a file empties it and writes the new years", {{"FUND1.FND", kFund5}}, 1, kCreateFund1,
         {{"FUND1.FND", kFund1}}, {}},
        {"M2: update FUND5 with 1990", {{"FUND5.FND", kFund5}}, 2, "FUND5\rCN\r.52\r1.10\r14.85\rE",
         {{"FUND5.FND", kFund5 + "1990,.52,1.1,14.85\r\n"}},
         {{15, 10, "The file FUND5.FND has been updated."}, {25, 1, kContinue}}},
        {"an update dividend keeps 16 digits", {{"FUND5.FND", kFund5}}, 2, "FUND5\rc\r1.23456789\r1.23456789\r14\rE",
         {{"FUND5.FND", kFund5 + "1990,1.23456789,1.234568,14\r\n"}}, {}},
        {"two years appended in one update", {{"FUND5.FND", kFund5}}, 2, "FUND5\rCN\r1\r2\r3\rCn\r4\r5\r6\rQ",
         {{"FUND5.FND", kFund5 + "1990,1,2,3\r\n1991,4,5,6\r\n"}}, {{15, 10, "The file FUND5.FND has been updated."}}},
        {"a two-for-one split halves every earlier amount", {{"FUND1.FND", kFund1}}, 2,
         "FUND1\rCy\r2\r.5\r1\r10\rX",
         {{"FUND1.FND", kFund1Split + "1989,.5,1,10\r\n"}}, {{15, 10, "The file FUND1.FND has been updated."}}},
        {"M3: review FUND1", {{"FUND1.FND", kFund1}}, 3, "FUND1\r", {{"FUND1.FND", kFund1}},
         {{1, 1, blanks(80)},
          {2, 1, padded(blanks(10) + "STEADY GROWTH FUND   ( 0 % Sales Charge)", 80)},
          {3, 1, padded(blanks(10) + "--------------------------------------------------------", 80)},
          {4, 1, padded(blanks(10) + "YEAR    DIVIDEND   CAPITAL GAIN  CLOSING NET ASSET VALUE", 80)},
          {5, 1, padded(blanks(10) + "1986      $0.70        $1.04            $21.61", 80)},
          {6, 1, padded(review2, 80)},
          {7, 1, padded(blanks(10) + "1988      $1.96        $0.25            $18.96", 80)},
          {8, 1, blanks(80)},
          {25, 1, kContinue}}},
        {"review shows a sales charge of 4.5", {{"FUND1.FND", kFund1Charged}}, 3, "fund1\r", {},
         {{2, 11, "STEADY GROWTH FUND   ( 4.5 % Sales Charge)"}}},
        {"M4: analysis of FUND1, 1986 to 1988, on the screen", {{"FUND1.FND", kFund1}}, 4, "FUND1\rS1986\r1988\rN\r",
         {{"FUND1.FND", kFund1}}, screenRows(reportHead("STEADY GROWTH FUND", 1986), kFund1Lines)},
        {"analysis with a 4.5% sales charge", {{"FUND1.FND", kFund1Charged}}, 4, "FUND1\rs1986\r1988\r\r", {},
         screenRows(reportHead("STEADY GROWTH FUND", 1986),
                    {reportLine(1986, 1000, 1140, 11400, 14.004), reportLine(1987, 2000, 2248, 12234, 10.607),
                     reportLine(1988, 3000, 3691, 14099, 12.131)})},
        {"1987 to 1988 starts from 21.61", {{"FUND1.FND", kFund1}}, 4, "FUND1\rS1987\r1988\rN\r", {},
         screenRows(reportHead("STEADY GROWTH FUND", 1987),
                    {reportLine(1987, 1000, 1073, 10731, 7.311), reportLine(1988, 2000, 2389, 12367, 11.206)})},
        {"1986 to 1995 is cut to 1988", {{"FUND1.FND", kFund1}}, 4, "FUND1\rS1986\r1995\rN\r", {},
         screenRows(reportHead("STEADY GROWTH FUND", 1986), kFund1Lines)},
        {"one year, from the closing value of the year before", {{"FUND1.FND", kFund1}}, 4,
         "FUND1\rS1988\r1988\rN\r", {},
         screenRows(reportHead("STEADY GROWTH FUND", 1988), {reportLine(1988, 1000, 1152, 11524, 15.242)})},
        {"1985 is not in FUND1", {{"FUND1.FND", kFund1}}, 4, "FUND1\rS1985\r1988\r", {{"FUND1.FND", kFund1}},
         {{12, 1, padded(blanks(29) + "START YEAR NOT FOUND", 80)}, {25, 1, kContinue}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        // The files must exist before the category is opened, since the typed keys go on to name
        // them.
        for (const auto& [name, bytes] : c.before) spit(app.dir / name, bytes);
        app.open('M', c.selection);
        app.type(c.typed);
        app.run();
        // A run that stops with an unrecoverable error would make the checks below misleading, so
        // the test ends here instead of going on.
        ASSERT_FALSE(app.ended);
        for (const auto& [name, bytes] : c.after) EXPECT_EQ(slurp(app.dir / name), bytes) << name;
        for (const auto& r : c.rows)
            EXPECT_EQ(app.text(r.row, r.col, static_cast<int>(r.text.size())), r.text) << "row " << r.row;
        // Nothing is left beside the data files.
        std::vector<std::string> names;
        // The names are taken in the order of `after`, while dataFiles returns them sorted. A case
        // with several files has to list them in sorted order.
        for (const auto& [name, bytes] : c.after) names.push_back(name);
        // Cases that leave `after` empty say nothing about the disk, and comparing their directory
        // with an empty list would fail on the file they started with.
        if (!c.after.empty()) {
            EXPECT_EQ(dataFiles(app.dir), names);
        }
    }
}


const std::string kCategoryHeading = "MUTUAL FUNDS";

// From the main menu: the fund category, the selection, the file name.
App& start(App& app, int selection, const std::string& name) {
    app.open('M', selection);
    app.entry(name);
    return app;
}

// Follows one creation from the explanation to the finished file. The probes stand between the
// keys in the script and look at the screen at that point, so moving a key past a probe changes
// what the probe sees.
TEST(FundCreate, ExplanationBandAndEntriesAsTheyAreDrawn) {
    App app;
    spit(app.dir / "FUND1.FND", kFund5);
    start(app, 1, "fund1");
    // Captures by reference because it reads the app's directory. That works since app.run() is
    // called in this test, while the app still exists.
    app.probe([&](const Screen& s) {
        // The old file is emptied as soon as the explanation shows.
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), "");
        EXPECT_EQ(s.row(25), "[P] Proceed                                         [F1] HELP   [ESC] Main Menu ");
        EXPECT_EQ(s.at(25, 1).fg, 12);
        EXPECT_EQ(s.row(8, 30, 28), "MUTUAL FUND PERFORMANCE FILE");
        EXPECT_EQ(s.row(9, 30, 48), "You will need a Prospectus from your fund. In it");
        EXPECT_EQ(s.row(14, 30, 48), " 1. Net Asset Value --                          ");
        EXPECT_EQ(s.row(18, 30, 48), " 3. Distributions from Net Realized Gains       ");
        EXPECT_EQ(s.at(18, 30).fg, 14);
        EXPECT_EQ(s.at(18, 30).bg, 1);
        EXPECT_EQ(s.row(1, 2, 12), kCategoryHeading);  // drawn over the category screen
    });
    app.key(keys::chr('P'));
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(4, 10, 15), "Name of Fund...");
        // Rows 4 and 13 are the edges of the input band in colour 4, tested near the left and the
        // right border. Row 14, just below, must already be back in colour 1.
        for (int row : {4, 13}) {
            EXPECT_EQ(s.at(row, 2).bg, 4);
            EXPECT_EQ(s.at(row, 79).bg, 4);
        }
        EXPECT_EQ(s.at(14, 2).bg, 1);
        EXPECT_EQ(s.at(4, 10).fg, 15);
        EXPECT_EQ(s.at(1, 1).bg, 1);  // the screen was cleared in 14 on 1
    });
    app.type("Steady\r0\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(5, 10, 23), "% Initial Sales Charge ");
        EXPECT_EQ(s.row(6, 10, 12), "TIME PERIOD:");
        EXPECT_EQ(s.row(8, 10, 41), padded("BEGINNING with which year (e.g. 1981)?", 41));
    });
    // The ending year lies before the beginning year, which is refused. Both years are then asked
    // again, not the second one alone.
    app.type("1990\r1989\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 10, 35), "INPUT ERROR, please reenter numbers");
        EXPECT_EQ(s.at(11, 10).fg, 14);
        EXPECT_EQ(s.at(11, 10).bg, 1);
        EXPECT_EQ(s.row(8, 50, 6), blanks(6));  // the typed years are gone
        EXPECT_EQ(s.row(9, 50, 6), blanks(6));
        EXPECT_EQ(s.at(8, 50).bg, 4);
    });
    // More years than the tables hold: refused before any is asked for.
    app.type("1900\r1950\r");
    // 1900 to 1950 counts both ends, so it is 51 years, one over the limit. The message is padded
    // to the 35 characters of the INPUT ERROR text it replaces; without the three blanks the end
    // of that text would remain.
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(11, 10, 35), "AT MOST 50 YEARS, please reenter   "); });
    app.type("1986\r1987\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 10, 41), "Net Asset Value ($) at Beginning of 1986 ");
        EXPECT_EQ(s.at(10, 10).fg, 15);
        EXPECT_EQ(s.at(10, 10).bg, 4);
    });
    // The starting value is asked once, for 1986. A later year starts from the closing value of
    // the year before, which is why the file holds a single starting value.
    app.type("19.56\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 10, 49), "Dividends ($) from Net Investment Income in 1986 ");
    });
    app.type(".7\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(12, 10, 50), "Distributions ($) from Net Realized Gains in 1986 ");
    });
    app.type("1.04\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(13, 10, 35), "Net Asset Value ($) at End of 1986 "); });
    app.type("21.61\r");
    // After the first year a rule of dashes takes the place of the starting value prompt, and the
    // prompts for the next year reuse the rows below it. Row 12 must be blank again before its
    // 1987 prompt is due.
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 10, 56), std::string(56, '-'));
        EXPECT_EQ(s.row(12, 10, 60), blanks(60));
        EXPECT_EQ(s.row(11, 10, 49), "Dividends ($) from Net Investment Income in 1987 ");
    });
    app.type("1.65\r3.17\r18.37\r");
    // The file is complete by the time the message appears, before a key is pressed. The name
    // typed as Steady is stored in capitals.
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(12, 15, 52), "The File FUND1.FND is now in your current directory.");
        EXPECT_EQ(s.row(25), kContinue);
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"),
                  "\"STEADY\"\r\n0\r\n19.56\r\n1986,.7,1.04,21.61\r\n1987,1.65,3.17,18.37\r\n");
    });
    app.key(keys::chr(' '));
    app.run();
    // The whole category screen again, the selection highlighted.
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    // The highlighted row is 4 plus twice the selection: 6 for creating, 8 for updating and 12 for
    // the analysis.
    EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

// The old file is emptied when the explanation is shown and not when the user proceeds. Leaving
// with Esc therefore loses the old contents, and this test fixes that behaviour.
TEST(FundCreate, EscAfterTheExplanationLeavesTheFileEmpty) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    start(app, 1, "FUND1");
    app.key(keys::Esc);
    app.run();
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), "");
}

// A file with no bytes and a file with a header but no years get different messages. The second is
// tested for the update, which needs a last year to continue from. Both ways lead back to the
// category screen with the file unchanged and without a fatal stop.
TEST(FundFiles, AnEmptyFileOrOneWithoutYearsIsSaidPlainly) {
    const struct {
        int selection;
        std::string file, message;
    } cases[] = {
        {2, "", "The file FUND1.FND holds no fund data."},
        {3, "", "The file FUND1.FND holds no fund data."},
        {4, "", "The file FUND1.FND holds no fund data."},
        {2, "\"NONE\"\r\n0\r\n10\r\n", "The file FUND1.FND holds no years to update."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        App app;
        spit(app.dir / "FUND1.FND", c.file);
        start(app, c.selection, "FUND1");
        app.probe([&](const Screen& s) {
            // The expected length comes from the message itself, since the two messages differ in
            // length.
            EXPECT_EQ(s.row(12, 15, int(c.message.size())), c.message);
            EXPECT_EQ(s.row(25), kContinue);
        });
        app.key(keys::chr(' '));
        app.run();
        EXPECT_FALSE(app.ended);
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), c.file);
    }
}

// The name typed has nine characters, one too many. The prompt takes 40 columns and the check
// covers 49, so it also proves that the nine refused characters were wiped.
TEST(FundCreate, ANameOfMoreThanEightCharactersIsAskedAgain) {
    App app;
    start(app, 1, "FUNDNINE9");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 29, 49), padded("File Name (8 characters, NO extension)? ", 49));
    });
    app.entry("a:x").key(keys::chr('P'));
    app.run();
    // A: is not mapped: the floppy screen stands over the dialog.
    EXPECT_EQ(app.shell.state().lastError, 71);
}

// Two years are added in one update, the first with a split and the second without. The prompts
// move after the first year, so the positions checked before and after it are different.
TEST(FundUpdate, PromptsAndTheSplitRevisionAsTheyAreDrawn) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    start(app, 2, "fund1");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 30, 36), "The last year in file FUND1 is 1988 ");
        EXPECT_EQ(s.row(10, 30, 44), "Press C to Continue with the update process.");
        EXPECT_EQ(s.at(10, 36).fg, 15);  // the C
        EXPECT_EQ(s.at(10, 39).fg, 14);
        EXPECT_EQ(s.row(12, 30, 33), "Press any other key to terminate.");
    });
    // Lower case is accepted for the command key here; the second round below uses a capital C.
    app.key(keys::chr('c'));
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 10, 42), "Were the number of shares split in 1989 ? ");
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(10, 30, 20), blanks(20));
    });
    app.entry("Y");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(8, 10, 47), "Number of New Shares issued for Each Old Share ");
    });
    app.entry("2");
    // At this point the screen already says DONE although the revised amounts have not reached the
    // disk. Column 68 is the first asterisk: the text before it starts in column 10 and is 58
    // characters long.
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(8, 10, 66), "The File FUND1.FND is being revised to reflect the split. * DONE *");
        EXPECT_EQ(s.at(8, 68).fg, 15);
        EXPECT_EQ(s.row(10, 10, 49), "Dividends ($) from Net Investment Income in 1989 ");
        EXPECT_EQ(s.at(10, 2).bg, 4);
        EXPECT_EQ(s.at(12, 2).bg, 4);
        EXPECT_EQ(s.at(13, 2).bg, 1);
        // Written with the year, in one replacement: not yet.
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
    });
    app.type("1\r2\r3\r");
    app.probe([](const Screen& s) {
        // Column 10 from now on; the last-year line is gone.
        EXPECT_EQ(s.row(10, 10, 44), "Press C to Continue with the update process.");
        EXPECT_EQ(s.row(8, 30, 20), blanks(20));
    });
    app.key(keys::chr('C'));
    // The year asked about follows the one just added, 1989, and not the last year the file held
    // when the update began.
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(8, 10, 42), "Were the number of shares split in 1990 ? "); });
    app.entry("no");
    app.type("4\r5\r6\r");
    app.key(keys::chr('x'));
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(15, 10, 36), "The file FUND1.FND has been updated.");
        EXPECT_EQ(s.at(15, 10).fg, 15);
    });
    app.key(keys::chr(' '));
    app.run();
    // The split halves the years 1986 to 1988 and the starting value once. The amounts typed for
    // 1989 and 1990 are stored as typed, the second year leaving the earlier ones alone.
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1Split + "1989,1,2,3\r\n1990,4,5,6\r\n");
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));
}

// A key other than C at the first prompt ends the update. Since no year was added there is no "has
// been updated" message, and no further key is needed to reach the menu.
TEST(FundUpdate, AnUpdateEndedAtOnceChangesNothingAndShowsNoMessage) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    start(app, 2, "FUND1");
    app.key(keys::chr('N'));
    app.run();
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);  // straight back to the menu
    EXPECT_EQ(app.text(6, 29, 49), padded(" Updates a file to include new annual data for", 49));
}

// Text that is not a number counts as a ratio of zero, so "none" ends on the same error screen as
// "0". The division fails before anything is written: the file keeps its bytes and no second file
// is left in the directory.
TEST(FundUpdate, ARatioOfZeroIsADivisionByZeroWithTheFileUnchanged) {
    for (const char* ratio : {"0", "", "none"}) {
        SCOPED_TRACE(ratio);
        App app;
        spit(app.dir / "FUND1.FND", kFund1);
        start(app, 2, "FUND1");
        app.key(keys::chr('C')).entry("Y").entry(ratio);
        // Set inside the probe and tested after the run. If the script never reached the probe,
        // its checks would simply not happen, and this flag turns that into a failure.
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = s.row(12, 12, 54) == "One of your inputs has produced a DIVISION BY 0 error.";
        });
        app.run();
        EXPECT_TRUE(seen);
        // Error 11 is the division by zero. It is remembered in the state even though the program
        // carries on to the menu.
        EXPECT_EQ(app.shell.state().lastError, 11);
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
        EXPECT_EQ(dataFiles(app.dir), std::vector<std::string>{"FUND1.FND"});
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    }
}

// Tests both sides of the limit: 51 years, 1900 to 1950, are refused once the ratio is entered,
// and 50 years are revised. The refusal comes before the amounts of the next year are asked for.
TEST(FundUpdate, AFileOfMoreThanFiftyYearsIsNotRevised) {
    App app;
    const std::string file = yearsFile("LONG", 1900, 51);
    spit(app.dir / "LONG.FND", file);
    start(app, 2, "LONG");
    app.key(keys::chr('C')).entry("Y").entry("2");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 10, 47), "A file of more than 50 years cannot be revised.");
        EXPECT_EQ(s.row(25), kContinue);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(slurp(app.dir / "LONG.FND"), file);
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    // Fifty are revised.
    App fifty;
    spit(fifty.dir / "LONG.FND", yearsFile("LONG", 1900, 50));
    start(fifty, 2, "LONG");
    fifty.key(keys::chr('C')).entry("Y").entry("2").type("1\r2\r3\r").run();
    // The first 31 bytes are the header and the first year, enough to show the halving: 10 becomes
    // 5, and .5, 1 and 11 become .25, .5 and 5.5. No closing key is typed, so the file must have
    // been written as soon as the last amount of the new year was entered.
    EXPECT_EQ(slurp(fifty.dir / "LONG.FND").substr(0, 31), "\"LONG\"\r\n0\r\n5\r\n1900,.25,.5,5.5\r\n");
}

// Reviewing, updating and analysing all need an existing file. After the message the category
// screen is drawn afresh with row 6, the first selection, highlighted, whichever selection was
// made.
TEST(FundFiles, AMissingFileShowsItsScreenThenTheMenu) {
    for (int selection : {2, 3, 4}) {
        SCOPED_TRACE(selection);
        App app;
        start(app, selection, "nofile");
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(11, 31, 21), "NOFILE.FND IS MISSING");
            EXPECT_EQ(s.row(12, 23, 36), "It must be in the current directory.");
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        // The state marks a file being opened; a failed opening must clear that mark, or a later
        // error could be taken for one of the same kind.
        EXPECT_FALSE(app.shell.state().openingFile);
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
    }
}

// A field the writer never makes refuses the file: the fatal stop, whose
// report names the file, and the file as it was.
TEST(FundFiles, AFieldTheWriterNeverMakesRefusesTheFile) {
    // Three spellings that a C number parser would take or overflow on: a hexadecimal float, a nan
    // and an exponent too large for a double. They are put in three different fields, the starting
    // value, the dividend and the capital gain, so the check is seen to cover header and year
    // lines.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"0x1p4", "\"ODD\"\r\n0\r\n0x1p4\r\n1986,.7,1.04,21.61\r\n"},
        {"nan", "\"ODD\"\r\n0\r\n19.56\r\n1986,nan,1.04,21.61\r\n"},
        {"1e999", "\"ODD\"\r\n0\r\n19.56\r\n1986,.7,1e999,21.61\r\n"},
    };
    // The keys would carry each operation to its end if the file were accepted, so a missing check
    // would show up as a normal finish and not as a script that stopped short.
    const std::pair<int, std::string> operations[] = {{2, "N"}, {3, ""}, {4, "S1986\r1986\rN\r"}};
    for (const auto& [field, file] : bad)
        for (const auto& [selection, typed] : operations) {
            SCOPED_TRACE(field + " in selection " + std::to_string(selection));
            App app;
            spit(app.dir / "FUND1.FND", file);
            start(app, selection, "FUND1").type(typed);
            app.run();
            EXPECT_TRUE(app.ended);
            // Error 13 is the one recorded for a field that cannot be read as a number of this
            // program's making.
            EXPECT_EQ(app.shell.state().lastError, 13);
            EXPECT_EQ(app.text(1, 1, 25), "Unrecoverable error-- 13 ");
            EXPECT_EQ(app.shell.fatalReport(), "pennywit: Unrecoverable error-- 13: FUND1.FND: not a number this "
                                               "program writes: \"" + field + "\"; the file is left as it was");
            EXPECT_EQ(slurp(app.dir / "FUND1.FND"), file);
            EXPECT_EQ(dataFiles(app.dir), std::vector<std::string>{"FUND1.FND"});
        }
}

// Walks through the analysis dialog to the finished report, including the two refusals of the
// period and an own title.
TEST(FundAnalysis, DialogAsItIsDrawn) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    start(app, 4, "FUND1");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(10, 46, 15), "SEND OUTPUT TO:");
        EXPECT_EQ(s.row(11, 46, 12), " S  SCREEN  ");
        EXPECT_EQ(s.row(12, 46, 12), " P  PRINTER ");
        EXPECT_EQ(s.row(1, 2, 12), kCategoryHeading);
    });
    app.key(keys::chr('s'));
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(6, 10, 18), "EVALUATION PERIOD:");
        EXPECT_EQ(s.at(6, 10).fg, 14);
        EXPECT_EQ(s.at(6, 10).bg, 1);
        EXPECT_EQ(s.at(8, 2).bg, 4);
        EXPECT_EQ(s.at(9, 79).bg, 4);
        EXPECT_EQ(s.at(10, 2).bg, 1);
        EXPECT_EQ(s.row(8, 10, 38), "BEGINNING with which year (e.g. 1981)?");
        EXPECT_EQ(s.at(8, 10).fg, 15);
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
    });
    // The first pair runs backwards and the second spans 51 years. They are tried in this order so
    // that the shorter second message has to cover the longer first one.
    app.type("1988\r1986\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(11, 10, 35), "INPUT ERROR, please reenter numbers"); });
    app.type("1900\r1950\r");
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(11, 10, 35), "AT MOST 50 YEARS, please reenter   "); });
    app.type("1986\r1988\r");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 10, 37), blanks(37));  // the error message is gone
        EXPECT_EQ(s.at(11, 10).bg, 1);
        EXPECT_EQ(s.row(15, 10, 53), "Do you wish to place your own title on the schedule? ");
    });
    // Answering yes brings up an extra entry line for the title. The other analysis cases answer N
    // or just press Enter and go straight to the report.
    app.entry("y");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(16, 10, 25), "Type and Enter the title:");
        EXPECT_EQ(s.at(17, 10).bg, 4);
        EXPECT_EQ(s.at(17, 69).bg, 4);
    });
    app.entry("MY FUND");
    // An own title replaces the heading and the fund's name line.
    app.probe([](const Screen& s) {
        // The title is centred in 80 columns: seven characters leave 73, and half of that, rounded
        // down, is 36 blanks. It takes two rows less than the usual heading, so the year lines
        // begin in row 8 and not in row 10.
        EXPECT_EQ(s.row(1), padded(blanks(36) + "MY FUND", 80));
        EXPECT_EQ(s.row(2), blanks(80));
        EXPECT_EQ(s.row(3), padded("           ANNUAL INVESTMENTS OF $1000       $10,000 INVESTED ON JAN. 1, 1986 ", 80));
        EXPECT_EQ(s.row(8), padded(kFund1Lines[0], 80));
        EXPECT_EQ(s.row(10), padded(kFund1Lines[2], 80));
        EXPECT_EQ(s.row(25), kContinue);
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    EXPECT_EQ(app.colour(12, 3), std::make_pair(1, 7));
}

// Forty years, 1950 to 1989, in the file; the expected year lines.
const std::string kForty = yearsFile("FORTY", 1950, 40);
// The expected lines come from funds::analyse itself, so the tests that use them check paging and
// printing and not the arithmetic. The arithmetic is checked by the figures in kFund1Lines.
std::vector<std::string> fortyLines(int first, int count) {
    std::vector<funds::YearLine> years;
    // The amounts must match what yearsFile writes for a year, .5, 1 and 11, or the expected lines
    // would belong to another file.
    for (int y = first; y < first + count; ++y) years.push_back({float(y), .5f, 1, 11});
    std::vector<std::string> out;
    // A period from 1950 starts from the header value 10; a later one starts from the 11 at which
    // the year before closed.
    const float start = first == 1950 ? 10.0f : 11.0f;
    for (const auto& l : funds::analyse(0, start, float(first), years))
        out.push_back(printUsing(kTemplate, {double(l.year), l.invested, double(l.total), double(l.value), double(l.rate)}));
    return out;
}

// Nine heading rows and 13 years fill rows 1 to 22 of the first page. Later pages have no heading
// and hold 20 years, so 40 years split into 13, 20 and 7.
TEST(FundAnalysis, TheScreenShowsThirteenYearsFirstThenTwentyAPage) {
    const auto lines = fortyLines(1950, 40);
    App app;
    spit(app.dir / "FORTY.FND", kForty);
    start(app, 4, "FORTY");
    app.key(keys::chr('S')).type("1950\r1989\rN\r");
    app.probe([&](const Screen& s) {
        const auto head = reportHead("FORTY", 1950);
        for (size_t k = 0; k < head.size(); ++k) EXPECT_EQ(s.row(int(k) + 1), padded(head[k], 80)) << k;
        // Year lines start in row 10, below the nine heading rows, and the thirteenth stands in
        // row 22.
        for (int k = 0; k < 13; ++k) EXPECT_EQ(s.row(10 + k), padded(lines[size_t(k)], 80)) << k;
        EXPECT_EQ(s.row(23), blanks(80));
        EXPECT_EQ(s.row(25), kPagePause);
    });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        for (int k = 0; k < 20; ++k) EXPECT_EQ(s.row(1 + k), padded(lines[size_t(13 + k)], 80)) << k;
        EXPECT_EQ(s.row(25), kPagePause);
    });
    app.key(keys::chr(' '));
    app.run();
    // The last page starts at index 33, after the 13 and 20 lines already shown, and the seven
    // that remain end in row 7. The blank row 8 and the other prompt in row 25 show that the old
    // page was cleared and that nothing follows.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(app.row(1 + k), padded(lines[size_t(33 + k)], 80)) << k;
    EXPECT_EQ(app.row(8), blanks(80));
    EXPECT_EQ(app.row(25), kContinue);
}

// The form feed stands alone as the last entry, which is how the single page eject at the end of a
// report is expected.
std::vector<std::string> printedReport(const std::vector<std::string>& head, const std::vector<std::string>& lines) {
    std::vector<std::string> out = head;
    out.insert(out.end(), lines.begin(), lines.end());
    out.push_back("\f");
    return out;
}

// What reports_test.cpp prints again after a printer failure, too.
TEST(FundAnalysis, ThePrinterGetsEveryLineWithoutBreaksAndOneEject) {
    struct Case {
        std::string name, file, typed;
        std::vector<std::string> want;
    };
    // 39 and 40 years are more than a screen page holds, so a pause or heading carried over from
    // the screen output would show up here. Starting in 1951 also tests a period that begins
    // inside the file.
    const Case cases[] = {
        {"FORTY", kForty, "1951\r1989\rN\r", printedReport(reportHead("FORTY", 1951), fortyLines(1951, 39))},
        {"FORTY", kForty, "1950\r1989\rN\r", printedReport(reportHead("FORTY", 1950), fortyLines(1950, 40))},
        {"FUND1", kFund1, "1986\r1988\rN\r", printedReport(reportHead("STEADY GROWTH FUND", 1986), kFund1Lines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        App app;
        spit(app.dir / (c.name + ".FND"), c.file);
        start(app, 4, c.name);
        app.key(keys::chr('p')).type(c.typed);
        app.run();
        EXPECT_EQ(printedLines(app.printed()), c.want);
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    }
}

// Two kinds of failure end on a red screen. Gaps are found as soon as the period is entered, so
// those scripts have no answer to the title question; a zero value fails in the calculation, after
// that question, so those scripts include the N.
TEST(FundAnalysis, FilesThatCannotBeAnalysed) {
    struct Case {
        const char* name;
        std::string file, typed;
        int error;             // 0: a red screen of its own
        std::string message;   // row 12 from column 1
    };
    // 1987 is missing. The period 1988 to 1989 is itself unbroken but is refused too, because the
    // gap before it is also looked at.
    const std::string gap = "\"GAP\"\r\n0\r\n10\r\n1986,1,1,11\r\n1988,1,1,12\r\n1989,1,1,13\r\n";
    const std::vector<Case> cases = {
        {"a gap in the period", gap, "1986\r1989\r", 0, blanks(19) + "THE YEARS IN THE FILE ARE NOT CONSECUTIVE"},
        {"a gap before the period", gap, "1988\r1989\r", 0, blanks(19) + "THE YEARS IN THE FILE ARE NOT CONSECUTIVE"},
        {"a closing value of 0", "\"Z\"\r\n0\r\n10\r\n1986,1,1,0\r\n", "1986\r1986\rN\r", 11,
         blanks(11) + "One of your inputs has produced a DIVISION BY 0 error."},
        {"a starting value of 0", "\"Z\"\r\n0\r\n0\r\n1986,1,1,10\r\n", "1986\r1986\rN\r", 11,
         blanks(11) + "One of your inputs has produced a DIVISION BY 0 error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        spit(app.dir / "F.FND", c.file);
        start(app, 4, "F");
        app.key(keys::chr('S')).type(c.typed);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 1, int(c.message.size())), c.message);
            EXPECT_EQ(s.at(1, 1).bg, 4);
        });
        app.key(keys::chr(' '));
        app.run();
        EXPECT_TRUE(seen);
        // The message about the years is not a numbered error, so lastError stays 0 in those
        // cases, while the two divisions by zero record 11.
        EXPECT_EQ(app.shell.state().lastError, c.error);
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    }
}

// A file edited by hand holds plain decimals the writer never makes; they
// read as numbers, and an update leaves them as they were.
TEST(FundReview, PlainDecimalsOfAHandEditedFileAreNumbers) {
    // Has the forms a person might type: a plus sign, trailing zeros, an exponent, a leading zero
    // and a bare decimal point. 1.5E2 must be shown as $150.00 and 18. as $18.00. The review
    // leaves the bytes as they are and does not rewrite them in its own style.
    const std::string edited = "\"EDITED\"\r\n+0\r\n18.00\r\n1986,.50,1.5E2,+21.610\r\n1987,0.25,1e0,18.\r\n";
    App app;
    spit(app.dir / "EDITED.FND", edited);
    start(app, 3, "EDITED");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(2, 11, 28), "EDITED   ( 0 % Sales Charge)");
        EXPECT_EQ(s.row(5, 1, 56), "          1986      $0.50      $150.00            $21.61");
        EXPECT_EQ(s.row(6, 1, 56), "          1987      $0.25        $1.00            $18.00");
    });
    app.key(keys::chr(' '));
    app.run();
    EXPECT_FALSE(app.ended);
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    EXPECT_EQ(slurp(app.dir / "EDITED.FND"), edited);
}

// 45 years make pages of 20, 20 and 5. The four heading rows are repeated on each page, so the
// years occupy rows 5 to 24 and row 25 is left for the prompt.
TEST(FundReview, MoreThanTwentyYearsArePagedWithTheHeadingOnEachPage) {
    App app;
    spit(app.dir / "FORTY.FND", yearsFile("FORTY", 1950, 45));
    start(app, 3, "FORTY");
    auto page = [&](int first, int count, const std::string& bottom) {
        // Copies its captures because the check is carried out later, in app.run(), when the
        // parameters of `page` no longer exist.
        app.probe([=](const Screen& s) {
            EXPECT_EQ(s.row(1), blanks(80));
            EXPECT_EQ(s.row(2, 11, 27), "FORTY   ( 0 % Sales Charge)");
            EXPECT_EQ(s.row(4, 11, 4), "YEAR");
            for (int k = 0; k < count; ++k)
                EXPECT_EQ(s.row(5 + k), padded(blanks(10) + std::to_string(first + k) +
                                                   "      $0.50        $1.00            $11.00", 80));
            // A full page of 20 ends in row 24, directly above the prompt, so there is no blank
            // row to look for.
            if (count < 20) {
                EXPECT_EQ(s.row(5 + count), blanks(80));
            }
            EXPECT_EQ(s.row(25), bottom);
        });
    };
    page(1950, 20, kPagePause);
    app.key(keys::chr(' '));
    page(1970, 20, kPagePause);
    app.key(keys::chr(' '));
    page(1990, 5, kContinue);
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    // Twenty fit on one page, none scrolled away.
    App twenty;
    // The exact fit: 1969 stands in row 24 under the prompt that ends the report, so no empty
    // second page is offered.
    spit(twenty.dir / "T.FND", yearsFile("T", 1950, 20));
    start(twenty, 3, "T").run();
    EXPECT_EQ(twenty.text(2, 11, 23), "T   ( 0 % Sales Charge)");
    EXPECT_EQ(twenty.text(24, 11, 4), "1969");
    EXPECT_EQ(twenty.row(25), kContinue);
}

// F3 shows a listing of the fund files in the middle of a creation. Afterwards the operation
// starts again from the explanation, without asking for the file name a second time.
TEST(FundResume, AServiceDuringCreationShowsTheExplanationAgainAndEmptiesTheFileAgain) {
    App app;
    spit(app.dir / "FUND1.FND", kFund5);
    start(app, 1, "FUND1");
    int explained = 0;
    // Used by two probes, before the service and after it, and counts how often the explanation
    // was really on the screen. The final count must be 2.
    auto explanation = [&](const Screen& s) {
        explained += s.row(8, 30, 28) == "MUTUAL FUND PERFORMANCE FILE";
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), "");
    };
    app.probe(explanation);
    app.key(keys::F3);
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(5, 1, 17), " Listing of *.FND"); });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        explanation(s);
        EXPECT_EQ(app.shell.state().resume, Resume::Operation);
        // Puts text into the file behind the program's back while the explanation is showing. The
        // finished file must still be exactly kFund1, which proves that the creation replaces what
        // is there and does not append to it.
        spit(app.dir / "FUND1.FND", "left over");
    });
    app.type(kCreateFund1.substr(6));  // from the key that proceeds, without the name
    app.key(keys::chr(' '));
    app.run();
    EXPECT_EQ(explained, 2);
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
    EXPECT_EQ(app.shell.state().resume, Resume::None);
}

// 1989 is finished and on disk when F3 interrupts the entry of 1990. The update then starts again
// by reading the file, so 1989 is now its last year and the 4 already typed for 1990 is dropped.
TEST(FundResume, AServiceDuringAnUpdateReadsTheFileAgainAndKeepsTheYearsAppended) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    start(app, 2, "FUND1");
    app.key(keys::chr('C')).entry("N").type("1\r2\r3\r");
    app.key(keys::chr('C')).entry("N").type("4");
    app.key(keys::F3).key(keys::Enter);  // acts once the entry ends
    app.key(keys::chr(' '));             // the end of the listing
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(8, 30, 36), "The last year in file FUND1 is 1989 "); });
    app.key(keys::chr('X'));  // nothing added since the update started again: no message
    app.run();
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1 + "1989,1,2,3\r\n");
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
}

// The file is named on drive A before that drive is available. The floppy screen waits for a key,
// the operation then starts again with the same name, and this is tried for updating, reviewing
// and analysing.
TEST(FundResume, ADriveNotReadyShowsTheFloppyScreenThenTheOperationStartsAgain) {
    const struct {
        int selection;
        std::string keys;  // after the file is found
        std::string row8;  // at column 30
    } cases[] = {
        {2, "X", "The last year in file A:FUND1 is 1988 "},
        {3, " ", ""},
        {4, "S1985\r1988\r ", ""},  // START YEAR NOT FOUND on red, then the menu
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        App app;
        // The directory that will serve as drive A is prepared with its file first, but it is not
        // attached yet, so the first attempt to open the file fails.
        const auto drive = app.dir / "floppy";
        std::filesystem::create_directory(drive);
        spit(drive / "FUND1.FND", kFund1);
        start(app, c.selection, "a:fund1");
        bool seen = false;
        // Attaches the drive while the floppy screen is showing, before the key that lets the
        // program try again.
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(11, 29, 33), " Please check your floppy drive. ");
            EXPECT_EQ(s.row(13, 29, 33), "    Press any key when ready.    ");
            EXPECT_EQ(s.row(6, 29, 40), "File Name (8 characters, NO extension)? ");  // written over the screen
            app.files.setDriveA(drive);
        });
        app.key(keys::chr(' '));
        if (!c.row8.empty()) app.probe([&](const Screen& s) { EXPECT_EQ(s.row(8, 30, int(c.row8.size())), c.row8); });
        if (c.selection == 3)
            app.probe([](const Screen& s) { EXPECT_EQ(s.row(5, 11, 4), "1986"); });
        app.type(c.keys);
        app.run();
        EXPECT_TRUE(seen);
        // Error 71, the drive not ready, stays recorded after the recovery, whereas the resume
        // mark has to be cleared.
        EXPECT_EQ(app.shell.state().lastError, 71);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
        EXPECT_EQ(slurp(drive / "FUND1.FND"), kFund1);
        // The menu drawn after the re-entry call stands on cyan.
        EXPECT_EQ(app.colour(2, 40), std::make_pair(0, 3));
        EXPECT_EQ(app.colour(23, 40).second, 3);
    }
}

// The keys of a two-for-one split of FUND1 in an update, and the year after it.
App& splitFund1(App& app) {
    return start(app, 2, "FUND1").key(keys::chr('C')).entry("Y").entry("2").type("1\r2\r3\r");
}
const std::string kFund1SplitAndYear = kFund1Split + "1989,1,2,3\r\n";

constexpr auto& kSteps = kReplaceSteps;

// Makes the replacement fail with a full disk at one step per round. Up to the rename the old file
// must still be there complete, and after it the new one; a mixture of the two is a failure at
// whichever step it occurs.
TEST(FundSplitFaults, AFailureAtEachStepLeavesTheOldOrTheRevisedFileComplete) {
    for (ReplaceStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        App app;
        spit(app.dir / "FUND1.FND", kFund1);
        // Called at the steps of the replacement; it throws at the chosen one and returns 0 to let
        // the others go ahead.
        ReplaceHook hook([&](ReplaceStep s) -> int {
            if (s == step) throw AppError(err::DiskFull, "injected");
            return 0;
        });
        splitFund1(app).run();
        // A full disk is an unrecoverable error; the file is whole either way.
        EXPECT_TRUE(app.ended);
        EXPECT_EQ(app.shell.state().lastError, 61);
        EXPECT_EQ(app.text(1, 1, 23), "Unrecoverable error-- 6");
        // The expected contents depend on whether the rename came before the failing step. The
        // revised file includes the year 1989, because the split and the new year are written
        // together.
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), renamedBefore(step) ? kFund1SplitAndYear : kFund1);
        // Whatever the replacement puts beside the file while it works has to be removed when the
        // error is handled.
        EXPECT_EQ(dataFiles(app.dir), std::vector<std::string>{"FUND1.FND"});
    }
}

// A drive that is not ready can be recovered from, unlike a full disk, so the update starts again
// instead of stopping the program.
TEST(FundSplitFaults, ADriveNotReadyBeforeTheRenameLeavesTheOldFileAndTheUpdateStartsAgain) {
    App app;
    spit(app.dir / "FUND1.FND", kFund1);
    ReplaceHook hook([&](ReplaceStep s) -> int {
        if (s == ReplaceStep::Rename) throw AppError(err::DiskNotReady, "injected");
        return 0;
    });
    splitFund1(app);
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 33), " Please check your floppy drive. ");
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
        // The hook is taken away before the key that retries; otherwise the second replacement
        // would fail in the same way and the floppy screen would come back.
        FileReplacement::setHook({});
    });
    app.key(keys::chr(' '));
    // The update from its start: the file as it was, the split asked again.
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(8, 30, 36), "The last year in file FUND1 is 1988 "); });
    // X ends the update and the space after it dismisses the message that the file has been
    // updated.
    app.key(keys::chr('C')).entry("Y").entry("2").type("1\r2\r3\rX ");
    app.run();
    // Shows that the second attempt worked from the old amounts: the starting value is 9.78, half
    // of 19.56, and not 4.89, which a second halving would give.
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1Split + "1989,1,2,3\r\n");
    EXPECT_EQ(dataFiles(app.dir), std::vector<std::string>{"FUND1.FND"});
    EXPECT_EQ(app.text(1, 2, 12), kCategoryHeading);
}

// The split and the year after it are one replacement: leaving during the
// year entry (Esc, F4's shell) changes nothing, so the next update asks
// about the same split of the same file and never halves it twice.
TEST(FundSplitFaults, LeavingDuringTheYearEntryKeepsTheFileUnsplit) {
    for (const bool shell : {false, true}) {
        SCOPED_TRACE(shell ? "F4" : "Esc");
        App app;
        spit(app.dir / "FUND1.FND", kFund1);
        // One amount of 1989 is entered, so the ratio has been accepted and the screen reports the
        // split, but the year is incomplete.
        start(app, 2, "FUND1").key(keys::chr('C')).entry("Y").entry("2").type("1\r");
        // The runner returns an outcome at once, so F4 starts no real shell during the test.
        app.launcher.setRunner([](const std::vector<std::string>&) { return ChildOutcome{true, 0, 0}; });
        // Esc needs Enter after it, as the prompt line for entries says; F4 is sent as a single
        // key.
        if (shell) app.key(keys::F4);
        else app.key(keys::Esc).key(keys::Enter);
        app.run();
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
        EXPECT_EQ(dataFiles(app.dir), std::vector<std::string>{"FUND1.FND"});
    }
}

// Repeats the failure test with the process killed outright. SIGKILL cannot be caught, so no
// handler or destructor in the child can tidy up, and the file must be whole by the order of the
// steps alone. The directory listing is not compared here, since nothing in the killed process
// could have removed a leftover.
TEST(FundSplitFaults, AKillAtEachStepLeavesTheOldOrTheRevisedFileComplete) {
    for (ReplaceStep step : kSteps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Carries the name of the child's directory to the parent, which cannot know it otherwise
        // because the App is made after the fork.
        int pipefd[2];
        ASSERT_EQ(::pipe(pipefd), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipefd[0]);
            // Created in the child and not in the parent: the kill keeps its destructor from
            // running, so the directory survives for the parent to examine.
            App app;
            const std::string dir = app.dir.string();
            if (::write(pipefd[1], dir.data(), dir.size()) != static_cast<ssize_t>(dir.size())) _exit(2);
            ::close(pipefd[1]);
            spit(app.dir / "FUND1.FND", kFund1);
            FileReplacement::setHook([&](ReplaceStep s) {
                // The process ends inside the hook, at the chosen step, and the return below is
                // reached just for the other steps.
                if (s == step) ::raise(SIGKILL);
                return 0;
            });
            splitFund1(app).run();
            // Reached if the chosen step never came up. The exit code 3 is not a death by signal,
            // so the parent reports it as a failure. _exit also keeps the child from running the
            // exit handlers and flushing the buffers it inherited from the test program.
            _exit(3);
        }
        ::close(pipefd[1]);
        std::string dir;
        char buf[256];
        // Reads until end of file, which comes once both processes have closed their writing ends.
        // That is why the parent closes its own copy first; with it open this loop would wait
        // forever.
        for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) dir.append(buf, static_cast<size_t>(n));
        ::close(pipefd[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Accepts just a death by SIGKILL. Another signal or a normal exit would mean that the
        // chosen step was not the place where the child stopped.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        // With an empty name the checks below would look for FUND1.FND in the current directory,
        // so the test stops here.
        ASSERT_FALSE(dir.empty());
        EXPECT_EQ(slurp(std::filesystem::path(dir) / "FUND1.FND"),
                  renamedBefore(step) ? kFund1SplitAndYear : kFund1);
        // The killed child could not remove its directory, so the parent does it once the file has
        // been compared.
        std::filesystem::remove_all(dir);
    }
}

// A real full disk: a file system of 64 KiB mounted over the app's
// directory (root only).
TEST(FundSplitFaults, AFullDiskIsErrorSixtyOneWithTheOldFileKept) {
    App app;
    SmallDisk disk(app.dir, "size=64k");  // unmounted before the app removes its directory
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    // Written after the mount, so that it lies on the small file system, and before fill() uses up
    // the space. The revision then has no room left for its new copy.
    spit(app.dir / "FUND1.FND", kFund1);
    disk.fill();
    splitFund1(app).run();
    EXPECT_TRUE(app.ended);
    EXPECT_EQ(app.shell.state().lastError, 61);
    EXPECT_EQ(slurp(app.dir / "FUND1.FND"), kFund1);
    // FILLER is the file that takes up the space, and it sorts before FUND1.FND. No partly written
    // copy may stand beside the two.
    EXPECT_EQ(dataFiles(app.dir), (std::vector<std::string>{"FILLER", "FUND1.FND"}));
}
}  // namespace
}  // namespace pw::test
