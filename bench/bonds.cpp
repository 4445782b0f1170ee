// What a large portfolio costs: a file of 100,000 bonds evaluated to the
// printer file, and one bond deleted from it (the whole file rewritten),
// each through the bond routine with its keys scripted. Prints seconds, and
// the write() calls the evaluation made.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bonds/bonds.h"
#include "bonds/portfolio.h"
#include "common/context.h"
#include "console/console.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/files/files.h"
#include "support/headless.h"
#include "support/write_calls.h"
#include "platform/printing/printer.h"

namespace {

// Builds a throwaway portfolio in a fresh temporary directory, then drives the bond module through
// it twice with queued keystrokes. Both runs share one context and one key queue, so each script
// has to be queued just before the run that reads it. File sizes are taken between the steps, and
// the exit code combines both times with the shrinking of the portfolio file.
constexpr int kBonds = 100000;

// One operation of the bond routine, chosen as the menu chooses it.
double run(pw::BondModule& module, pw::Context& ctx, int selection) {
    pw::Resume resume = pw::Resume::None;
    std::string name;
    bool opening = false;
    pw::CalcArgs args{selection, 0, 0, resume, name, opening};
    const auto t0 = std::chrono::steady_clock::now();
    module.calculate(ctx, args);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "pwbenchXXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 2;
    const fs::path dir = tmpl;

    pw::HeadlessBackend keys;
    pw::Console con(keys);
    pw::FileSystem files(dir);
    pw::Printer printer((dir / "PRINTER.TXT").string());
    pw::FixedClock clock({3, 14, 1993});
    pw::Launcher launcher;
    pw::Context ctx{con, files, printer, clock, launcher};
    {
        pw::DataFile f = files.openWrite("BIG", ".MNY");
        for (int k = 0; k < kBonds; ++k)
            pw::bonds::writeBond(f, {"Q" + std::to_string(k) + "EE", 100.0 + k % 5000, 1.0f + k % 12, 1980.0f + k % 40});
    }
    const auto size = fs::file_size(dir / "BIG.MNY");

    pw::BondModule module;
    keys.type("BIG\rP3\r2004\rN\r");
    const long writesBefore = pw::test::writeCalls();
    const double evaluate = run(module, ctx, 4);
    const long writes = pw::test::writeCalls() - writesBefore;
    const auto printed = fs::file_size(dir / "PRINTER.TXT");
    keys.type("BIG\rQ50000EE\rN\r");
    const double remove = run(module, ctx, 2);
    const auto after = fs::file_size(dir / "BIG.MNY");

    std::printf("portfolio of %d bonds, %ju bytes\n", kBonds, static_cast<std::uintmax_t>(size));
    std::printf("evaluation to the printer file: %.3f s (%ju bytes printed in %ld writes)\n", evaluate,
                static_cast<std::uintmax_t>(printed), writes);
    std::printf("deletion of one bond:           %.3f s (%ju bytes left)\n", remove,
                static_cast<std::uintmax_t>(after));
    fs::remove_all(dir);
    const bool ok = evaluate < 1.0 && remove < 1.0 && after < size;  // the bond is gone
    if (!ok) std::printf("target missed: each must take well under a second\n");
    return ok ? 0 : 1;
}
