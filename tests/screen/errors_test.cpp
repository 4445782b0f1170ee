// The error screens, reached through a routine that raises the error.
#include "common/error.h"
#include "platform/fault.h"
#include "support/app.h"
#include "support/files.h"
#include "support/expect.h"

namespace pw::test {
namespace {

// One recovering error: the number the routine throws, the state it leaves behind, and what must
// then stand on the screen and in the menu that follows. Rows and columns count from 1.
struct ErrorCase {
    const char* name;
    int number;
    // Copied into the routine's state before the throw. It decides between two screens for the
    // same number: 53 with false reports TOPICVUE.EXE, 53 with true reports the data file named in
    // the state.
    bool openingFile;
    // Must hold at least one entry, since the colour check reads the position of the first.
    std::vector<std::tuple<int, int, std::string>> lines;  // row, column, text
    // The defaults serve the cases whose text does not depend on the category. The two missing
    // data files override them, because the expected name and extension differ: MYBONDS.MNY under
    // 'U', GROWTH.FND under 'M'.
    char category = 'A';
    std::string heading = "ANNUITIES";
};

TEST(ErrorScreens, RecoveringScreensShowTheirTextsThenTheCategoryMenu) {
    const std::vector<ErrorCase> cases = {
        {"division by zero", 11, false,
         {{12, 12, "One of your inputs has produced a DIVISION BY 0 error."},
          {13, 7, "You may have pressed the ENTER key before first typing a number."}}},
        {"overflow", 6, false, {{12, 12, "One of your inputs has produced a DIVISION BY 0 error."}}},
        {"help missing", 53, false,
         {{11, 1, std::string(17, ' ') + "            TOPICVUE.EXE is missing."},
          {12, 1, std::string(16, ' ') + "     It must be in the current directory."}}},
        {"bond file missing", 53, true,
         {{11, 31, "MYBONDS.MNY is missing."}, {12, 23, "It must be in the current directory."}},
         'U', "EE SAVINGS BONDS"},
        {"fund file missing", 53, true, {{11, 31, "GROWTH.FND IS MISSING"}}, 'M', "MUTUAL FUNDS"},
        {"bad file name", 64, false,
         {{12, 1, std::string(16, ' ') + "      There is an error in your file name."},
          {13, 1, std::string(16, ' ') + "          Do NOT use a File Extension."},
          {14, 1, std::string(16, ' ') + "    Do NOT exceed 8 characters in the name."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        App app([&](Context&, CalcArgs& st) {
            ++calls;
            st.openingFile = c.openingFile;
            st.fileName = c.category == 'U' ? "MYBONDS" : "GROWTH";
            // Set to something other than None on purpose, so the later check for Resume::None
            // proves that recovery cleared it rather than that it was never touched.
            st.resume = Resume::Operation;
            throw AppError(c.number);
        });
        // Guards the expectations inside the probe: if the error screen never came up they would
        // not run, and the test would pass without checking anything.
        bool seen = false;
        // Starts from selection 2, so that finding selection 1 highlighted afterwards shows the
        // menu was set up anew and did not just keep its old place.
        app.open(c.category, 2);
        app.probe([&](const Screen& s) {
            seen = true;
            // Compares only as many columns as the text is long; whatever follows it on the row is
            // not checked.
            for (const auto& [row, col, text] : c.lines)
                EXPECT_EQ(s.row(row, col, static_cast<int>(text.size())), text) << "row " << row;
            EXPECT_EQ(s.at(1, 1).bg, 4);
            EXPECT_EQ(s.at(std::get<0>(c.lines[0]), std::get<1>(c.lines[0])).fg, 15);
        });
        app.run();
        EXPECT_TRUE(seen);
        // These errors drop the calculation: the routine is not entered a second time, unlike
        // after a printer error.
        EXPECT_EQ(calls, 1);
        // No key is queued behind the probe, so the pause runs its full length.
        EXPECT_EQ(app.keys.waitedSeconds(), 5.0);
        // Back in the category menu with selection 1 highlighted.
        EXPECT_EQ(app.text(1, 2, static_cast<int>(c.heading.size())), c.heading);
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        EXPECT_FALSE(app.shell.state().openingFile);
        // The number outlives the recovery, while resume and openingFile are reset.
        EXPECT_EQ(app.shell.state().lastError, c.number);
    }
}

TEST(ErrorScreens, KeyEndsTheFiveSecondPause) {
    App app([](Context&, CalcArgs&) { throw AppError(11); });
    // The 'x' is already waiting when the pause begins, so it ends at once and no seconds are
    // counted.
    app.keys_({keys::Enter, keys::Enter, keys::chr('x')});
    app.run();
    EXPECT_EQ(app.keys.waitedSeconds(), 0.0);
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
}

TEST(ErrorScreens, PrinterErrorWaitsForAKeyThenCallsTheRoutineAgain) {
    std::vector<Resume> resumeSeen;
    App app([&](Context&, CalcArgs& st) {
        resumeSeen.push_back(st.resume);
        // The entry just recorded makes the size 1 on the first call only, so the error is raised
        // once and the second call can finish.
        if (resumeSeen.size() == 1) throw AppError(27);
        st.resume = Resume::None;
    });
    app.keys_({keys::Enter, keys::Enter});
    app.probe([](const Screen& s) {
        // The whole row is compared, hence the padding: the text is 69 characters long and 11
        // blanks fill it to 80. PRINTER ERROR itself starts at column 33, which the shorter checks
        // in other tests use.
        EXPECT_EQ(s.row(12), "         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!" + std::string(11, ' '));
        EXPECT_EQ(s.row(13, 1, 62), "                 Strike any key when error has been corrected.");
        EXPECT_EQ(s.row(14, 1, 39), "                                     or");
        EXPECT_EQ(s.row(15, 1, 63), "               Press [ESC] then [ENTER] to terminate print job.");
    });
    app.key(keys::chr(' '));
    app.run();
    // The routine left resume at None before throwing, so the Reprint seen on the second call was
    // put there by the shell.
    EXPECT_EQ(resumeSeen, (std::vector<Resume>{Resume::None, Resume::Reprint}));
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
}

// A print command that fails says why on its error output: the first line
// it wrote stands on row 17, below the screen's own texts; the next job
// that fails without a word shows none.
TEST(ErrorScreens, PrinterErrorShowsWhatTheCommandSaid) {
    int calls = 0;
    App app([&](Context& ctx, CalcArgs& st) {
        ++calls;
        // A target starting with '|' is a command. This one writes an empty line, the message and
        // a usage line to its error output, so the row 17 check also shows that the empty line is
        // passed over and the usage line left out.
        ctx.printer.setTarget(calls == 1 ? "|printf '\\nlp: The printer or class does not exist.\\nusage\\n' >&2; exit 1"
                                         : "|exit 1");
        ctx.printer.printLine("LINE");
        ctx.printer.close();
        st.resume = Resume::None;
    });
    app.keys_({keys::Enter, keys::Enter});
    const std::string said = "lp: The printer or class does not exist.";
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(12), "         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!" + std::string(11, ' '));
        EXPECT_EQ(s.row(15, 1, 63), "               Press [ESC] then [ENTER] to terminate print job.");
        EXPECT_EQ(s.row(16), std::string(80, ' '));
        // The message is centred: 40 characters in 80 columns leave 20 blanks on each side, so it
        // starts at column 21, where the colours are read.
        EXPECT_EQ(s.row(17), std::string(20, ' ') + said + std::string(20, ' '));
        EXPECT_EQ(s.at(17, 21).fg, 15);
        EXPECT_EQ(s.at(17, 21).bg, 4);
        EXPECT_EQ(s.row(18), std::string(80, ' '));
    });
    app.key(keys::chr(' '));
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(12, 33, 13), "PRINTER ERROR");
        EXPECT_EQ(s.row(17), std::string(80, ' '));
    });
    app.key(keys::chr(' '));
    app.run();
    // Every job here fails, the third like the second. Two keys allow two retries, and the script
    // has none left for the third error screen.
    EXPECT_EQ(calls, 3);
}

