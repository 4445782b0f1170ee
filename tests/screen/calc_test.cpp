// `pennywit calc` against the screens: the same worked examples typed into
// the dialogs and given as options show the same lines; the reports as the
// printer gets them; data files only read; the strict reading of the inputs.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/calc.h"
#include "screen/calc_cases.h"
#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"

namespace pw::test {
namespace {

// Runs `pennywit calc` inside the test process, keeps its exit status, standard output and
// standard error as one value, and holds them against expected lines or against what the dialogs
// give. For a comparison the test drives an App through the same example by keys, then runs the
// command with the example as options and compares the text line by line. Tests with data files
// put them in the App's directory and make that the current directory while the command runs. The
// standard streams' buffers and the current directory belong to the whole process, so two of these
// runs must not overlap, and each helper puts back what it changed.
struct CalcRun {
    int status;
    std::string out, err;
};

// The command as main runs it, its output caught; over the categories
// given, or the program's own.
CalcRun calc(const std::vector<std::string>& words, std::span<const calc::CalcCategory> categories = {}) {
    // The command's name comes first, as the words after the program's name would: {"loan",
    // "term"} becomes calc, loan, term. The pointers lead into the caller's strings, so `words`
    // must stay unchanged until runCalc returns.
    std::vector<const char*> args{"calc"};
    for (const auto& w : words) args.push_back(w.c_str());
    std::ostringstream out, err;
    // rdbuf hands back the buffer it replaces. Both are kept because `out` and `err` die with this
    // function: unless the old ones are put back before the return, std::cout and std::cerr would
    // go on writing into destroyed buffers.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    // An empty span means the program's own categories, so this helper cannot run the command over
    // a list of no categories.
    const int status = categories.empty() ? runCalc(args) : runCalc(args, categories);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

// Cuts at each newline and drops it. A newline at the end adds no empty line, but empty lines in
// between stay: "a\n\nb\n" gives "a", "" and "b", and empty text gives no lines at all. A carriage
// return is kept, which is why the CSV rows below are expected to end in \r.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The run's data files are those of its directory.
class InDirectory {
public:
    // old_ is set in the initialiser list, before the body changes directory; set afterwards it
    // would hold `dir`, and the destructor would have nothing to go back to.
    explicit InDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    // Going back in the destructor covers each way out of the scope, an exception among them, so
    // the next test does not start in this one's directory.
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// The result already holds copies of the caught text when `here` goes out of scope, so the caller
// gets it with the former directory in force again. Relative paths among the words are meant from
// `dir`.
CalcRun calcIn(const std::filesystem::path& dir, const std::vector<std::string>& words) {
    InDirectory here(dir);
    return calc(words);
}

// What the printer got, without its page ejects.
std::vector<std::string> printedWithoutEjects(const App& app) {
    // A line is dropped when it is a form feed and nothing else. One that shares its line with
    // text stays, and so shows up as a difference.
    std::vector<std::string> printed;
    for (const std::string& l : printedLines(app.printed()))
        if (l != "\f") printed.push_back(l);
    return printed;
}

// The same lines; the headings' date is today's, everything else the same.
void expectPrinterLines(const std::vector<std::string>& lines, const std::vector<std::string>& printed) {
    // The loop indexes both lists by k, so unequal lengths must stop here. ASSERT_EQ leaves this
    // helper alone: the test that called it is marked failed but goes on with its own next checks.
    ASSERT_EQ(lines.size(), printed.size());
    for (size_t k = 0; k < lines.size(); ++k) {
        // The command's line decides whether this is a heading, and the printed one is then cut in
        // the same way. Of a heading the first 60 characters are compared; a shorter line is
        // compared whole, as substr stops at its end.
        const bool heading = lines[k].find("$PENNYWIT") != std::string::npos;
        EXPECT_EQ(lines[k].substr(0, heading ? 60 : std::string::npos),
                  printed[k].substr(0, heading ? 60 : std::string::npos))
            << "line " << k;
    }
}

// The frequency menus' choices, each position by Down and Enter.
void chooseFrequencies(App& app, const std::vector<int>& positions) {
    // Positions count from 1 and rely on each menu opening with its first item highlighted. {1, 4}
    // sends Enter for the first menu, then Down three times and Enter for the second; an empty
    // list sends nothing.
    for (int p : positions) {
        for (int k = 1; k < p; ++k) app.key(keys::Down);
        app.key(keys::Enter);
    }
}

// The screen and the command are both held against the case's lines, not against each other, so an
// error they share is found too.
TEST(CalcAgainstTheScreens, WorkedExamplesShowTheSameLines) {
    for (const CalcCase& c : calcCases()) {
        SCOPED_TRACE(c.name);
        App app;
        // A column of the case's own wins, with 0 standing for none. Otherwise the lines are
        // looked for at column 29 when the dialog is opened by a category letter, and at column 10
        // when it is reached without one.
        const int col = c.col ? c.col : c.letter ? 29 : 10;
        // A case without a letter is not opened from a category: Enter goes from the main menu
        // into the first category's menu, and F2 is pressed there.
        if (c.letter) app.open(c.letter, c.selection);
        else app.keys_({keys::Enter, keys::F2});
        // The keys have to come in the order the dialog asks for them: the frequency menus first,
        // then the typed values.
        chooseFrequencies(app, c.frequencies);
        app.type(c.typed).run();
        for (size_t k = 0; k < c.lines.size(); ++k) {
            // Without rows of their own the lines stand one below the other: firstRow 12 and k = 2
            // give row 14. Where rows are given there must be at least one for each line, since
            // c.rows[k] is not checked. Use it for answers with gaps between their lines.
            const int row = c.rows.empty() ? c.firstRow + static_cast<int>(k) : c.rows[k];
            // Reads as many cells as the expected line is long, so whatever follows it on the same
            // row is not compared.
            EXPECT_EQ(app.text(row, col, static_cast<int>(c.lines[k].size())), c.lines[k]) << "row " << row;
        }
        const CalcRun r = calc(c.words);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A message that stands for the answer goes to standard error alone.
        EXPECT_EQ(linesOf(c.status == 0 ? r.out : r.err), c.lines);
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(CalcAgainstTheScreens, ASchedulesLinesAreWhatThePrinterGetsWithoutItsEjects) {
    const std::vector<std::string> loan{"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30",
                                        "--first-month", "1", "--first-year", "1992"};
    // Takes the words by value and returns the longer copy, so `loan` stays as it is for the cases
    // that share it.
    auto with = [](std::vector<std::string> words, std::initializer_list<std::string> more) {
        words.insert(words.end(), more);
        return words;
    };
    const struct {
        const char* name;
        char letter;
        int selection;
        // The answers in the order of the questions, most of them ended by \r. After p, a loan
        // takes 1 for annual or 2 for monthly; that part is a literal of its own, joined to the
        // next, so that the choice is not read as a digit of the rate. Further on, n and two
        // numbers give a range, y and a text give a title, and a bare \r takes what is offered.
        std::string typed;  // to the printer
        std::vector<std::string> words;
        // Positions for chooseFrequencies, to be kept in step with the words: {1, 4} goes with
        // --deposits annually and --compounding monthly, {3, 4} with quarterly and monthly. Loans
        // and annuities have no such menus and leave it out.
        std::vector<int> frequencies = {};
    } cases[] = {
        {"loan, annual", 'L', 8, "p1" "10.5\r50000\r30\r1\r1992\r\r\r", loan},
        {"loan, monthly", 'L', 8, "p2" "10.5\r50000\r30\r1\r1992\r\r\r", with(loan, {"--monthly"})},
        {"loan, a range with a title", 'L', 8, "p1" "10.5\r50000\r30\r7\r1992\rn\r1995\r1999\ry\rMY LOAN\r",
         {"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30", "--first-month", "7",
          "--first-year", "1992", "--from", "1995", "--to", "1999", "--title", "MY LOAN"}},
        {"annuity", 'A', 5, "p30000\r10\r8.25\r\r\r",
         {"annuity", "schedule", "--amount", "30000", "--years", "10", "--rate", "8.25"}},
        {"annuity, a range", 'A', 5, "p30000\r10\r8.25\rn\r3\r5\r\r",
         {"annuity", "schedule", "--amount", "30000", "--years", "10", "--rate", "8.25", "--from", "3", "--to", "5"}},
        {"fixed", 'F', 5, "p25000\r6\r12.25\r\r\r",
         {"fixed", "schedule", "--compounding", "annually", "--amount", "25000", "--years", "6", "--rate", "12.25"},
         {1}},
        {"fixed, a part year at the end, a range with a title", 'F', 5, "p25000\r5.5\r12.25\rn\r2\r5\ry\rMY GROWTH\r",
         {"fixed", "schedule", "--compounding", "monthly", "--amount", "25000", "--years", "5.5", "--rate", "12.25",
          "--from", "2", "--to", "5", "--title", "MY GROWTH"},
         {4}},
        {"periodic", 'P', 5, "p2000\r20\r7.81\r\r\r",
         {"periodic", "schedule", "--deposits", "annually", "--compounding", "monthly", "--deposit", "2000", "--years",
          "20", "--rate", "7.81"},
         {1, 4}},
        {"periodic, a half year at the end, a title", 'P', 5, "p100\r2.5\r12\r\ry\rHALF A YEAR MORE\r",
         {"periodic", "schedule", "--deposits", "quarterly", "--compounding", "monthly", "--deposit", "100", "--years",
          "2.5", "--rate", "12", "--title", "HALF A YEAR MORE"},
         {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.open(c.letter, c.selection);
        chooseFrequencies(app, c.frequencies);
        app.type(c.typed).run();
        const CalcRun r = calc(c.words);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = linesOf(r.out);
        // Two empty reports would compare as equal. Asking for more than five lines makes sure
        // there is a report to compare.
        ASSERT_GT(lines.size(), 5u);
        expectPrinterLines(lines, printedWithoutEjects(app));
    }
}

TEST(CalcAgainstTheScreens, TheWorkedReportsAreWhatThePrinterGetsAndTheirFilesStayAsTheyWere) {
    for (const CalcReportCase& c : calcReportCases()) {
        SCOPED_TRACE(c.name);
        App app;
        // The files must be there before the dialog opens. The screen reads them from the App's
        // directory, and calcIn later makes the same directory current for the command, so both
        // work on the same bytes.
        for (const auto& [name, bytes] : c.files) spit(app.dir / name, bytes);
        app.open(c.letter, c.selection).type(c.typed).run();
        // The command runs after the screen has finished, so the checks of the bytes further down
        // cover both: a change made by either one fails the test.
        const CalcRun r = calcIn(app.dir, c.words);
        EXPECT_EQ(r.status, c.status) << r.err;
        const auto lines = linesOf(r.out);
        ASSERT_GT(lines.size(), 5u);
        expectPrinterLines(lines, printedWithoutEjects(app));
        // The case's own lines must turn up whole, anywhere in the report. This ties the figures
        // to known values, where the comparison above shows no more than that the two reports
        // agree.
        for (const std::string& l : c.shows) EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
        // Only read: the files as they were, and nothing beside them.
        for (const auto& [name, bytes] : c.files) EXPECT_EQ(slurp(app.dir / name), bytes);
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(app.dir)) ++entries;
        EXPECT_EQ(entries, c.files.size() + 1);  // and the printer's file
    }
}

TEST(CalcDataFiles, AMissingOrBadFileIsOneNumberedLineAndStaysAsItWas) {
    // A well-formed record, for the cases where the name given must be what fails and not the
    // contents of the file.
    const std::string bonds = "\"A\",100,3,1999\r\n";
    const struct {
        const char* name;
        std::string bytes;  // of X.MNY; none when empty
        std::vector<std::string> words;
        std::string err;  // its start
    } cases[] = {
        {"a missing file", "", {"--file", "NOPE"}, "pennywit: file not found (error 53): "},
        {"a field that is not a number", "\"A\",1O0,3,1999\r\n", {"--file", "X"},
         "pennywit: a number field of a data file is not a number (error 13): X.MNY: "},
        {"a record cut short", "\"A\",100,3\r\n", {"--file", "x"},
         "pennywit: a record of a data file ends early (error 62): X.MNY: "},
        {"a drive not given", bonds, {"--file", "A:X"}, "pennywit: disk not ready (error 71): "},
        {"a directory by its path", bonds, {"--file", "D.MNY"}, "pennywit: bad file name (error 64): "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        // Made for every case, so that one name exists but cannot be read as a file, and so that
        // the count of entries at the end starts from 1.
        std::filesystem::create_directory(app.dir / "D.MNY");
        if (!c.bytes.empty()) spit(app.dir / "X.MNY", c.bytes);
        std::vector<std::string> words{"bonds", "value", "--month", "3", "--year", "2004"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const CalcRun r = calcIn(app.dir, words);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // The text behind the last colon is not compared. For a bad record the expected start
        // includes the file's full name: `--file x` must be reported as X.MNY, in capitals and
        // with its extension.
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        // Exactly one newline means that the message is ended and that nothing follows it. Unlike
        // a refused input with status 2, a failing file brings no usage.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        if (!c.bytes.empty()) {
            EXPECT_EQ(slurp(app.dir / "X.MNY"), c.bytes);
        }
        size_t entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(app.dir)) ++entries;
        // D.MNY alone, or D.MNY and X.MNY. One entry more would mean that the command had created
        // a file, for instance while looking for the missing NOPE.
        EXPECT_EQ(entries, c.bytes.empty() ? 1u : 2u);
    }
}

TEST(CalcDataFiles, ANameOnADriveAndAPathAreTheFileTheScreenReads) {
    App app;
    std::filesystem::create_directory(app.dir / "floppy");
    const std::string bonds = bondRecord("M18005555EE", "100", "3", "1999");
    spit(app.dir / "floppy" / "BONDS1.MNY", bonds);
    const std::string line = bondLine("M18005555EE", "$100.", "3", "1999", "$67.20");
    // Three ways to name one file. `a:bonds1` needs --drive-a to say which directory stands for
    // the drive, and has to be turned into capitals and given its extension to become BONDS1.MNY.
    // The second is a path relative to the directory calcIn changes to, and the third is built
    // from app.dir.
    for (const std::vector<std::string>& file : std::vector<std::vector<std::string>>{
             {"--file", "a:bonds1", "--drive-a", "floppy"},
             {"--file", "floppy/BONDS1.MNY"},
             {"--file", (app.dir / "floppy" / "BONDS1.MNY").string()},
         }) {
        std::vector<std::string> words{"bonds", "value", "--month", "3", "--year", "2004"};
        words.insert(words.end(), file.begin(), file.end());
        const CalcRun r = calcIn(app.dir, words);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = linesOf(r.out);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << r.out;
    }
    EXPECT_EQ(slurp(app.dir / "floppy" / "BONDS1.MNY"), bonds);
}

TEST(CalcDataFiles, AFundTheAnalysisCannotUseIsItsMessage) {
    const struct {
        const char* name;
        std::string file;
        const char* from;
        const char* to;
        std::string message;
    } cases[] = {
        {"a start year before the file's", kFund1File, "1985", "1988", "START YEAR NOT FOUND"},
        {"years not consecutive", "\"GAP\"\r\n0\r\n10\r\n1986,1,1,11\r\n1988,1,1,12\r\n", "1986", "1988",
         "THE YEARS IN THE FILE ARE NOT CONSECUTIVE"},
        {"a file left empty", "", "1986", "1988", "The file FUND1.FND holds no fund data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        spit(app.dir / "FUND1.FND", c.file);
        const CalcRun r = calcIn(app.dir, {"funds", "analysis", "--file", "FUND1", "--from", c.from, "--to", c.to});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        // The message stands bare, without the "pennywit: ... (error N)" form of the numbered
        // errors, and the comparison of the whole text also rules out a usage after it. In the
        // second case the file goes from 1986 to 1988 with no record for 1987.
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_EQ(slurp(app.dir / "FUND1.FND"), c.file);
    }
    // A closing value of 0: the division the screen traps.
    App app;
    // The 0 at the end of the 1986 record is the closing value. The record itself is well formed,
    // so the file is read without complaint and the failure comes from the arithmetic, as a
    // numbered error.
    spit(app.dir / "Z.FND", "\"Z\"\r\n0\r\n10\r\n1986,1,1,0\r\n");
    const CalcRun r = calcIn(app.dir, {"funds", "analysis", "--file", "Z", "--from", "1986", "--to", "1986"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pennywit: division by zero (error 11)\n");
}

TEST(CalcAgainstTheScreens, CsvAndJsonHoldTheFiguresTheScreenShows) {
    const CalcRun csv = calc({"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30",
                          "--first-month", "1", "--first-year", "1992", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = linesOf(csv.out);
    ASSERT_GE(rows.size(), 3u);
    // CSV rows end in \r\n; linesOf takes the \n and leaves the \r.
    EXPECT_EQ(rows[0], "YEAR,INTEREST PAID,PRINCIPAL PAID,BALANCE DUE\r");
    // Plain figures without dollar signs or thousands separators, as a comma would split the
    // field. Interest and principal add up to the year's payments: 5238.19 + 250.25 = 5488.44,
    // which is 12 times the 457.37 expected from loan payment below.
    EXPECT_EQ(rows[1], "1992,5238.19,250.25,49749.68\r");
    const CalcRun json = calc({"loan", "payment", "--rate", "10.5", "--amount", "50000", "--years", "30", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The characters around the figures count: the numbers are unquoted, the payment is the last
    // member of its object, with no comma behind it, and the amount is followed by one.
    EXPECT_NE(json.out.find("\"payment\": 457.37\n"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"amount\": 50000,"), std::string::npos) << json.out;
}

TEST(CalcInputs, AnythingButAPlainDecimalIsRefusedWithTheOptionAndValue) {
    for (const char* bad : {"abc", "10.5%", "nan", "inf", "1e999", "", "-5", "1.2.3", "123456789012345678901"}) {
        SCOPED_TRACE(bad);
        const CalcRun r = calc({"loan", "payment", "--rate", bad, "--amount", "50000", "--years", "30"});
        // Status 2 means that the input was refused, and 1 that the calculation failed on input it
        // had accepted. A rate of abc gives 2, while a rate of 0 is a plain decimal and gives 1
        // further down.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        if (std::string_view(bad).starts_with("-")) continue;  // taken for an option
        EXPECT_NE(r.err.find(std::string("--rate: '") + bad + "'"), std::string::npos) << r.err;
    }
    // No data file is made for these runs, though several name one. They must still end with
    // status 2 and the usage: if the file were opened before the month, the years or the name were
    // checked, the answer would be a missing file with status 1. BONDS123X is refused for its
    // name, which has nine characters before any extension.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"loan", "payment", "--amount", "50000", "--years", "30"},
             {"loan", "payment", "--rate", "1", "--amount", "50000", "--years", "30", "--bogus", "1"},
             {"loan"},
             {"nothing"},
             {"loan", "accelerated", "--find", "sideways", "--increase", "until-end", "--rate", "1"},
             {"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30", "--first-month", "13",
              "--first-year", "1992"},
             {"interval", "--from", "1-1-1990", "--to", "yesterday"},
             {"retirement", "schedule", "--lump-sum", "400000", "--rate", "6", "--inflation", "5", "--years", "22",
              "--from", "3", "--to", "2"},
             {"bonds", "value", "--file", "BONDS1", "--month", "13", "--year", "2004"},
             {"bonds", "value", "--file", "BONDS1", "--month", "3", "--year", "1491"},
             {"bonds", "value", "--file", "BONDS123X", "--month", "3", "--year", "2004"},
             {"bonds", "value", "--file", "some/dir", "--month", "3", "--year", "2004"},
             {"funds", "analysis", "--file", "FUND1", "--from", "1989", "--to", "1988"},
             {"funds", "analysis", "--file", "FUND1", "--from", "1775", "--to", "1788"},
             {"funds", "analysis", "--file", "FUND1", "--from", "1900", "--to", "1950"},
             {"fixed", "value", "--compounding", "hourly", "--amount", "1", "--years", "1", "--rate", "1"},
             {"fixed", "schedule", "--compounding", "annually", "--amount", "25000", "--years", "5.5", "--rate", "5",
              "--from", "1", "--to", "6"},
             {"tax", "--amount", "10000", "--years", "5", "--bracket", "28"},
             {"tax", "--amount", "10000", "--years", "5", "--bracket", "28", "--free-rate", "6.5"},
             {"periodic", "rate", "--deposits", "monthly", "--goal", "1", "--deposit", "1", "--years", "1"},
         }) {
        const CalcRun r = calc(words);
        EXPECT_EQ(r.status, 2) << words[0];
        EXPECT_NE(r.err.find("usage: pennywit calc"), std::string::npos) << r.err;
    }
}

// Every message a user can meet: one line, then the usage of what was
// named (the calculation, every calculation of the category, or the whole
// command) where the input was refused.
TEST(CalcMessages, OneLineInTheProgramsVoiceThenTheUsage) {
    // Complete and valid as they stand, so whatever `with` adds to them is the one thing wrong in
    // that case.
    const std::vector<std::string> pay{"loan", "payment", "--rate", "10.5", "--amount", "50000", "--years", "30"};
    const std::vector<std::string> sched{"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30",
                                         "--first-month", "1", "--first-year", "1992"};
    auto with = [](std::vector<std::string> words, std::initializer_list<std::string> more) {
        words.insert(words.end(), more);
        return words;
    };
    // Null and the empty string mean different things in the usage column: null expects no usage
    // at all, "" expects that of the whole command.
    constexpr const char* kNone = nullptr;
    const struct {
        std::vector<std::string> words;
        std::string line;
        int status;
        const char* usage;  // whose usage follows: a calculation, a category, "" for the command, or none
    } cases[] = {
        {{"loan", "payment", "--amount", "50000", "--years", "30"}, "pennywit calc: missing option --rate", 2,
         "loan payment"},
        {{"loan", "payment", "--years", "30"}, "pennywit calc: missing options --rate and --amount", 2, "loan payment"},
        {{"interval"}, "pennywit calc: missing options --from and --to", 2, "interval"},
        {with(pay, {"--bogus", "1"}), "pennywit calc: unknown option '--bogus'", 2, "loan payment"},
        {with(pay, {"--bogus=1"}), "pennywit calc: unknown option '--bogus'", 2, "loan payment"},
        {with(pay, {"-x"}), "pennywit calc: unknown option '-x'", 2, "loan payment"},
        // A slip in a name is told before the option it leaves missing.
        {{"loan", "payment", "--rat", "10.5", "--amount", "50000", "--years", "30"},
         "pennywit calc: unknown option '--rat'", 2, "loan payment"},
        // Before the calculation's name.
        {{"--json", "loan", "payment"}, "pennywit calc: --json goes after loan payment", 2, "loan payment"},
        {{"loan", "--rate", "10.5", "payment", "--amount", "50000", "--years", "30"},
         "pennywit calc: --rate goes after loan payment", 2, "loan payment"},
        {{"--bogus", "loan", "payment"}, "pennywit calc: unknown option '--bogus'", 2, "loan payment"},
        {{"--json"}, "pennywit calc: unknown option '--json'", 2, ""},
        {{"loan", "--rate", "10.5"}, "pennywit calc: unknown option '--rate'", 2, "loan"},
        {{"loan", "payment", "--rate", "10.5%", "--amount", "50000", "--years", "30"},
         "pennywit calc: --rate: '10.5%' is not a plain decimal number", 2, "loan payment"},
        {{"loan", "payment", "--rate", "", "--amount", "50000", "--years", "30"},
         "pennywit calc: --rate: '' is not a plain decimal number", 2, "loan payment"},
        {{"loan", "payment", "--rate", "-5", "--amount", "50000", "--years", "30"},
         "pennywit calc: --rate: '-5' is not a plain decimal number", 2, "loan payment"},
        // What the terminal would obey is written out, and the line stays one.
        {{"loan", "payment", "--rate", "1\n\x1b[2J", "--amount", "50000", "--years", "30"},
         "pennywit calc: --rate: '1\\n\\x1b[2J' is not a plain decimal number", 2, "loan payment"},
        {{"no\tthing"}, "pennywit calc: unknown category 'no\\tthing'", 2, ""},
        {{"loan", "payment", "--amount", "50000", "--years", "30", "--rate"}, "pennywit calc: --rate needs a value", 2,
         "loan payment"},
        {{"loan", "payment", "--amount", "50000", "--years", "30", "--rate="}, "pennywit calc: --rate needs a value", 2,
         "loan payment"},
        // The next option is not taken for the value.
        {{"loan", "payment", "--rate", "--amount", "50000", "--years", "30"}, "pennywit calc: --rate needs a value", 2,
         "loan payment"},
        {with(pay, {"--format"}), "pennywit calc: --format needs a value", 2, "loan payment"},
        {with(pay, {"--rate", "11"}), "pennywit calc: --rate is given more than once", 2, "loan payment"},
        {with(pay, {"--json=yes"}), "pennywit calc: --json takes no value", 2, "loan payment"},
        {with(sched, {"--monthly=no"}), "pennywit calc: --monthly takes no value", 2, "loan schedule"},
        {{"loan", "accelerated", "--find", "sideways", "--increase", "until-end", "--rate", "1"},
         "pennywit calc: --find: 'sideways' is not life or payment", 2, "loan accelerated"},
        {with(pay, {"--format", "xml"}), "pennywit calc: --format: 'xml' is not text, csv or json", 2, "loan payment"},
        {{"nothing"}, "pennywit calc: unknown category 'nothing'", 2, ""},
        {{"loan"}, "pennywit calc: loan needs a calculation", 2, "loan"},
        {{"loan", "nothing"}, "pennywit calc: unknown loan calculation 'nothing'", 2, "loan"},
        {with(pay, {"extra"}), "pennywit calc: unexpected argument 'extra'", 2, "loan payment"},
        {with(pay, {"--", "--rate"}), "pennywit calc: unexpected argument '--rate'", 2, "loan payment"},
        {{"loan", "payment", "30", "--rate", "10.5", "--amount", "50000", "--years", "30"},
         "pennywit calc: unexpected argument '30'", 2, "loan payment"},
        {{"interval", "--from", "10-15-1975", "--to", "12-25-1990", "1991"},
         "pennywit calc: unexpected argument '1991'", 2, "interval"},
        // What the calculation itself refuses, as its dialog would ask again.
        {{"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30", "--first-month", "13",
          "--first-year", "1992"},
         "pennywit calc: --first-month: '13' is not a month (1-12)", 2, "loan schedule"},
        {{"loan", "accelerated", "--find", "life", "--increase", "until-end", "--rate", "1"},
         "pennywit calc: --balance is needed to find the new life", 2, "loan accelerated"},
        {{"interval", "--from", "10-15-1975", "--to", "yesterday"},
         "pennywit calc: --to: 'yesterday' is not a date MM-DD-YYYY", 2, "interval"},
        {with(pay, {"--format", "csv"}), "pennywit calc: --format csv: loan payment makes no table", 2, kNone},
        // The calculation's own failures.
        {{"loan", "payment", "--rate", "0", "--amount", "50000", "--years", "30"},
         "pennywit: division by zero (error 11)", 1, kNone},
        {{"loan", "term", "--amount", "50000", "--payment", "437.50", "--rate", "10.5"},
         "*** THIS LOAN WILL NEVER BE PAID OFF ***", 1, kNone},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& w : c.words) shown += " " + w;
        SCOPED_TRACE(shown);
        const CalcRun r = calc(c.words);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        const auto lines = linesOf(r.err);
        // Guards lines[0] below. Here the ASSERT stands in the test's own body, so a failure ends
        // the test and the cases after it are not run.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.line);
        // Tested before *c.usage is read below, which a null pointer would not survive. Most cases
        // without a usage are failures of the calculation with status 1; asking for CSV where
        // there is no table has none either, although its status is 2.
        if (!c.usage) {
            EXPECT_EQ(lines.size(), 1u) << r.err;
            continue;
        }
        ASSERT_GE(lines.size(), 2u) << r.err;
        // The first character tells the two forms apart. "loan payment" expects a line starting
        // "usage: pennywit calc loan payment ", and "loan" alone matches the first of the
        // category's calculations. The space at the end makes sure the name stops there.
        const std::string usage = *c.usage ? std::string("usage: pennywit calc ") + c.usage + " "
                                           : "usage: pennywit calc [CATEGORY CALCULATION --INPUT VALUE ...]";
        EXPECT_EQ(lines[1].substr(0, usage.size()), usage);
        // Wrapped for an 80-column terminal.
        for (const std::string& l : lines) EXPECT_LE(l.size(), 79u) << l;
    }
}

// The usage a calculation's help and its refusals show, whole: the command
// and its inputs, not CLI11's "Usage: payment [OPTIONS]".
TEST(CalcMessages, TheUsageIsTheWholeCommandWrappedBetweenInputs) {
    const std::vector<std::string> usage{
        "usage: pennywit calc loan schedule --rate PERCENT --amount DOLLARS",
        "       --years YEARS --first-month M --first-year Y [--monthly] [--from YEAR]",
        "       [--to YEAR] [--title TEXT] [--format text|csv|json] [--json]",
    };
    const CalcRun refused = calc({"loan", "schedule", "--bogus"});
    EXPECT_EQ(linesOf(refused.err), (std::vector<std::string>{"pennywit calc: unknown option '--bogus'", usage[0],
                                                              usage[1], usage[2]}));
    // Asked for, the help comes even where a value would be refused.
    const CalcRun help = calc({"loan", "schedule", "--rate", "abc", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    const auto lines = linesOf(help.out);
    // Guards the indexes used below, up to lines[4].
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), usage);
    EXPECT_EQ(lines[4], "The loan's payoff by year, or month by month.");
    // The newline in front makes the entry start a line of its own, so the same words in the usage
    // above cannot satisfy the search. Descriptions begin after 28 characters, and an input that
    // may be left out stands in brackets, as --title does below.
    EXPECT_NE(help.out.find("\n  --first-month M           the initial month of the loan"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("\n  [--title TEXT]            an own title"), std::string::npos) << help.out;
    for (const std::string& l : lines) EXPECT_LE(l.size(), 79u) << l;
}

TEST(CalcMessages, TheHelpOfTheCommandAndOfACategory) {
    const CalcRun top = calc({"--help"});
    EXPECT_EQ(top.status, 0);
    EXPECT_EQ(linesOf(top.out)[0], "usage: pennywit calc [CATEGORY CALCULATION --INPUT VALUE ...]");
    EXPECT_NE(top.out.find("\n  loan                      payment, principal, rate,"), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("\n  interval                  the days, weeks"), std::string::npos) << top.out;
    EXPECT_NE(top.out.find("Exit status: 0"), std::string::npos) << top.out;
    const CalcRun loan = calc({"loan", "-h"});
    EXPECT_EQ(loan.status, 0);
    // In this list a calculation stands without its category, and the description ends the line.
    // The check after it looks for the other form, category and inputs together.
    EXPECT_NE(loan.out.find("\n  payment                   the monthly payment that repays a loan\n"),
              std::string::npos)
        << loan.out;
    // Each calculation with its inputs, as `pennywit calc` lists them.
    EXPECT_NE(loan.out.find("\n  loan payment --rate PERCENT --amount DOLLARS --years YEARS\n"), std::string::npos)
        << loan.out;
    for (const CalcRun& r : {top, loan})
        for (const std::string& l : linesOf(r.out)) EXPECT_LE(l.size(), 79u) << l;
}

// The front end knows no category: one it has never seen gets its list
// line, its help, its refusals and its run.
TEST(CalcMessages, ACategoryTheFrontEndHasNeverSeen) {
    // The tables build on one another. They are static because a constexpr object may point only
    // at things with static storage, and so they also last through all the runs below.
    static constexpr std::string_view kWhen[] = {"morning", "evening"};
    // Each input gives its name, the placeholder for its value and its description, then its kind,
    // whether it is required, and the words it accepts. The false on `slow` is what puts [--slow]
    // in brackets, and kWhen supplies the "morning or evening" of the refusal.
    static constexpr calc::Input kInputs[] = {
        {"litres", "LITRES", "how much water"},
        {"when", "morning|evening", "the time of day", calc::Input::Kind::Word, true, kWhen},
        {"slow", "", "a drip instead of a hose", calc::Input::Kind::Flag, false},
    };
    static constexpr calc::Calculation kWater[] = {
        {"water", "the water a garden bed needs", kInputs,
         [](Context&, const calc::Values& in) {
             calc::Result r;
             // Values are fetched by name, so the order of the options does not matter: --when
             // evening --litres 2.5 --slow still gives "2.5 evening slow". The number comes back
             // as it was typed.
             r.lines.push_back(in.text("litres") + " " + in.text("when") + (in.flag("slow") ? " slow" : ""));
             return r;
         }},
    };
    const calc::CalcCategory garden[] = {{"garden", kWater}};
    // The plain list shows a calculation's own inputs. --format and --json are missing here but
    // stand in the usage expected below, since the front end adds them to every calculation and
    // kInputs does not name them.
    EXPECT_EQ(calc({}, garden).out, "garden water --litres LITRES --when morning|evening [--slow]\n");
    const CalcRun ran = calc({"garden", "water", "--when", "evening", "--litres", "2.5", "--slow"}, garden);
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "2.5 evening slow\n");
    const CalcRun word = calc({"garden", "water", "--when", "noon", "--litres", "2"}, garden);
    EXPECT_EQ(word.status, 2);
    EXPECT_EQ(word.err, "pennywit calc: --when: 'noon' is not morning or evening\n"
                        "usage: pennywit calc garden water --litres LITRES --when morning|evening\n"
                        "       [--slow] [--format text|csv|json] [--json]\n");
    // A category with a single calculation still has to be told which one; it is not chosen by
    // itself.
    EXPECT_EQ(linesOf(calc({"garden"}, garden).err)[0], "pennywit calc: garden needs a calculation");
    // The categories given replace the program's own and are not added to them, so even loan is
    // unknown here.
    EXPECT_EQ(linesOf(calc({"loan"}, garden).err)[0], "pennywit calc: unknown category 'loan'");
    const CalcRun help = calc({"garden", "water", "--help"}, garden);
    EXPECT_EQ(linesOf(help.out)[0], "usage: pennywit calc garden water --litres LITRES --when morning|evening");
    EXPECT_NE(help.out.find("\n  --when morning|evening    the time of day\n"), std::string::npos) << help.out;
}

TEST(CalcErrors, AnErrorOfTheTrapIsOneLineWithItsNumber) {
    // A rate of 0 passes the reading of the inputs and fails in the calculation itself, hence
    // status 1, and standard error holds the message without a usage.
    const CalcRun r = calc({"loan", "payment", "--rate", "0", "--amount", "50000", "--years", "30"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pennywit: division by zero (error 11)\n");
    EXPECT_EQ(r.out, "");
}

TEST(CalcList, EveryCalculationOneLineEach) {
    const CalcRun r = calc({});
    EXPECT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    size_t offered = 0;
    // Counted from the program's own table, so a new calculation needs no change here unless it
    // becomes the first. Equal counts also show that no entry of the list is wrapped, unlike the
    // usage, which is broken at 79 characters.
    for (const auto& c : standardCalculations()) offered += c.calculations.size();
    EXPECT_EQ(lines.size(), offered);
    EXPECT_EQ(lines[0], "loan payment --rate PERCENT --amount DOLLARS --years YEARS");
}

}  // namespace
}  // namespace pw::test
