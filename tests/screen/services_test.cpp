// The function-key services: help viewer, date-interval calculator,
// directory listing and command interpreter, driven through the shell.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <fstream>

#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"
#include "support/keys.h"
#include "platform/process/children.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

// Each App has a launcher of its own, as the program has.
struct LauncherTest : ::testing::Test {};

// The stream is a temporary, so the file is closed at the end of its statement, before the mode is
// set and before anything runs it. The mode becomes 0700, which gives the script the execute bit
// it needs.
void writeScript(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
}


// The qualified call is needed: inside this namespace the one-argument name hides the two-argument
// helper. Screen rows are compared at their full width of 80, so text left over to the right of an
// expected line fails the test.
std::string padded(std::string s) { return test::padded(s, 80); }

// A stand-in viewer that records its arguments, one a line.
fs::path fakeViewer(const fs::path& dir) {
    auto viewer = dir / "viewer" / "TOPICVUE";
    fs::create_directories(viewer.parent_path());
    // The argument count comes first, then the arguments, so "1\nL3\n" means exactly one argument,
    // L3. The script finds its own directory through $0, which puts args.txt beside it whatever
    // the current directory is.
    writeScript(viewer, "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"");
    return viewer;
}

// ---------------------------------------------------------------- F1

TEST_F(LauncherTest, HelpRunsTheViewerWithTheTopicOfTheHighlightedLine) {
    // The code is the argument the viewer must get: a category letter and the line number in the
    // menu. A highlightRow of -1 leaves the highlight unchecked.
    struct Case {
        const char* name;
        std::vector<KeyEvent> keys;
        std::string code;
        int highlightRow;  // of the category menu drawn afterwards
    };
    const std::vector<Case> cases = {
        {"loan menu on INTEREST RATE", {keys::Enter, keys::Down, keys::Down, keys::F1}, "L3", 10},
        {"retirement menu on its first line", upTo('R') + Keys{keys::Enter, keys::F1}, "R1", 6},
        // Inside the fixed compounding menu the code takes that menu's line.
        {"fixed compounding menu on DAILY",
         {keys::Down, keys::Down, keys::Enter, keys::Enter, keys::Down, keys::Down, keys::Down, keys::Down,
          keys::F1},
         "F5", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        const auto viewer = fakeViewer(app.dir);
        app.launcher.setHelpViewer(viewer);
        for (auto k : c.keys) app.key(k);
        app.run();
        EXPECT_EQ(slurp(viewer.parent_path() / "args.txt"), "1\n" + c.code + "\n");
        // One suspend means the terminal was handed over once, for the viewer's run.
        EXPECT_EQ(app.keys.suspends(), 1);
        EXPECT_EQ(app.keys.banner(), "1,1:");  // the viewer draws its own screen
        // The category menu is drawn again from a cleared screen.
        EXPECT_EQ(app.colour(25, 1), std::make_pair(12, 0));
        // Colour pairs are foreground, then background: (1, 7) is the highlighted line and (15, 1)
        // an ordinary one.
        if (c.highlightRow > 0) {
            EXPECT_EQ(app.colour(c.highlightRow, 3), std::make_pair(1, 7));
        }
    }
}

// The viewer is present and runnable here, so a missing args.txt shows that F1 started nothing,
// not that the start failed.
TEST_F(LauncherTest, HelpInTheMainMenuDoesNothing) {
    App app;
    const auto viewer = fakeViewer(app.dir);
    app.launcher.setHelpViewer(viewer);
    bool seen = false;
    app.keys_({keys::Down, keys::F1});
    app.probe([&](const Screen& s) {
        seen = true;
        EXPECT_EQ(s.row(1), padded("$PENNYWIT Version 3.0   Financial Analysis"));
        EXPECT_EQ(s.at(9, 3).bg, 7);  // highlight still on ANNUITIES
    });
    // F1 did not disarm itself: it does nothing again, and Enter still works.
    app.keys_({keys::F1, keys::Enter}).run();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(fs::exists(viewer.parent_path() / "args.txt"));
    EXPECT_EQ(app.keys.suspends(), 0);
    EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
}

TEST_F(LauncherTest, MissingOrUnrunnableViewerShowsTheHelpMissingScreen) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing. Each one gets
        // the viewer's path and leaves there what its case needs.
        void (*make)(const fs::path&);
    };
    // A directory normally carries execute bits too, so a test of permission alone would take it
    // for a program. The second case writes a proper script but never gives it the execute bit.
    const std::vector<Case> cases = {
        {"absent", [](const fs::path&) {}},
        {"not executable", [](const fs::path& p) { std::ofstream(p) << "#!/bin/sh\n"; }},
        {"a directory", [](const fs::path& p) { fs::create_directories(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        const auto viewer = app.dir / "bin" / "TOPICVUE";
        // Just the parent directory is made here, so that the case decides what stands at the
        // viewer's own path, or leaves it absent.
        fs::create_directories(viewer.parent_path());
        c.make(viewer);
        app.launcher.setHelpViewer(viewer);
        // A bond routine's flag must not turn this into the bond-file screen.
        app.shell.state().openingFile = true;
        bool seen = false;
        app.keys_({keys::Enter, keys::Down, keys::Down, keys::F1});
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(11), padded(std::string(29, ' ') + "TOPICVUE.EXE is missing."));
            EXPECT_EQ(s.row(12), padded(std::string(21, ' ') + "It must be in the current directory."));
            EXPECT_EQ(s.at(11, 30).fg, 15);
            EXPECT_EQ(s.at(11, 30).bg, 4);
            // Below the old text, where it was looked for.
            EXPECT_EQ(s.row(14), padded(std::string(34, ' ') + "Looked for:"));
            const std::string place = viewer.string();
            // Centred by whole-number division, with an odd column left over on the right: a path
            // of 41 characters gets (80 - 41) / 2 = 19 spaces before it.
            EXPECT_EQ(s.row(15), padded(std::string((80 - place.size()) / 2, ' ') + place));
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.keys.suspends(), 0);
        // No key follows the probe, so the error screen stands for its full five seconds and then
        // goes on by itself.
        EXPECT_EQ(app.keys.waitedSeconds(), 5.0);
        // Then the loan menu with selection 1.
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
        // F1 was pressed with the highlight on row 10. The error path goes back to the first line
        // on row 6, unlike a help call that succeeds, which keeps the highlight.
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
        EXPECT_EQ(app.colour(10, 3), std::make_pair(15, 1));
    }
}

// A runnable TOPICVUE is put in the current directory as bait, and the default path must still
// point beside the test program itself. /proc/self/exe gives that program's real location on
// Linux.
TEST_F(LauncherTest, DefaultViewerIsBesideTheRunningProgramNotInTheCurrentDirectory) {
    const auto self = fs::read_symlink("/proc/self/exe");
    const auto here = fs::current_path();
    const auto dir = freshDir();
    writeScript(dir / "TOPICVUE", "exit 0");
    fs::current_path(dir);
    // The launcher is both built and asked while the bait directory is current, so a lookup at
    // either moment would show. The old directory is restored before the bait directory is
    // removed.
    const auto found = Launcher{}.helpViewer();
    fs::current_path(here);
    fs::remove_all(dir);
    EXPECT_EQ(found, self.parent_path() / "TOPICVUE");
    EXPECT_TRUE(found.is_absolute());
}

// ---------------------------------------------------------------- F2

struct IntervalCase {
    const char* begin;
    const char* end;
    std::string days;    // row 15 from column 10
    std::string weeks;   // row 17
    std::string months;  // row 19
    std::string years;   // row 21
};

TEST(IntervalCalculator, ResultLines) {
    // Weeks are whole sevens plus the rest: 5550 = 792 * 7 + 6. The second row shows that spaces
    // and commas separate the parts as well as hyphens do. The February rows pin the century rule:
    // 28 February to 1 March is 1 day in 1900 but 2 days in 2000. Half a day counts in the days
    // line and is cut from the weeks line.
    const std::vector<IntervalCase> cases = {
        {"10-15-1975", "12-25-1990", " 10 / 15 / 1975 THROUGH 12 / 25 / 1990 IS 5550 ",
         "THE TOTAL NUMBER OF WEEKS IS 792 + 6 DAYS", "THE TOTAL NUMBER OF MONTHS IS 182.3 ",
         "THE TOTAL NUMBER OF YEARS IS 15.2 "},
        {"10 15 1975", "12,25,1990", " 10 / 15 / 1975 THROUGH 12 / 25 / 1990 IS 5550 ",
         "THE TOTAL NUMBER OF WEEKS IS 792 + 6 DAYS", "THE TOTAL NUMBER OF MONTHS IS 182.3 ",
         "THE TOTAL NUMBER OF YEARS IS 15.2 "},
        {"6/15/1990", "6/15/1990", " 6 / 15 / 1990 THROUGH 6 / 15 / 1990 IS 0 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 0 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
        {"1-31-1990", "2-1-1990", " 1 / 31 / 1990 THROUGH 2 / 1 / 1990 IS 1 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 1 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
        {"2-28-1992", "3-1-1992", " 2 / 28 / 1992 THROUGH 3 / 1 / 1992 IS 2 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 2 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
        {"2-28-1900", "3-1-1900", " 2 / 28 / 1900 THROUGH 3 / 1 / 1900 IS 1 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 1 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
        {"2-28-2000", "3-1-2000", " 2 / 28 / 2000 THROUGH 3 / 1 / 2000 IS 2 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 2 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
        {"2-29-1992", "3-1-1993", " 2 / 29 / 1992 THROUGH 3 / 1 / 1993 IS 366 ",
         "THE TOTAL NUMBER OF WEEKS IS 52 + 2 DAYS", "THE TOTAL NUMBER OF MONTHS IS 12 ",
         "THE TOTAL NUMBER OF YEARS IS 1 "},
        // The month length changes at 1400 days; both show 45.9 months.
        {"1-1-1990", "10-31-1993", " 1 / 1 / 1990 THROUGH 10 / 31 / 1993 IS 1399 ",
         "THE TOTAL NUMBER OF WEEKS IS 199 + 6 DAYS", "THE TOTAL NUMBER OF MONTHS IS 45.9 ",
         "THE TOTAL NUMBER OF YEARS IS 3.8 "},
        {"1-1-1990", "11-1-1993", " 1 / 1 / 1990 THROUGH 11 / 1 / 1993 IS 1400 ",
         "THE TOTAL NUMBER OF WEEKS IS 200 + 0 DAYS", "THE TOTAL NUMBER OF MONTHS IS 45.9 ",
         "THE TOTAL NUMBER OF YEARS IS 3.8 "},
        // 394 days are 12.95 months: cut to 12.9, while the years round to 1.1.
        {"1-1-1990", "1-30-1991", " 1 / 1 / 1990 THROUGH 1 / 30 / 1991 IS 394 ",
         "THE TOTAL NUMBER OF WEEKS IS 56 + 2 DAYS", "THE TOTAL NUMBER OF MONTHS IS 12.9 ",
         "THE TOTAL NUMBER OF YEARS IS 1.1 "},
        // A long interval that still fits the years line.
        {"1-1-1", "1-1-3000", " 1 / 1 / 1 THROUGH 1 / 1 / 3000 IS 1095362 ",
         "THE TOTAL NUMBER OF WEEKS IS 156480 + 2 DAYS", "THE TOTAL NUMBER OF MONTHS IS 35987.2 ",
         "THE TOTAL NUMBER OF YEARS IS 2998.9 "},
        // A fractional day is taken as typed.
        {"3-15.5-1990", "3-16-1990", " 3 / 15.5 / 1990 THROUGH 3 / 16 / 1990 IS .5 ",
         "THE TOTAL NUMBER OF WEEKS IS 0 + 0 DAYS", "THE TOTAL NUMBER OF MONTHS IS 0 ",
         "THE TOTAL NUMBER OF YEARS IS 0 "},
    };
    const std::string rule = padded(std::string(9, ' ') + std::string(47, '-'));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " through " + c.end);
        App app;
        // The script stops after the second date, without the key that would leave the result, so
        // the result screen still stands when the run ends and can be read row by row.
        app.keys_({keys::Enter, keys::F2}).type(std::string(c.begin) + "\r" + c.end + "\r").run();
        EXPECT_EQ(app.row(5), padded("         *** CALCULATE INTERVALS BETWEEN TWO DATES ***"));
        EXPECT_EQ(app.row(7), padded("         Input Beginning Date (Month-Day-Year)"));
        // The date is echoed as it was typed, separators included; the rewritten form with slashes
        // appears in the result line alone.
        EXPECT_EQ(app.row(8), padded(std::string("         For Example: 10-15-1975  ") + c.begin));
        EXPECT_EQ(app.row(10), padded("         Input Ending Date (Month-Day-Year)"));
        EXPECT_EQ(app.row(11), padded(std::string("         For Example: 12-25-1990  ") + c.end));
        EXPECT_EQ(app.row(13), rule);
        EXPECT_EQ(app.row(14), padded("         THE TOTAL NUMBER OF DAYS FROM"));
        EXPECT_EQ(app.row(15), padded(std::string(9, ' ') + c.days));
        EXPECT_EQ(app.row(17), padded(std::string(9, ' ') + c.weeks));
        EXPECT_EQ(app.row(19), padded(std::string(9, ' ') + c.months));
        EXPECT_EQ(app.row(21), padded(std::string(9, ' ') + c.years));
        EXPECT_EQ(app.row(22), rule);
        EXPECT_EQ(app.row(24), padded("         Press any key to return."));
        EXPECT_EQ(app.colour(15, 12), std::make_pair(0, 3));
        EXPECT_EQ(app.colour(1, 1), std::make_pair(0, 3));
    }
}

// The month is checked as soon as its date is entered, so a bad beginning month shows on row 10
// before the ending date is asked. The day is checked once both dates are in, so even a bad
// beginning day shows on row 13. Dates in the wrong order start the questions again with no
// message.
TEST(IntervalCalculator, RejectedDatesAskForBothDatesAgain) {
    struct Case {
        const char* begin;
        const char* end;  // not typed when the beginning date is rejected
        int row;
        std::string message;  // empty: the dates are out of order, no message
    };
    const std::string month = "!!!!!!!!!! IMPROPER MONTH !!!!!!!!!!";
    const std::string day = "!!!!!!!!!! IMPROPER DAY OF THE MONTH !!!!!!!!!!";
    // The last three rows are out of order by year, by month and by day in turn, so each level of
    // the comparison is tried with the levels above it equal.
    const std::vector<Case> cases = {
        {"13-1-1990", nullptr, 10, month},
        {"0-1-1990", nullptr, 10, month},
        {"1-1-1990", "13-1-1990", 13, month},
        {"1-32-1990", "2-1-1991", 13, day},
        {"1-0-1990", "2-1-1991", 13, day},
        {"2-29-1991", "3-1-1992", 13, day},  // 1991 is not a leap year
        {"1-1-1990", "4-31-1990", 13, day},
        {"12-25-1990", "10-15-1975", 0, ""},
        {"10-15-1975", "9-15-1975", 0, ""},
        {"10-15-1975", "10-14-1975", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " / " + (c.end ? c.end : "-"));
        App app;
        app.keys_({keys::Enter, keys::F2}).type(std::string(c.begin) + "\r");
        // A null end must not reach std::string, and typing an ending date after a rejected
        // beginning date would feed it to the next question.
        if (c.end) app.type(std::string(c.end) + "\r");
        bool seen = false;
        if (!c.message.empty()) {
            // The probe is queued between the bad date and the next keys, so it looks at the
            // screen while the message is up. Without a message there is no such pause, and no
            // probe is queued.
            app.probe([&](const Screen& s) {
                seen = true;
                EXPECT_EQ(s.row(c.row), padded(std::string(9, ' ') + c.message));
            });
        }
        // The dates are asked again: a proper pair now gives its result.
        app.type("1-31-1990\r2-1-1990\r");
        bool again = false;
        // This second probe comes after the proper pair, so it sees the result screen of the
        // second round.
        app.probe([&](const Screen& s) {
            again = true;
            EXPECT_EQ(s.row(8), padded("         For Example: 10-15-1975  1-31-1990"));
            EXPECT_EQ(s.row(15), padded("          1 / 31 / 1990 THROUGH 2 / 1 / 1990 IS 1 "));
            for (int r : {9, 12}) EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r;
        });
        app.run();
        EXPECT_EQ(seen, !c.message.empty());
        EXPECT_TRUE(again);
        // With a probe ahead of the next key the message stands for its full 4 seconds. Dates out
        // of order have no message and so no wait.
        EXPECT_EQ(app.keys.waitedSeconds(), c.message.empty() ? 0.0 : 4.0);
    }
}

TEST(IntervalCalculator, KeyEndsTheMessagePauseAndIsTypedIntoTheNextEntry) {
    App app;
    // The lone 1 after the rejected date does two jobs: it cuts the pause short, so no waiting is
    // counted, and it must then appear as the first character of the new beginning date. It would
    // be lost if the pause swallowed its key.
    app.keys_({keys::Enter, keys::F2}).type("13-1-1990\r1");
    app.run();
    EXPECT_EQ(app.keys.waitedSeconds(), 0.0);
    EXPECT_EQ(app.row(8), padded("         For Example: 10-15-1975  1"));
    EXPECT_EQ(app.row(10), std::string(80, ' '));
}

// The years up to 3000 still give a result in the table above, while 5000 is too long and leads to
// the error screen. Down puts the highlight on row 8 first, so row 6 afterwards shows that the
// error path resets the selection to the first line.
TEST(IntervalCalculator, TooLongAnIntervalShowsTheDivisionByZeroScreen) {
    App app;
    bool seen = false;
    app.keys_({keys::Enter, keys::Down, keys::F2}).type("1-1-1\r1-1-5000\r");
    app.probe([&](const Screen& s) {
        seen = true;
        EXPECT_EQ(s.row(12, 12, 54), "One of your inputs has produced a DIVISION BY 0 error.");
        EXPECT_EQ(s.row(13, 7, 64), "You may have pressed the ENTER key before first typing a number.");
        EXPECT_EQ(s.at(12, 12).bg, 4);
    });
    app.run();
    EXPECT_TRUE(seen);
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
}

TEST(IntervalCalculator, AnyKeyReturnsToTheCategoryMenuWithTheHighlightKept) {
    App app;
    // The final x is the key that leaves the result. The highlight had been moved to row 8 and
    // must still be there, in contrast to the return from the error screen.
    app.keys_({keys::Enter, keys::Down, keys::F2}).type("1-1-1990\r1-1-1990\rx").run();
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.row(24), std::string(80, ' '));
}

// ---------------------------------------------------------------- F3

void touch(const fs::path& p, const std::string& content, int year, int mon, int day, int hour, int min) {
    // The file is closed before its time is set; a write reaching it later would replace that time
    // with the current one.
    std::ofstream(p) << content;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = mon - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    // With -1, mktime works out daylight saving for the date itself, so the local hour given here
    // is the one a listing in local time shows. Years count from 1900 and months from 0, hence the
    // two subtractions above.
    tm.tm_isdst = -1;
    utimbuf t{std::mktime(&tm), std::mktime(&tm)};
    utime(p.c_str(), &t);
}

// Bond files B01.MNY ... of one byte each, all of one date, and the line
// the listing shows for the k-th.
void bondFiles(const fs::path& dir, int count) {
    // Two digits with a leading zero keep name order the same as number order up to 99, which the
    // paging tests rely on when they expect the k-th file at a fixed place.
    for (int k = 1; k <= count; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "B%02d.MNY", k);
        touch(dir / name, "1", 2004, 3, 1, 10, 15);
    }
}
std::string entry(int k) {
    // Size, date and time repeat what bondFiles passes to touch, so the two functions must change
    // together.
    char line[64];
    std::snprintf(line, sizeof line, "B%02d      MNY          1  03-01-2004  10:15", k);
    return padded(line);
}

// The lower-case ours.mny must be matched too and keep its case, while the fund file and the text
// file stay out. The total covers the matches alone: 412 + 5 = 417 bytes.
TEST(DirectoryListing, BondAndFundFilesOfTheCurrentDirectory) {
    App app;
    touch(app.dir / "BONDS1.MNY", std::string(412, 'x'), 2004, 3, 1, 10, 15);
    touch(app.dir / "ours.mny", "12345", 1999, 12, 31, 23, 59);
    touch(app.dir / "GROWTH.FND", "1", 2004, 3, 1, 10, 15);
    touch(app.dir / "NOTES.TXT", "1", 2004, 3, 1, 10, 15);
    // Bonds are the fifth category.
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::F3}).run();
    EXPECT_EQ(app.row(4), std::string(80, ' '));
    EXPECT_EQ(app.row(5), padded(" Listing of *.MNY"));
    EXPECT_EQ(app.row(6), std::string(80, ' '));
    EXPECT_EQ(app.row(7), padded("BONDS1   MNY        412  03-01-2004  10:15"));
    EXPECT_EQ(app.row(8), padded("ours     mny          5  12-31-1999  23:59"));
    EXPECT_EQ(app.row(9), padded("        2 File(s)        417 bytes"));
    EXPECT_EQ(app.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
}

TEST(DirectoryListing, AKeyBringsBackTheCategoryMenu) {
    App app;
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::Down, keys::F3,
               keys::chr(' ')})
        .run();
    EXPECT_EQ(app.text(1, 2, 16), "EE SAVINGS BONDS");
    EXPECT_EQ(app.colour(8, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.row(25), padded("         [F1] HELP  [F2] INTRVL CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu"));
}