// A printer file that cannot be written: the printer-error screen names the
// path and the system's reason on the same row, centred; a long path loses
// its beginning, not the reason.
TEST(ErrorScreens, PrinterErrorOfAFileNamesThePathAndTheReason) {
    for (const std::string& folder : {std::string("spool"), std::string(70, 'd')}) {
        SCOPED_TRACE(folder.size());
        App app([&](Context& ctx, CalcArgs& st) {
            st.resume = Resume::None;
            ctx.printer.setTarget((app.dir / folder / "PRINTER.TXT").string());
            ctx.printer.printLine("LINE");
        });
        app.keys_({keys::Enter, keys::Enter});
        std::string said = (app.dir / folder / "PRINTER.TXT").string() + ": No such file or directory";
        if (said.size() > 78) said = "..." + said.substr(said.size() - 75);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 33, 13), "PRINTER ERROR");
            EXPECT_EQ(s.row(16), std::string(80, ' '));
            const int col = 1 + (80 - static_cast<int>(said.size())) / 2;
            EXPECT_EQ(s.row(17, col, static_cast<int>(said.size())), said);
            EXPECT_EQ(s.row(17, 1, col - 1), std::string(static_cast<size_t>(col - 1), ' '));
        });
        app.run();
        EXPECT_TRUE(seen);
    }
}

