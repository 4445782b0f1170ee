#include "platform/printer.h"

#include "platform/error.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pw::AppError;
using pw::Printer;

namespace {

class PrinterTest : public pw::test::ScratchDirTest {};

// The error number a job raises anywhere from its first line to its close.
int jobError(Printer& p, const std::function<void()>& job) {
    try {
        job();
        p.close();
    } catch (const AppError& e) {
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
    EXPECT_EQ(Printer().target(), "PRINTER.TXT");
}

TEST_F(PrinterTest, ADeviceThatCannotBeOpenedWorksOnceItIsThere) {
    fs::path out = dir / "lpt" / "OUT.TXT";
    Printer p(out.string());
    try {
        p.printLine("LINE 1");
        FAIL() << "no error";
    } catch (const AppError& e) {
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
        Case{"full device", "/dev/full", pw::err::OutOfPaper},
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

TEST_F(PrinterTest, ACommandGetsTheJobAsItsInput) {
    fs::path out = dir / "piped.txt";
    Printer p("|cat > '" + out.string() + "'");
    p.printLine("  A");
    p.eject();
    p.close();
    EXPECT_EQ(slurp(out), "  A\r\n\f\r\n");
    // A failed job does not spoil the next one.
    p.setTarget("|exit 1");
    EXPECT_EQ(jobError(p, [&] { p.printLine("X"); }), pw::err::DeviceTimeout);
    p.setTarget("|cat >> '" + out.string() + "'");
    p.printLine("B");
    p.close();
    EXPECT_EQ(slurp(out), "  A\r\n\f\r\nB\r\n");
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

}  // namespace