// A bond file is present but the category is mutual funds, so the answer also shows that the
// search follows the category and not just any data file.
TEST(DirectoryListing, NoFileSaysSo) {
    App app;
    touch(app.dir / "BONDS1.MNY", "1", 2004, 3, 1, 10, 15);
    script(app, upTo('M') + Keys{keys::Enter, keys::F3}).run();
    EXPECT_EQ(app.row(5), padded(" Listing of *.FND"));
    EXPECT_EQ(app.row(7), padded("File not found"));
    EXPECT_EQ(app.row(8), std::string(80, ' '));
    EXPECT_EQ(app.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
}

// A directory that cannot be read (no permission; here, for any user, a
// path that is no directory) gives one line, then the usual key wait.
TEST(DirectoryListing, AnUnreadableDirectorySaysSoAndWaitsForItsKey) {
    App app;
    // The app's directory gives way to a plain file of the same path, so opening it as a directory
    // fails with the system's "Not a directory" text.
    fs::remove_all(app.dir);
    std::ofstream(app.dir) << "not a directory";
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::F3});
    bool seen = false;
    app.probe([&](const Screen& s) {
        seen = true;
        EXPECT_EQ(s.row(5), padded(" Listing of *.MNY"));
        EXPECT_EQ(s.row(7), padded("Cannot read the directory: Not a directory"));
        EXPECT_EQ(s.row(8), std::string(80, ' '));
        EXPECT_EQ(s.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
    });
    app.key(keys::chr(' ')).run();
    EXPECT_TRUE(seen);
    // The failed listing must not end the program: the key leads back to the category menu.
    EXPECT_FALSE(app.ended);
    EXPECT_EQ(app.text(1, 2, 16), "EE SAVINGS BONDS");
}