// A document that cannot be written says why in the same place.
TEST(ErrorScreens, PrinterErrorShowsWhyADocumentFailed) {
    App app([&](Context& ctx, CalcArgs& st) {
        ctx.printer.setTarget((app.dir / "nowhere" / "R.pdf").string());
        ctx.printer.printLine("LINE");
        ctx.printer.close();
        st.resume = Resume::None;
    });
    app.keys_({keys::Enter, keys::Enter});
    app.probe([&](const Screen& s) {
        EXPECT_EQ(s.row(12, 33, 13), "PRINTER ERROR");
        // The file's path and the reason, the path shortened from its beginning.
        EXPECT_NE(s.row(17).find("/nowhere/R.pdf: create: No such file or directory "), std::string::npos)
            << s.row(17);
    });
    app.keys_({keys::Esc, keys::Enter});
    app.run();
}

// A retried report may print for a while without waiting for a key: the
// red screen must not stand meanwhile.
TEST(ErrorScreens, TheRetryRunsOnTheClearedCategoryScreen) {
    int calls = 0;
    bool checked = false;
    // The routine needs the backend of an app that is still being constructed, so it captures this
    // pointer by reference. It must be filled in before run() calls the routine.
    const CountingBackend* keys = nullptr;
    App app([&](Context&, CalcArgs& st) {
        if (++calls == 1) throw AppError(24);
        const Screen& shown = keys->shown();
        // Row 1 held the category heading, rows 12 and 13 the error texts, and row 25 the key
        // line. All must be blank on background 3, not the error screen's 4.
        for (int r : {1, 12, 13, 25}) {
            EXPECT_EQ(shown.row(r), std::string(80, ' ')) << "row " << r;
            EXPECT_EQ(shown.at(r, 40).bg, 3) << "row " << r;
            EXPECT_EQ(shown.at(r, 40).fg, 0) << "row " << r;
        }
        checked = true;
        st.resume = Resume::None;
    });
    keys = &app.keys;
    app.keys_({pw::keys::Enter, pw::keys::Enter, pw::keys::chr(' ')});
    app.run();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(checked);
}

TEST(ErrorScreens, EscOnThePrinterErrorScreenActsAfterItsKeyAndGoesToTheMainMenu) {
    int calls = 0;
    App app([&](Context&, CalcArgs&) {
        ++calls;
        throw AppError(24);
    });
    app.keys_({keys::Enter, keys::Enter, keys::Esc});
    app.probe([](const Screen& s) { EXPECT_EQ(s.row(12, 33, 13), "PRINTER ERROR"); });  // Esc alone is no key here
    app.key(keys::Enter);
    app.run();
    // One call only: the pending Esc takes the place of the retry that the closing key would
    // otherwise start.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(app.shell.state().resume, Resume::None);
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.colour(7, 3), std::make_pair(1, 7));
}

