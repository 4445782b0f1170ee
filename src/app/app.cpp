#include "app/app.h"

#include "app/modules.h"

#include <cstdio>

#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/files/files.h"
#include "platform/printing/printer.h"
#include "platform/process/signals.h"
#include "platform/terminal/terminal.h"
#include "console/console.h"

namespace pw {

int runCalculator(const AppOptions& opt) { return runCalculator(opt, standardModules()); }

int runCalculator(const AppOptions& opt, Modules modules) {
    if (const std::string why = TerminalBackend::unusable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    FileSystem files;
    if (!opt.driveA.empty()) files.setDriveA(opt.driveA);
    if (!opt.driveB.empty()) files.setDriveB(opt.driveB);
    Printer printer(opt.printer);
    printer.setPaper(opt.paper);
    printer.setCharts(opt.charts);
    installCrashHandlers();
    TerminalBackend term(opt.mouse);
    // After the terminal is initialised, so these handlers replace its own.
    installTerminationHandlers();
    installJobControlHandlers();
    Console con(term);
    Clock clock;
    Launcher launcher;
    Context ctx{con, files, printer, clock, launcher};
    Shell shell(ctx, std::move(modules));
    int status = 0;
    try {
        status = shell.run();
    } catch (const Terminate& t) {
        printer.discard();
        files.closeAll();
        term.finish(nullptr);
        if (t.signal == kEndOfInput) {
            std::fprintf(stderr, "pennywit: the input has ended\n");
            return 1;
        }
        return 128 + t.signal;
    }
    // The closing screen, or the fatal stop's red one, stays readable.
    term.finish(&con.screen());
    if (!shell.fatalReport().empty()) std::fprintf(stderr, "%s\n", shell.fatalReport().c_str());
    // Below the closing screen, where its cursor stands: where the reports
    // went, and the shell's prompt on the line after.
    else if (const std::string where = printer.summary(); !where.empty()) std::printf("%s\n", where.c_str());
    return status;
}

}  // namespace pw