// The heading takes the rows above 7, so the first page has rows 7 to 23 for files 1 to 17, with
// the prompt on row 24.
TEST(DirectoryListing, PausesAfterEachScreenful) {
    App app;
    bondFiles(app.dir, 30);
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::F3});
    bool paused = false;
    app.probe([&](const Screen& s) {
        paused = true;
        EXPECT_EQ(s.row(5), padded(" Listing of *.MNY"));
        EXPECT_EQ(s.row(7), entry(1));
        EXPECT_EQ(s.row(23), entry(17));
        EXPECT_EQ(s.row(24), padded("Press any key to continue . . ."));
    });
    app.key(keys::chr(' ')).run();
    EXPECT_TRUE(paused);
    // The rest scrolls up under it, the prompt line gone.
    EXPECT_EQ(app.row(22), entry(30));
    EXPECT_EQ(app.row(23), padded("       30 File(s)         30 bytes"));
    EXPECT_EQ(app.row(24), std::string(80, ' '));
    EXPECT_EQ(app.row(10), entry(18));
    EXPECT_EQ(app.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
}

// After the first pause every page is a whole screen of 23 lines over the
// prompt, however many pages there are.
TEST(DirectoryListing, LaterPagesAreWholeScreens) {
    App app;
    // Seventy files give pages of 17, 23 and 23, which is 63, and leave 7 for the end, so three
    // pauses are expected.
    bondFiles(app.dir, 70);
    const std::string prompt = padded("Press any key to continue . . .");
    app.keys_({keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, keys::F3});
    int pauses = 0;
    app.probe([&](const Screen& s) {
        ++pauses;
        EXPECT_EQ(s.row(5), padded(" Listing of *.MNY"));
        for (int r = 7; r <= 23; ++r) EXPECT_EQ(s.row(r), entry(r - 6)) << "row " << r;
        EXPECT_EQ(s.row(24), prompt);
    });
    // Pages 2 and 3: files 18 to 40, then 41 to 63, rows 1 to 23.
    for (int first : {18, 41}) {
        app.key(keys::chr(' '));
        // The probe runs later, inside run(), when the loop variable is gone, so first is captured
        // by value. The counter outlives the run and is taken by reference.
        app.probe([&, first](const Screen& s) {
            ++pauses;
            for (int r = 1; r <= 23; ++r)
                EXPECT_EQ(s.row(r), entry(first + r - 1)) << "page from " << first << ", row " << r;
            EXPECT_EQ(s.row(24), prompt);
        });
    }
    app.key(keys::chr(' ')).run();
    EXPECT_EQ(pauses, 3);
    // The last seven files and the total scroll up under the third page.
    for (int r = 1; r <= 22; ++r) EXPECT_EQ(app.row(r), entry(48 + r)) << "row " << r;
    // Seven files and the total add eight lines, which push files 41 to 48 off the top, so file 49
    // stands on row 1 and file 70 on row 22.
    EXPECT_EQ(app.row(23), padded("       70 File(s)         70 bytes"));
    EXPECT_EQ(app.row(24), std::string(80, ' '));
    EXPECT_EQ(app.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
}

TEST(DirectoryListing, OtherCategoriesShowOnlyTheHint) {
    // Four and five Downs are left out, as they lead to the two categories the hint names. The
    // bond file in the directory makes a listing shown by mistake visible, and the row loop below
    // would catch it anywhere on the screen.
    for (int downs : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(downs);
        App app;
        touch(app.dir / "BONDS1.MNY", "1", 2004, 3, 1, 10, 15);
        for (int k = 0; k < downs; ++k) app.key(keys::Down);
        app.keys_({keys::Enter, keys::F3}).run();
        for (int r = 1; r <= 24; ++r)
            EXPECT_EQ(app.row(r), r == 12 ? padded(std::string(14, ' ') +
                                                   "Use [F3] only for U.S. BONDS or for MUTUAL FUNDS.")
                                          : std::string(80, ' '))
                << "row " << r;
        EXPECT_EQ(app.row(25), padded(std::string(26, ' ') + "Press any key to continue."));
    }
}

// ---------------------------------------------------------------- F4

TEST_F(LauncherTest, CommandInterpreterRunsAndTheMenuComesBackWithItsHighlight) {
    App app;
    const auto shell = app.dir / "bin" / "fake-shell";
    fs::create_directories(shell.parent_path());
    // The script records its argument count beside itself, then exits with 3: a non-zero exit
    // status must not keep the menu from coming back.
    writeScript(shell, "echo \"$#\" > \"$(dirname \"$0\")/ran.txt\"; exit 3");
    app.launcher.setCommandInterpreter({shell.string()});
    app.keys_({keys::Down, keys::Enter, keys::Down, keys::Down, keys::F4}).run();
    EXPECT_EQ(slurp(shell.parent_path() / "ran.txt"), "0\n");
    EXPECT_EQ(app.keys.suspends(), 1);
    EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
    EXPECT_EQ(app.colour(10, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.colour(6, 3), std::make_pair(15, 1));
    // Row 2 held the heading shown while the interpreter ran, and the redrawn menu must not keep
    // it.
    EXPECT_EQ(app.row(2), std::string(80, ' '));
}

TEST_F(LauncherTest, CommandInterpreterHeadingStandsWhileItRuns) {
    App app;
    std::vector<std::string> argv;
    std::string row2, row3;
    int suspendsThen = -1;
    app.launcher.setCommandInterpreter({"/bin/true", "x"});
    // The runner takes the place of starting a process, so the screen and the suspend count can be
    // read at the very moment the interpreter would be running. The count starts at -1 to tell a
    // runner that was never called from one called before any suspend.
    app.launcher.setRunner([&](const std::vector<std::string>& a) {
        argv = a;
        row2 = app.row(2);
        row3 = app.row(3);
        suspendsThen = app.keys.suspends();
        return ChildOutcome{true, 0, 0};
    });
    app.keys_({keys::Enter, keys::F4}).run();
    EXPECT_EQ(argv, (std::vector<std::string>{"/bin/true", "x"}));
    EXPECT_EQ(row2, padded(std::string(17, ' ') + "Type and Enter EXIT to Return to $PENNYWIT"));
    EXPECT_EQ(row3, std::string(80, ' '));
    EXPECT_EQ(suspendsThen, 1);
    // The terminal's normal screen shows it too, where the interpreter starts.
    EXPECT_EQ(app.keys.banner(), "2,18:Type and Enter EXIT to Return to $PENNYWIT");
}

// Unlike a missing help viewer, a missing interpreter brings no error screen: the category menu is
// back with its first line highlighted.
TEST_F(LauncherTest, InterpreterThatCannotStartJustReturns) {
    App app;
    app.launcher.setCommandInterpreter({(app.dir / "no-such-shell").string()});
    app.keys_({keys::Enter, keys::F4}).run();
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
}

// ---------------------------------------------------------------- main menu

// F2, F3 and F4 from the main menu come back to the main menu, not to a
// category menu under an empty letter.
TEST_F(LauncherTest, ServicesFromTheMainMenuReturnToIt) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> keys;
        std::string typed;
    };
    // The typed text is what each service needs to finish: two dates and a key for F2, one key for
    // F3, and nothing for F4, whose runner returns at once.
    const std::vector<Case> cases = {
        {"F2", {keys::Down, keys::F2}, "1-1-1990\r2-1-1990\rx"},
        {"F3", {keys::Down, keys::F3}, "x"},
        {"F4", {keys::Down, keys::F4}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.launcher.setRunner([](const std::vector<std::string>&) { return ChildOutcome{true, 0, 0}; });
        for (auto k : c.keys) app.key(k);
        app.type(c.typed);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(1), padded("$PENNYWIT Version 3.0   Financial Analysis"));
            EXPECT_EQ(s.row(25),
                      "Select with \x19\x18 then press [ENTER]                               [ESC] Terminates");
            EXPECT_EQ(s.at(9, 3).bg, 7);
            // These rows lie outside the menu's own text and would show remains of a service, such
            // as the interpreter heading on row 2.
            for (int r : {2, 3, 23, 24}) EXPECT_EQ(s.row(r), std::string(80, ' ')) << "row " << r;
        });
        // Enter then opens the highlighted category.
        app.key(keys::Enter).run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.text(1, 2, 9), "ANNUITIES");
    }
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

TEST(Services, EveryServiceEndsWithNoFileOpen) {
    for (KeyEvent service : {keys::F2, keys::F3, keys::F4}) {
        SCOPED_TRACE(service.scan);
        // Declared before the App and filled from inside the calculation, so the handle outlives
        // the run and can be asked about its state afterwards.
        DataFile held;
        // This callback takes the place of a calculation. It opens a file for writing, never
        // closes it, and waits for a key, so the service key arrives while the file is still open.
        App app([&](Context& ctx, CalcArgs&) {
            held = ctx.files.openWrite("HELD", ".MNY");
            ctx.con.waitKey();
        });
        app.launcher.setCommandInterpreter({"/bin/true"});
        // The first Enter opens the loans category, the second starts the callback, and the
        // service key then answers its waitKey.
        app.keys_({keys::Enter, keys::Enter, service});
        if (service == keys::F2) app.type("1-1-1990\r1-2-1990\r");
        app.key(keys::chr(' '));
        app.run();
        EXPECT_FALSE(held.isOpen());
        // The program is back at the category menu, not inside the interrupted calculation, with
        // the file already closed.
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    }
}

}  // namespace
}  // namespace pw::test