TEST(ErrorScreens, FloppyScreenIsWrittenOverTheMenuAndReentersTheCategory) {
    std::vector<Resume> resumeSeen;
    App app([&](Context&, CalcArgs& st) {
        resumeSeen.push_back(st.resume);
        if (resumeSeen.size() == 1) {
            // Error 71 raised with this step set, in savings bonds, gives the floppy screen. The
            // fatal-stop test throws the same number from the loans with no step set, and there
            // the program ends.
            st.resume = Resume::Operation;  // the file step to start again
            throw AppError(71);
        }
        st.resume = Resume::None;
    });
    for (int i = 0; i < 4; ++i) app.key(keys::Down);  // savings bonds
    app.keys_({keys::Enter, keys::Enter});
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(11, 29, 33), " Please check your floppy drive. ");
        EXPECT_EQ(s.row(13, 29, 33), "    Press any key when ready.    ");
        EXPECT_EQ(s.at(11, 29).bg, 4);
        EXPECT_EQ(s.row(1, 2, 16), "EE SAVINGS BONDS");  // not cleared
    });
    app.key(keys::chr('k'));
    app.run();
    // The second call gets back the step the routine had set itself, where a printer error would
    // hand it Reprint.
    EXPECT_EQ(resumeSeen, (std::vector<Resume>{Resume::None, Resume::Operation}));
    EXPECT_EQ(app.text(1, 2, 16), "EE SAVINGS BONDS");
    EXPECT_FALSE(app.shell.state().returnToCategory);
}

// A drive that never becomes ready: each key tries the operation again,
// and Esc then a key returns to the main menu before it is tried again.
TEST(ErrorScreens, TheFloppyScreenCanBeLeft) {
    struct Case {
        char category;
        int selection;
        const char* name;
        const char* heading;
    };
    for (const Case& c : {Case{'U', 4, "a:x\r", " EE SAVINGS BONDS"}, Case{'M', 3, "b:x\r", " MUTUAL FUNDS"}}) {
        SCOPED_TRACE(c.name);
        App app;
        app.open(c.category, c.selection);
        app.type(c.name);
        int floppy = 0;
        const auto seen = [&](const Screen& s) {
            if (s.row(11, 29, 33) == " Please check your floppy drive. ") ++floppy;
        };
        app.probe(seen);
        app.key(keys::chr(' '));
        app.probe(seen);  // tried again, and not ready again
        app.keys_({keys::Esc, keys::chr(' ')});
        app.probe([](const Screen& s) {
            EXPECT_NE(s.row(11, 29, 33), " Please check your floppy drive. ");
        });
        app.run();
        EXPECT_EQ(floppy, 2);
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
        EXPECT_EQ(app.shell.state().resume, Resume::None);
        EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    }
}

// The report the program leaves on its way out quotes a data file's field
// with its control bytes as the screen shows them.
TEST(ErrorScreens, TheFatalReportCarriesNoControlBytes) {
    App app([&](Context&, CalcArgs&) {
        throw AppError(13, "F.FND: not a number this program writes: \"\x1b]2;T\x07\x9b" "2J\"");
    });
    app.keys_({keys::Enter, keys::Enter});
    app.run();
    ASSERT_TRUE(app.ended);
    EXPECT_EQ(app.shell.fatalReport(),
              "pennywit: Unrecoverable error-- 13: F.FND: not a number this program writes: \" ]2;T ¢2J\"");
}

TEST(ErrorScreens, UnknownErrorIsAFatalStop) {
    for (int number : {61, 71, 57}) {
        SCOPED_TRACE(number);
        App app([&](Context&, CalcArgs&) { throw AppError(number, "BONDS.MNY: No space left on device"); });
        app.keys_({keys::Enter, keys::Enter});
        app.run();
        // Stops here if the program did not end, since the exit status means something only once
        // it has.
        ASSERT_TRUE(app.ended);
        EXPECT_NE(app.status, 0);
        const std::string expect = "Unrecoverable error-- " + std::to_string(number) + " ";
        // 71 is written over the screen where the cursor stood, so it may wrap.
        std::string all;
        // Rows are 80 characters wide and joined without a separator, so a message broken at
        // column 80 is whole again in the joined text; searching row by row would miss it.
        for (int r = 1; r <= 25; ++r) all += app.row(r);
        EXPECT_NE(all.find(expect), std::string::npos);
        // The detail given to AppError is looked for in the fatal report, not on the screen.
        EXPECT_NE(app.shell.fatalReport().find("No space left on device"), std::string::npos);
    }
}

