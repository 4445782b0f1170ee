#include "platform/printing/printer.h"

#include "common/error.h"
#include "platform/files/replace_file.h"
#include "platform/printing/command.h"
#include "platform/process/children.h"
#include "platform/process/signals.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include "support/other_user.h"
#include "support/small_disk.h"
#include "unit/pdf_reader.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pw::AppError;
using pw::PlatformError;
using pw::Printer;

namespace {

class PrinterTest : public pw::test::ScratchDirTest {};

// The error number a job raises anywhere from its first line to its close.
int jobError(Printer& p, const std::function<void()>& job) {
    try {
        job();
        p.close();
    } catch (const PlatformError& fault) {
        const AppError e(fault);
        p.discard();
        return e.number();
    }
    return 0;
}

TEST_F(PrinterTest, JobsAreAppendedToTheFileWithTheirFormFeeds) {
    fs::path out = dir / "PRINTER.TXT";
    std::ofstream(out, std::ios::binary) << "EARLIER\r\n";
    Printer p(out.string());
    EXPECT_FALSE(p.jobOpen());
    p.printLine("          LOAN SCHEDULE");
    p.printLine("");
    EXPECT_TRUE(p.jobOpen());
    // Each line is out before the call returns, not held until the close.
    EXPECT_EQ(slurp(out), "EARLIER\r\n          LOAN SCHEDULE\r\n\r\n");
    p.eject();
    p.close();
    EXPECT_FALSE(p.jobOpen());
    p.printLine("SECOND JOB");
    p.eject();
    p.close();
    EXPECT_EQ(slurp(out), "EARLIER\r\n          LOAN SCHEDULE\r\n\r\n\f\r\nSECOND JOB\r\n\f\r\n");
}

TEST_F(PrinterTest, DefaultIsAFileInTheCurrentDirectory) {
    struct InDir {
        fs::path before = fs::current_path();
        explicit InDir(const fs::path& d) { fs::current_path(d); }
        ~InDir() { fs::current_path(before); }
    };
    {
        InDir here(dir);
        Printer p;
        p.printLine("HERE");
        p.close();
    }
    EXPECT_EQ(slurp(dir / "PRINTER.TXT"), "HERE\r\n");
}

TEST_F(PrinterTest, ADeviceThatCannotBeOpenedWorksOnceItIsThere) {
    fs::path out = dir / "lpt" / "OUT.TXT";
    Printer p(out.string());
    try {
        p.printLine("LINE 1");
        FAIL() << "no error";
    } catch (const PlatformError& fault) {
        const AppError e(fault);
        EXPECT_EQ(e.number(), pw::err::DeviceFault);
        EXPECT_NE(e.detail().find("OUT.TXT"), std::string::npos) << e.detail();
    }
    p.discard();  // what the error screen does
    fs::create_directory(dir / "lpt");
    p.printLine("LINE 1");
    p.eject();
    p.close();
    EXPECT_EQ(slurp(out), "LINE 1\r\n\f\r\n");
}

TEST_F(PrinterTest, FailuresByKindOfDevice) {
    struct Case {
        const char* name;
        std::string target;
        int error;
    };
    const std::array cases{
        // A device is no printer file: refused before it is opened.
        Case{"a device", "/dev/full", pw::err::DeviceFault},
        Case{"command fails", "|cat >/dev/null; exit 3", pw::err::DeviceTimeout},
        Case{"command exits at once", "|exit 3", pw::err::DeviceTimeout},
        Case{"command not found", "|no-such-command-here", pw::err::DeviceTimeout},
        Case{"command stops reading", "|head -c 1 >/dev/null", pw::err::DeviceTimeout},
        Case{"command works", "|cat >/dev/null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer p(c.target);
        p.setTimeout(2000ms);
        EXPECT_EQ(jobError(p, [&] {
            for (int i = 0; i < 2000; ++i) p.printLine(std::string(79, 'x'));
            p.eject();
        }), c.error);
        EXPECT_FALSE(p.jobOpen());
    }
}

// The printer file by the data files' rules, whatever the kernel's
// protected settings: in a shared sticky directory another user's link, his
// file or a FIFO gets nothing (a device fault, the printer-error screen); a
// link of the user's own is followed.
TEST_F(PrinterTest, APrinterFileOfAnotherUserOrAFifoGetsNothing) {
    if (!pw::test::canActAsOthers()) GTEST_SKIP() << "needs root to act as another user";
    const fs::path shared = pw::test::sharedDir(dir), victim = dir / "private.txt";
    spit(victim, "PRIVATE\n");
    ASSERT_EQ(chmod(victim.c_str(), 0600), 0);
    const fs::path link = shared / "LINK.TXT", theirs = shared / "PRINTER.TXT", fifo = shared / "FIFO.TXT";
    fs::create_symlink(victim, link);
    pw::test::handToNobody(link);
    spit(theirs, "");
    ASSERT_EQ(chmod(theirs.c_str(), 0666), 0);
    pw::test::handToNobody(theirs);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    pw::test::handToNobody(fifo);
    // A reader on the FIFO, as the planter would keep one.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A document planted under the name the user prints to is not taken over either.
    const fs::path pdf = shared / "plan.pdf";
    spit(pdf, "theirs");
    ASSERT_EQ(chmod(pdf.c_str(), 0666), 0);
    pw::test::handToNobody(pdf);
    for (const fs::path& target : {link, theirs, fifo, pdf}) {
        SCOPED_TRACE(target.filename().string());
        Printer p(target.string());
        EXPECT_EQ(jobError(p, [&] { p.printLine("REPORT"); }), pw::err::DeviceFault);
    }
    char got[16];
    EXPECT_LE(::read(reader, got, sizeof got), 0);  // nothing written
    ::close(reader);
    EXPECT_EQ(slurp(victim), "PRIVATE\n");
    EXPECT_EQ(slurp(theirs), "");
    EXPECT_EQ(slurp(pdf), "theirs");
    // The user's own link in the same directory is followed.
    const fs::path own = shared / "OWN.TXT", mine = dir / "mine.txt";
    fs::create_symlink(mine, own);
    Printer p(own.string());
    EXPECT_EQ(jobError(p, [&] { p.printLine("REPORT"); }), 0);
    EXPECT_EQ(slurp(mine), "REPORT\r\n");
}

// A job that fails part of the way leaves the file as it was before it, so
// the restart prints it whole after what was there.
TEST_F(PrinterTest, AFailedJobIsCutBackToWhereItStarted) {
    fs::path out = dir / "PRINTER.TXT";
    spit(out, "EARLIER\r\n");
    Printer p(out.string());
    // The file size limit, a full disk to the printer, stays in the child.
    auto fullAfter4k = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small{};
        small.rlim_cur = small.rlim_max = 4096;
        setrlimit(RLIMIT_FSIZE, &small);
        const int n = jobError(p, [&] {
            for (int i = 0; i < 200; ++i) p.printLine(std::string(79, 'x'));
        });
        return n == pw::err::DeviceFault && slurp(out) == "EARLIER\r\n" ? 0 : 1;
    };
    EXPECT_EXIT(std::exit(fullAfter4k()), ::testing::ExitedWithCode(0), "");
}

// A job is printed only when the command has read all of it; one that
// ends early has lost the rest, however small the job and whatever its
// exit status.
TEST_F(PrinterTest, ACommandThatEndsBeforeReadingEverythingFails) {
    struct Case {
        const char* name;
        std::string target;
        int lines;  // of 80 characters with the line end
        int error;
    };
    const std::array cases{
        Case{"annual summary, command takes 200 bytes", "|head -c 200 >/dev/null", 42, pw::err::DeviceTimeout},
        Case{"monthly schedule, command takes 200 bytes", "|head -c 200 >/dev/null", 420, pw::err::DeviceTimeout},
        Case{"command takes all but one byte", "|head -c 3359 >/dev/null", 42, pw::err::DeviceTimeout},
        Case{"command takes exactly the job", "|head -c 3360 >/dev/null", 42, 0},
        Case{"command reads everything", "|cat >/dev/null", 42, 0},
        Case{"command reads slowly", "|while IFS= read -r l; do sleep 0.001; done", 42, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer p(c.target);
        p.setTimeout(2000ms);
        EXPECT_EQ(jobError(p, [&] {
            for (int i = 0; i < c.lines; ++i) p.printLine(std::string(78, 'x'));
        }), c.error);
        EXPECT_FALSE(p.jobOpen());
    }
}

// A job piped to a command ends at its last form feed: a line end after it
// would make the print system start a blank page. A file keeps it.
TEST_F(PrinterTest, ACommandGetsTheJobAsItsInputEndingAtItsFormFeed) {
    fs::path out = dir / "piped.txt";
    const auto twoPages = [](Printer& p) {
        p.printLine("  A");
        p.eject();
        p.printLine("  B");
        p.eject();
        p.close();
    };
    Printer file((dir / "PRINTER.TXT").string());
    twoPages(file);
    EXPECT_EQ(slurp(dir / "PRINTER.TXT"), "  A\r\n\f\r\n  B\r\n\f\r\n");
    Printer p("|cat > '" + out.string() + "'");
    twoPages(p);
    EXPECT_EQ(slurp(out), "  A\r\n\f\r\n  B\r\n\f");
    p.printLine("  A");
    p.eject();
    p.close();
    EXPECT_EQ(slurp(out), "  A\r\n\f");
    // A failed job does not spoil the next one.
    p.setTarget("|exit 1");
    EXPECT_EQ(jobError(p, [&] { p.printLine("X"); }), pw::err::DeviceTimeout);
    p.setTarget("|cat >> '" + out.string() + "'");
    p.printLine("B");
    p.close();
    EXPECT_EQ(slurp(out), "  A\r\n\fB\r\n");
}

// What a failing command said first on its error output is kept for the
// printer-error screen; a job that succeeds, or a file, keeps nothing.
TEST_F(PrinterTest, AFailingCommandSaysWhy) {
    struct Case {
        const char* name;
        std::string target;
        int lines, error;
        std::string said;
    };
    const std::array cases{
        Case{"exit status", "|cat >/dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1", 1,
             pw::err::DeviceTimeout, "lp: The printer or class does not exist."},
        Case{"stops reading", "|printf 'no room\\r\\nmore\\n' >&2", 2000, pw::err::DeviceTimeout, "no room"},
        Case{"stalled", "|echo 'waiting for the queue' >&2; exec sleep 30", 2000, pw::err::DeviceTimeout,
             "waiting for the queue"},
        Case{"not ASCII, tabs, trailing blanks", "|printf 'lp:\\tdrucker \\303\\274ber  \\n' >&2; exit 2", 1,
             pw::err::DeviceTimeout, "lp: drucker ?ber"},
        Case{"silent", "|exit 1", 1, pw::err::DeviceTimeout, ""},
        Case{"succeeds, saying something", "|cat >/dev/null; echo 'request id is lp-1' >&2", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer p(c.target);
        p.setTimeout(300ms);
        EXPECT_EQ(jobError(p, [&] {
            for (int i = 0; i < c.lines; ++i) p.printLine(std::string(79, 'x'));
        }), c.error);
        EXPECT_EQ(p.complaint(), c.said);
        // The next job starts with nothing said.
        p.setTarget((dir / "PRINTER.TXT").string());
        p.printLine("X");
        p.close();
        EXPECT_EQ(p.complaint(), "");
    }
}

// The times this thread went to sleep (and woke) while `f` ran.
long sleepsDuring(const std::function<void()>& f) {
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    f();
    getrusage(RUSAGE_THREAD, &after);
    return after.ru_nvcsw - before.ru_nvcsw;
}

// The end of a job sleeps until the command has read it and until it has
// ended: a command that takes half a second before reading, or after it,
// wakes the printer a few times, not every few milliseconds.
TEST_F(PrinterTest, TheEndOfAJobWaitsWithoutWakingOften) {
    for (const char* command : {"|sleep 0.5; cat >/dev/null", "|cat >/dev/null; sleep 0.5"}) {
        SCOPED_TRACE(command);
        Printer p(command);
        p.printLine("LINE");
        p.eject();
        EXPECT_LT(sleepsDuring([&] { p.close(); }), 8);
    }
}

TEST_F(PrinterTest, AStalledCommandTimesOut) {
    Printer p("|sleep 30");
    p.setTimeout(300ms);
    auto start = std::chrono::steady_clock::now();
    // More than a pipe holds, to a command that never reads.
    EXPECT_EQ(jobError(p, [&] { p.printLine(std::string(1 << 20, 'x')); }), pw::err::DeviceTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    // One that reads everything but never finishes times out at the close.
    p.setTarget("|cat >/dev/null; sleep 30");
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(jobError(p, [&] { p.printLine("X"); }), pw::err::DeviceTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// Text goes out in UTF-8, each character as the screen shows it: code page
// letters as themselves, a control byte from a file as its glyph (mostly a
// blank), never as a command to whatever shows the file. Line ends and
// form feeds are the printer's own.
TEST_F(PrinterTest, TextIsUtf8WithTheGlyphsTheScreenShows) {
    const std::string line = "  Caf\x82 \xab% \x1b]2;T\x07\x1b[2J\x9b" "1m\x10\x18\x19\x7f";
    const std::string want = "  Café ½%  ]2;T  [2J¢1m►↑↓⌂\r\n";
    Printer file((dir / "PRINTER.TXT").string());
    file.printLine(line);
    file.eject();
    file.close();
    EXPECT_EQ(slurp(dir / "PRINTER.TXT"), want + "\f\r\n");
    Printer command("|cat > '" + (dir / "piped.txt").string() + "'");
    command.printLine(line);
    command.eject();
    command.close();
    EXPECT_EQ(slurp(dir / "piped.txt"), want + "\f");
}

// Buffered, a job goes out a page at a time: nothing before the page ends,
// the page in one piece at its form feed, 64 KiB at the most in between,
// the rest at the close. An abandoned job keeps what it printed.
TEST_F(PrinterTest, BufferedOutputGoesOutAPageAtATime) {
    const fs::path out = dir / "PRINTER.TXT";
    Printer p(out.string());
    p.setBuffered(true);
    p.printLine("LINE 1");
    p.printLine("LINE 2");
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(slurp(out), "");
    p.eject();
    EXPECT_EQ(slurp(out), "LINE 1\r\nLINE 2\r\n\f\r\n");
    const std::string wide(78, 'x');
    for (int i = 0; i < 1000; ++i) p.printLine(wide);  // 80,000 bytes, no form feed
    const auto size = fs::file_size(out);
    EXPECT_GE(size, 19u + 65536u);
    EXPECT_LT(size, 19u + 80000u);
    p.close();
    EXPECT_EQ(fs::file_size(out), 19u + 80000u);
    p.printLine("ABANDONED");
    p.discard();
    EXPECT_EQ(slurp(out).substr(19 + 80000), "ABANDONED\r\n");

    // A failure shows at the end of its page, never later than the close.
    // A full file system, as devices are not printer files.
    const fs::path small = dir / "small";
    pw::test::SmallDisk disk(small, "size=16k");
    if (!disk.mounted()) GTEST_SKIP() << "a small file system needs root";
    disk.fill();
    for (const bool eject : {true, false}) {
        SCOPED_TRACE(eject ? "at the form feed" : "at the close");
        Printer full((small / (eject ? "FF.TXT" : "CLOSE.TXT")).string());
        full.setBuffered(true);
        EXPECT_EQ(jobError(full, [&] {
            full.printLine("X");
            if (!eject) return;
            try {
                full.eject();
            } catch (const PlatformError&) {
                EXPECT_FALSE(full.jobOpen());
                throw;
            }
            ADD_FAILURE() << "no error at the form feed";
        }), pw::err::OutOfPaper);
    }
}

// A command's error output is read from a pipe while the printer waits on
// the command, its first 4 KiB kept: a command that says megabytes neither
// stalls nor grows anything (its writes are not a file's, which a file size
// limit would stop), and its first line is still the reason.
TEST_F(PrinterTest, ACommandsErrorOutputIsBounded) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    struct Restore {
        rlimit r;
        ~Restore() { setrlimit(RLIMIT_FSIZE, &r); }
    } restore{old};
    Printer p("|cat >/dev/null; yes 'lp: no paper' | head -c 8000000 >&2 && exit 1; exit 9");
    p.setTimeout(5000ms);
    try {
        p.printLine("LINE");
        p.close();
        FAIL() << "no error";
    } catch (const PlatformError& fault) {
        const AppError e(fault);
        EXPECT_EQ(e.number(), pw::err::DeviceTimeout);
        EXPECT_NE(e.detail().find("command exit status 1"), std::string::npos) << e.detail();
    }
    EXPECT_EQ(p.complaint(), "lp: no paper");

    pw::ErrorOutput errors;
    const int end = errors.open();
    ASSERT_GE(end, 0);
    const std::string block(1000, 'e');
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(write(end, block.data(), block.size()), 1000);
        errors.drain();
    }
    close(end);
    errors.close();
    EXPECT_EQ(errors.kept(), std::string(pw::ErrorOutput::kKept, 'e'));
}

// While a command takes no data the printer's wait keeps the screen: input
// (Ctrl-L) and a signal (a resize) reach the screen's keeper at once, and
// neither starts the time a command may stall again.
TEST_F(PrinterTest, AStalledCommandsWaitKeepsTheScreen) {
    static int keeperFd = -1;
    static int kept = 0;
    int typed[2];
    ASSERT_EQ(pipe2(typed, O_NONBLOCK), 0);
    keeperFd = typed[0];
    kept = 0;
    pw::setScreenKeeper(typed[0], [] {
        char c;
        bool any = false;
        while (read(keeperFd, &c, 1) == 1) any = true;
        ++kept;
        return any;
    });
    struct sigaction quiet{}, before{};
    quiet.sa_handler = [](int) {};
    sigemptyset(&quiet.sa_mask);
    sigaction(SIGWINCH, &quiet, &before);
    struct Restore {
        int fds[2];
        struct sigaction sa;
        ~Restore() {
            pw::setScreenKeeper(-1, nullptr);
            sigaction(SIGWINCH, &sa, nullptr);
            close(fds[0]);
            close(fds[1]);
        }
    } restore{{typed[0], typed[1]}, before};

    // Ctrl-L typed while the command takes nothing.
    {
        Printer p("|sleep 30");
        p.setTimeout(1500ms);
        std::thread typist([&] {
            std::this_thread::sleep_for(200ms);
            [[maybe_unused]] auto n = write(typed[1], "\x0c", 1);
        });
        EXPECT_EQ(jobError(p, [&] { p.printLine(std::string(1 << 20, 'x')); }), pw::err::DeviceTimeout);
        typist.join();
        EXPECT_GE(kept, 1);
    }
    // Resizes every 50 ms for 4 s: the 300 ms a command may stall still end
    // the job long before they stop.
    {
        kept = 0;
        Printer p("|sleep 30");
        p.setTimeout(300ms);
        const pthread_t self = pthread_self();
        std::atomic<bool> done{false};
        std::thread resizer([&] {
            for (int i = 0; i < 80 && !done; ++i) {
                pthread_kill(self, SIGWINCH);
                std::this_thread::sleep_for(50ms);
            }
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(jobError(p, [&] { p.printLine(std::string(1 << 20, 'x')); }), pw::err::DeviceTimeout);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
        done = true;
        resizer.join();
        EXPECT_GE(kept, 1);
    }
}

// The page objects of a PDF document ("/Type /Pages" is the tree).
int pdfPages(const std::string& pdf) {
    if (pdf.substr(0, 5) != "%PDF-" || pdf.find("%%EOF", pdf.size() - 8) == std::string::npos) return -1;
    int n = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

// A report of `pages` pages, each ended by a form feed.
void printReport(Printer& p, int pages) {
    for (int i = 0; i < pages; ++i) {
        p.printLine("          PAGE " + std::to_string(i + 1));
        p.eject();
    }
}

class PdfPrinterTest : public PrinterTest {
protected:
    // The writer program of this build.
    static void useWriter(Printer& p) { p.setPdfWriter(PENNYWIT_PDF_WRITER); }

    void TearDown() override {
        pw::FileReplacement::setHook({});
        PrinterTest::TearDown();
    }
};

TEST_F(PdfPrinterTest, ANameEndingInPdfIsADocument) {
    EXPECT_TRUE(Printer::isPdf("REPORT.pdf"));
    EXPECT_TRUE(Printer::isPdf("out/REPORT.PDF"));
    EXPECT_FALSE(Printer::isPdf("REPORT.pdf.txt"));
    EXPECT_FALSE(Printer::isPdf("PRINTER.TXT"));
    EXPECT_FALSE(Printer::isPdf("|lp REPORT.pdf"));
    EXPECT_FALSE(Printer::isPdf(".pdf"));
}

// One document for the run, complete after every job; an older file of
// that name is replaced by the first job; an abandoned job is left out.
TEST_F(PdfPrinterTest, EveryFinishedJobIsInTheDocumentOnDisk) {
    fs::path out = dir / "REPORT.pdf";
    spit(out, "from an earlier run");
    Printer p(out.string());
    useWriter(p);
    printReport(p, 2);
    EXPECT_TRUE(p.jobOpen());
    EXPECT_EQ(slurp(out), "from an earlier run");  // untouched during the job
    p.close();
    EXPECT_FALSE(p.jobOpen());
    EXPECT_EQ(pdfPages(slurp(out)), 2);

    p.printLine("ABANDONED");
    p.discard();
    EXPECT_EQ(pdfPages(slurp(out)), 2);

    printReport(p, 3);
    p.close();
    EXPECT_EQ(pdfPages(slurp(out)), 5);
    // Nothing is left beside the document.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // Another target is another document.
    p.setTarget((dir / "OTHER.pdf").string());
    printReport(p, 1);
    p.close();
    EXPECT_EQ(pdfPages(slurp(dir / "OTHER.pdf")), 1);
}

TEST_F(PdfPrinterTest, FailuresAreThoseOfAFileAndKeepTheEarlierReports) {
    fs::path out = dir / "REPORT.pdf";
    Printer p(out.string());
    useWriter(p);
    // A path that cannot be written fails at the first line, as a file does.
    p.setTarget((dir / "nowhere" / "R.pdf").string());
    EXPECT_EQ(jobError(p, [&] { printReport(p, 1); }), pw::err::DeviceFault);
    EXPECT_FALSE(p.jobOpen());

    p.setTarget(out.string());
    printReport(p, 1);
    p.close();
    struct Case {
        const char* name;
        pw::FileReplacement::Step step;
        int error, number;
    };
    const std::array cases{
        Case{"disk full while writing", pw::FileReplacement::Step::Write, ENOSPC, pw::err::OutOfPaper},
        Case{"quota reached at the flush", pw::FileReplacement::Step::Flush, EDQUOT, pw::err::OutOfPaper},
        Case{"write error", pw::FileReplacement::Step::Write, EIO, pw::err::DeviceFault},
        Case{"rename refused", pw::FileReplacement::Step::Rename, EACCES, pw::err::DeviceFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw::FileReplacement::setHook([&](pw::FileReplacement::Step s) { return s == c.step ? c.error : 0; });
        EXPECT_EQ(jobError(p, [&] { printReport(p, 2); }), c.number);
        pw::FileReplacement::setHook({});
        EXPECT_FALSE(p.jobOpen());
        EXPECT_EQ(pdfPages(slurp(out)), 1) << "the earlier report was lost";
    }
    // The restart prints the report again whole; the failed tries are not in it.
    printReport(p, 2);
    p.close();
    EXPECT_EQ(pdfPages(slurp(out)), 3);
}

// A writer that is not there, or that fails, is a printer that cannot be
// reached; the document of the earlier reports stays.
TEST_F(PdfPrinterTest, AWriterThatCannotRunIsADeviceFault) {
    fs::path out = dir / "REPORT.pdf";
    Printer p(out.string());
    useWriter(p);
    printReport(p, 1);
    p.close();
    const std::string first = slurp(out);
    spit(dir / "failing", "#!/bin/sh\necho 'no room for fonts' >&2\nexit 3\n");
    fs::permissions(dir / "failing", fs::perms::owner_all);
    spit(dir / "silent", "#!/bin/sh\ncat >/dev/null\n");
    fs::permissions(dir / "silent", fs::perms::owner_all);
    for (const fs::path& writer : {dir / "missing", dir / "failing", dir / "silent"}) {
        SCOPED_TRACE(writer.filename().string());
        p.setPdfWriter(writer.string());
        EXPECT_EQ(jobError(p, [&] { printReport(p, 2); }), pw::err::DeviceFault);
        EXPECT_EQ(slurp(out), first);
    }
    useWriter(p);
    printReport(p, 2);
    p.close();
    EXPECT_EQ(pdfPages(slurp(out)), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);  // nothing left beside
}

// A termination while the document writer works ends the writer and the
// wait for it at once, as it ends a print command's.
// The run's records go to TMPDIR; one that is missing, not a folder, or
// full gives way to /tmp (the records so far copied over), so the document
// is made all the same. A failure says why on the printer-error screen.
TEST_F(PdfPrinterTest, AnUnusableTemporaryFolderGivesWayToTmp) {
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    struct Restore {
        const char* saved;
        std::string keep;
        ~Restore() {
            if (saved) setenv("TMPDIR", keep.c_str(), 1);
            else unsetenv("TMPDIR");
        }
    } restore{saved, keep};
    spit(dir / "file", "x");
    for (const fs::path& tmp : {dir / "missing", dir / "file"}) {
        SCOPED_TRACE(tmp.string());
        setenv("TMPDIR", tmp.c_str(), 1);
        EXPECT_EQ(pw::temporaryDirectory(), "/tmp");
        Printer p((dir / "REPORT.pdf").string());
        useWriter(p);
        EXPECT_EQ(jobError(p, [&] { printReport(p, 1); }), 0);
        EXPECT_EQ(pdfPages(slurp(dir / "REPORT.pdf")), 1);
    }
    const fs::path small = dir / "small";
    pw::test::SmallDisk disk(small, "size=64k");
    if (disk.mounted()) {
        setenv("TMPDIR", small.c_str(), 1);
        EXPECT_EQ(pw::temporaryDirectory(), small.string());
        Printer p((dir / "FULL.pdf").string());
        useWriter(p);
        EXPECT_EQ(jobError(p, [&] { printReport(p, 1); }), 0);
        disk.fill();
        EXPECT_EQ(jobError(p, [&] { printReport(p, 2); }), 0);
        EXPECT_EQ(pdfPages(slurp(dir / "FULL.pdf")), 3);
    }
    // The reason of a document's failure, as a command's.
    Printer p((dir / "nowhere" / "REPORT.pdf").string());
    useWriter(p);
    EXPECT_EQ(jobError(p, [&] { printReport(p, 1); }), pw::err::DeviceFault);
    EXPECT_NE(p.complaint().find("No such file or directory"), std::string::npos) << p.complaint();
    p.setTarget((dir / "REPORT.pdf").string());
    p.setPdfWriter((dir / "no-writer").string());
    EXPECT_EQ(jobError(p, [&] { printReport(p, 1); }), pw::err::DeviceFault);
    EXPECT_NE(p.complaint().find("No such file or directory"), std::string::npos) << p.complaint();
}

TEST_F(PdfPrinterTest, ATerminationEndsTheWriterAndTheWait) {
    const fs::path writer = dir / "slow-writer";
    const fs::path pidFile = dir / "writer.pid";
    std::ofstream(writer) << "#!/bin/sh\necho $$ >" << (dir / "pid.tmp").string() << "\nmv " << (dir / "pid.tmp").string()
                          << " " << pidFile.string() << "\nexec sleep 30\n";
    fs::permissions(writer, fs::perms::owner_all);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pw::installTerminationHandlers();
        Printer p((dir / "REPORT.pdf").string());
        p.setPdfWriter(writer.string());
        try {
            printReport(p, 1);
            p.close();
        } catch (const pw::Terminate&) {
            _exit(7);
        } catch (...) {
            _exit(8);
        }
        _exit(9);
    }
    for (int k = 0; k < 1000 && !fs::exists(pidFile); ++k) usleep(10000);
    ASSERT_TRUE(fs::exists(pidFile)) << "the writer did not start";
    pid_t writerPid = 0;
    std::ifstream(pidFile) >> writerPid;
    const auto start = std::chrono::steady_clock::now();
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
    EXPECT_NE(kill(writerPid, 0), 0) << "the writer still runs";
    EXPECT_FALSE(fs::exists(dir / "REPORT.pdf"));
}

// A real full device, where this process may mount a small one.
TEST_F(PdfPrinterTest, AFullDiskIsOutOfPaper) {
    fs::path mnt = dir / "small";
    pw::test::SmallDisk disk(mnt, "size=16k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    fs::path out = mnt / "REPORT.pdf";
    Printer p(out.string());
    useWriter(p);
    printReport(p, 1);
    p.close();
    const std::string first = slurp(out);
    ASSERT_EQ(pdfPages(first), 1);
    disk.fill();
    EXPECT_EQ(jobError(p, [&] { printReport(p, 20); }), pw::err::OutOfPaper);
    EXPECT_EQ(slurp(out), first);
    fs::remove(mnt / "FILLER");
    printReport(p, 20);
    p.close();
    EXPECT_EQ(pdfPages(slurp(out)), 21);
}

}  // namespace

namespace {

// A job of a report with values: a heading, an input and `rows` table rows.
void printValues(Printer& p, int rows) {
    p.printLine("          LOAN SCHEDULE");
    if (pw::doc::Stream* v = p.values()) {
        v->report("LOAN SCHEDULE               $PENNYWIT");
        v->input({"Amount Borrowed", {true, "50000", ""}, ""});
        v->columns({"YEAR", "BALANCE DUE"});
        v->chart({"Balance due by year", false, 1, {1}});
        for (int r = 0; r < rows; ++r) v->row({{true, std::to_string(1992 + r), "0"}, {true, "457.37", "#,##0.00"}});
    }
    p.eject();
}

// The sheets of a workbook: its worksheet parts, counted in the zip's
// central directory (each name is stored once there and once before the
// part).
int sheets(const std::string& xlsx) {
    if (xlsx.substr(0, 4) != std::string("PK\3\4", 4)) return -1;
    int n = 0;
    for (size_t at = xlsx.find("xl/worksheets/sheet"); at != std::string::npos;
         at = xlsx.find("xl/worksheets/sheet", at + 1))
        ++n;
    return n / 2;
}

class DocumentPrinterTest : public PdfPrinterTest {};

TEST_F(DocumentPrinterTest, KindsByTheTargetsEnding) {
    EXPECT_EQ(Printer::kindOf("plan.xlsx"), Printer::Kind::Workbook);
    EXPECT_EQ(Printer::kindOf("out/PLAN.XLSX"), Printer::Kind::Workbook);
    EXPECT_EQ(Printer::kindOf("plan.csv"), Printer::Kind::Csv);
    EXPECT_EQ(Printer::kindOf("plan.csv.txt"), Printer::Kind::File);
    EXPECT_EQ(Printer::kindOf(".csv"), Printer::Kind::File);
    EXPECT_EQ(Printer::kindOf("|lp plan.xlsx"), Printer::Kind::Command);
    // Lines only for the others: no values asked of them.
    Printer text((dir / "PRINTER.TXT").string());
    EXPECT_EQ(text.values(), nullptr);
    EXPECT_FALSE(text.jobOpen());
}

// One workbook for the run, a sheet per job, complete after each; CSV
// files one per job, numbered from the second.
TEST_F(DocumentPrinterTest, EveryFinishedJobIsInTheDocument) {
    Printer book((dir / "plan.xlsx").string());
    useWriter(book);
    printValues(book, 3);
    book.close();
    EXPECT_EQ(sheets(slurp(dir / "plan.xlsx")), 1);
    book.printLine("ABANDONED");
    book.discard();
    printValues(book, 30);
    book.close();
    EXPECT_EQ(sheets(slurp(dir / "plan.xlsx")), 2);

    Printer csv((dir / "plan.csv").string());
    for (int rows : {2, 1, 0}) {
        printValues(csv, rows);
        csv.close();
    }
    EXPECT_EQ(slurp(dir / "plan.csv"), "YEAR,BALANCE DUE\r\n1992,457.37\r\n1993,457.37\r\n");
    EXPECT_EQ(slurp(dir / "plan-2.csv"), "YEAR,BALANCE DUE\r\n1992,457.37\r\n");
    EXPECT_EQ(slurp(dir / "plan-3.csv"), "YEAR,BALANCE DUE\r\n");
    // Nothing is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
}

// A CSV text cell that a spreadsheet would run as a formula starts with an
// apostrophe; number cells, negative ones too, are as the report shows them.
// Control characters are written as their glyphs, so no tab or return can
// start a cell.
TEST_F(DocumentPrinterTest, CsvTextCellsAreNeverFormulas) {
    Printer csv((dir / "plan.csv").string());
    csv.printLine("          SAVINGS BOND PORTFOLIO");
    pw::doc::Stream* v = csv.values();
    ASSERT_NE(v, nullptr);
    v->report("SAVINGS BOND PORTFOLIO");
    v->columns({"SERIAL NO.", "=HEAD", "VALUE"});
    for (const char* serial : {"=1+1", "+SUM(A1:A2)", "-2+3", "@cmd", "\tTAB", "\rCR", "M18005555EE", "a=b"})
        v->row({{false, serial, {}}, {false, "", {}}, {true, "-2.07", "#,##0.00"}});
    csv.eject();
    csv.close();
    EXPECT_EQ(slurp(dir / "plan.csv"),
              "SERIAL NO.,'=HEAD,VALUE\r\n"
              "'=1+1,,-2.07\r\n"
              "'+SUM(A1:A2),,-2.07\r\n"
              "'-2+3,,-2.07\r\n"
              "'@cmd,,-2.07\r\n"
              " TAB,,-2.07\r\n"  // a tab or return from a file is the blank the screen shows
              " CR,,-2.07\r\n"
              "M18005555EE,,-2.07\r\n"
              "a=b,,-2.07\r\n");
}

// No folder, a full disk, a refused rename: the printer errors of a file,
// and the earlier document kept whole; a restart is not numbered anew.
TEST_F(DocumentPrinterTest, FailuresAreThoseOfAFileAndKeepTheEarlierDocument) {
    for (const char* name : {"plan.xlsx", "plan.csv"}) {
        SCOPED_TRACE(name);
        const fs::path out = dir / name;
        Printer p((dir / "nowhere" / name).string());
        useWriter(p);
        EXPECT_EQ(jobError(p, [&] { printValues(p, 1); }), pw::err::DeviceFault);
        p.setTarget(out.string());
        printValues(p, 1);
        p.close();
        const std::string first = slurp(out);
        struct Case {
            pw::FileReplacement::Step step;
            int error, number;
        };
        for (const Case& c : {Case{pw::FileReplacement::Step::Write, ENOSPC, pw::err::OutOfPaper},
                              Case{pw::FileReplacement::Step::Flush, EDQUOT, pw::err::OutOfPaper},
                              Case{pw::FileReplacement::Step::Create, EACCES, pw::err::DeviceFault},
                              Case{pw::FileReplacement::Step::Rename, EACCES, pw::err::DeviceFault}}) {
            pw::FileReplacement::setHook([&](pw::FileReplacement::Step s) { return s == c.step ? c.error : 0; });
            EXPECT_EQ(jobError(p, [&] { printValues(p, 5); }), c.number);
            pw::FileReplacement::setHook({});
            EXPECT_EQ(slurp(out), first);
        }
        printValues(p, 2);
        p.close();
        if (std::string(name) == "plan.xlsx") {
            EXPECT_EQ(sheets(slurp(out)), 2) << "the failed tries are in the workbook";
        } else {
            EXPECT_EQ(slurp(out), first);
            EXPECT_EQ(slurp(dir / "plan-2.csv"), "YEAR,BALANCE DUE\r\n1992,457.37\r\n1993,457.37\r\n");
            EXPECT_FALSE(fs::exists(dir / "plan-3.csv"));
        }
    }
}

// A calculator killed while the workbook is written leaves the earlier
// one complete.
TEST_F(DocumentPrinterTest, AKillDuringTheWriteLeavesTheEarlierWorkbook) {
    const fs::path out = dir / "plan.xlsx";
    {
        Printer p(out.string());
        useWriter(p);
        printValues(p, 10);
        p.close();
    }
    const std::string first = slurp(out);
    ASSERT_EQ(sheets(first), 1);
    // Killed as the new workbook goes to disk, and once it is all there
    // but not yet in place.
    for (auto step : {pw::FileReplacement::Step::Write, pw::FileReplacement::Step::Flush}) {
        SCOPED_TRACE(pw::FileReplacement::stepName(step));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Printer p(out.string());
            useWriter(p);
            pw::FileReplacement::setHook([&](pw::FileReplacement::Step s) {
                if (s == step) kill(getpid(), SIGKILL);
                return 0;
            });
            printValues(p, 5000);
            p.close();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed mid-write";
        EXPECT_EQ(slurp(out), first);
    }
    // The next run takes over the temporary file the killed one left.
    Printer p(out.string());
    useWriter(p);
    printValues(p, 2);
    p.close();
    EXPECT_EQ(sheets(slurp(out)), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

// The line that says where the run's reports went: the jobs that ended
// well, named by the target (the CSV files first and last).
TEST_F(DocumentPrinterTest, TheSummarySaysWhereTheReportsWent) {
    struct Case {
        std::string target;
        int jobs;
        std::string said;  // with DIR for the scratch folder
    };
    const std::vector<Case> cases = {
        {"PRINTER.TXT", 0, ""},
        {"PRINTER.TXT", 1, "1 report printed to DIR/PRINTER.TXT"},
        {"PRINTER.TXT", 3, "3 reports printed to DIR/PRINTER.TXT"},
        {"plan.csv", 1, "1 report printed to DIR/plan.csv"},
        {"plan.csv", 2, "2 reports printed to DIR/plan.csv and DIR/plan-2.csv"},
        {"plan.csv", 3, "3 reports printed to DIR/plan.csv to DIR/plan-3.csv"},
        {"|cat >/dev/null", 2, "2 reports printed through the command cat >/dev/null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " " + std::to_string(c.jobs));
        fs::remove_all(dir);
        fs::create_directory(dir);
        Printer p(c.target[0] == '|' ? c.target : (dir / c.target).string());
        for (int k = 0; k < c.jobs; ++k) {
            printValues(p, 1);
            p.close();
        }
        // A job that fails is not counted.
        EXPECT_EQ(jobError(p, [&] {
                      p.printLine("ABANDONED");
                      p.discard();
                  }),
                  0);
        std::string said = c.said;
        for (size_t at; (at = said.find("DIR")) != std::string::npos;) said.replace(at, 3, dir.string());
        EXPECT_EQ(p.summary(), said);
        EXPECT_EQ(p.jobsPrinted(), c.jobs);
    }
    Printer gone((dir / "gone" / "PRINTER.TXT").string());
    EXPECT_NE(jobError(gone, [&] { gone.printLine("LINE"); }), 0);
    EXPECT_EQ(gone.summary(), "");
}

// Every part of a zip but its dates: name, size and checksum, in order.
std::vector<std::string> zipParts(const fs::path& zip) {
    std::vector<std::string> out;
    unzFile z = unzOpen64(zip.c_str());
    if (!z) return {"not a zip"};
    for (int rc = unzGoToFirstFile(z); rc == UNZ_OK; rc = unzGoToNextFile(z)) {
        unz_file_info64 info{};
        char name[512];
        unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        if (std::string(name) != "docProps/core.xml")
            out.push_back(std::string(name) + " " + std::to_string(info.uncompressed_size) + " " + std::to_string(info.crc));
    }
    unzClose(z);
    return out;
}

// Over a run the writer draws only the new job: after each one the
// document is what drawing every job of the run at once makes, a job
// whose last page is still open and a writer that failed included.
TEST_F(DocumentPrinterTest, EachJobIsDrawnOnceAndTheDocumentIsTheWholeRunsDrawing) {
    // Beside the real writer, the writer of old draws the whole run from
    // the same records.
    const fs::path writer = dir / "writer", whole = dir / "whole", failing = dir / "fail";
    std::ofstream(writer) << "#!/bin/sh\ncase \"$3\" in --kept=3) ;; *) exit 9;; esac\n"
                          << PENNYWIT_PDF_WRITER << " \"$1\" \"$2\" </proc/self/fd/0 >" << whole.string() << " || exit 8\n"
                          << "exec 4>&1\n" << PENNYWIT_PDF_WRITER << " \"$@\" || exit 7\n"
                          << "if [ -e " << failing.string() << " ]; then exit 1; fi\n";
    fs::permissions(writer, fs::perms::owner_all);
    for (const char* name : {"run.pdf", "run.xlsx"}) {
        SCOPED_TRACE(name);
        const fs::path out = dir / name;
        const bool pdf = Printer::isPdf(name);
        Printer p(out.string());
        p.setPdfWriter(writer.string());
        auto same = [&] {
            if (pdf) {
                const auto got = pw::test::pdfPageContents(slurp(out));
                EXPECT_FALSE(got.empty());
                EXPECT_EQ(got, pw::test::pdfPageContents(slurp(whole)));
            } else {
                EXPECT_EQ(zipParts(out), zipParts(whole));
            }
        };
        for (int rows : {3, 40, 0, 12}) {
            printValues(p, rows);
            p.close();
            same();
        }
        // A job that leaves its last page open: the next goes on on it.
        p.printLine("NO FORM FEED");
        p.close();
        same();
        printValues(p, 2);
        p.close();
        same();
        // A writer that fails after it has kept the job: the document and
        // what is kept stay as they were.
        const std::string before = slurp(out);
        spit(failing, "");
        EXPECT_EQ(jobError(p, [&] { printValues(p, 7); }), pw::err::DeviceFault);
        fs::remove(failing);
        EXPECT_EQ(slurp(out), before);
        printValues(p, 5);
        p.close();
        same();
        // Six text pages and five chart pages; a sheet for each job with values.
        EXPECT_EQ(pdf ? pdfPages(slurp(out)) : sheets(slurp(out)), pdf ? 11 : 6);
    }
}

}  // namespace