TEST(ErrorScreens, TrappedKeyDuringAScreenActsWhenItRecovers) {
    App app([](Context&, CalcArgs&) { throw AppError(11); });
    // A single Esc is enough here, whereas the printer error screen needs another key after it
    // before the Esc acts.
    app.keys_({keys::Enter, keys::Enter, keys::Esc});
    app.run();
    // The Esc ended the pause, then acted: the main menu.
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
}


// The numbers the screens know each platform fault by, written out: a
// number changed in the table shows here, not only on the screen it feeds.
TEST(ErrorScreens, EveryPlatformFaultReachesTheTrapByItsNumber) {
    const struct {
        Fault kind;
        int number;
        bool fatal;
    } cases[] = {
        {Fault::DeviceTimeout, 24, false}, {Fault::DeviceFault, 25, false}, {Fault::OutOfPaper, 27, false},
        {Fault::NotFound, 53, false},      {Fault::BadName, 64, false},     {Fault::DiskFull, 61, true},
        {Fault::NotReady, 71, true},       {Fault::NotOpen, 52, true},      {Fault::WrongMode, 54, true},
        {Fault::DeviceIO, 57, true},       {Fault::PastEnd, 62, true},      {Fault::Refused, 75, true},
        {Fault::Internal, 51, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        App app([&](Context&, CalcArgs&) { throw AppError(PlatformError(c.kind, "X.MNY: injected")); });
        app.keys_({keys::Enter, keys::Enter, keys::chr(' ')});
        app.run();
        EXPECT_EQ(app.shell.state().lastError, c.number);
        EXPECT_EQ(app.ended, c.fatal);
        if (c.fatal) {
            std::string all;
            for (int r = 1; r <= 25; ++r) all += app.row(r);
            EXPECT_NE(all.find("Unrecoverable error-- " + std::to_string(c.number) + " "), std::string::npos);
            EXPECT_EQ(app.shell.fatalReport(),
                      "pennywit: Unrecoverable error-- " + std::to_string(c.number) + ": X.MNY: injected");
        }
    }
    // The calculator's own.
    EXPECT_EQ(err::Overflow, 6);
    EXPECT_EQ(err::DivisionByZero, 11);
    EXPECT_EQ(ioerr::BadNumber, 13);
}

// Descriptors the process holds now.
int openDescriptors() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) n += e.path().filename() != "." ? 1 : 0;
    return n;
}

// Every recovering screen, and the floppy screen, leaves no file open: not
// the data file the routine was reading, nor the printer's job.
TEST(ErrorScreens, NoDescriptorIsOpenAfterEachRecoveringScreen) {
    const struct {
        const char* name;
        int number;
        bool openingFile;
        int downs;  // to the category
    } cases[] = {
        {"division by zero", 11, false, 0}, {"missing file", 53, true, 4}, {"help missing", 53, false, 0},
        {"bad file name", 64, false, 0},    {"printer error", 27, false, 0}, {"floppy", 71, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int before = -1, atRetry = -1, calls = 0;
        App* self = nullptr;
        DataFile kept;  // as a routine abandoned mid-way holds it
        App app([&](Context& ctx, CalcArgs& st) {
            if (++calls > 1) {
                atRetry = openDescriptors();
                st.resume = Resume::None;
                return;
            }
            before = openDescriptors();
            spit(self->dir / "OPEN.MNY", "\"A\",1,1,1990\r\n");
            kept = ctx.files.openRead("OPEN", ".MNY");
            ctx.printer.printLine("A LINE OF A REPORT");
            EXPECT_EQ(openDescriptors(), before + 2);
            st.openingFile = c.openingFile;
            st.fileName = "OPEN";
            st.resume = Resume::Operation;
            throw AppError(c.number);
        });
        self = &app;
        for (int i = 0; i < c.downs; ++i) app.key(keys::Down);
        app.keys_({keys::Enter, keys::Enter});
        app.key(keys::chr(' '));  // the key a screen waits for
        int after = -1;
        app.probe([&](const Screen&) { after = openDescriptors(); });
        app.run();
        EXPECT_FALSE(app.ended);
        EXPECT_EQ(after, before);
        if (calls > 1) {
            EXPECT_EQ(atRetry, before);
        }
    }
}

}  // namespace
}  // namespace pw::test
