/*
 * Builds the file system, printer, terminal and console, runs the shell over them through one
 * context, and turns its ending into an exit status. The terminal is taken over only once it is
 * known to be usable, and finished before the closing messages go to stderr.
 */
#include "shell/app.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/printer.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "console/console.h"

namespace pw {

int runCalculator(const AppOptions& opt, Shell::Routine standIn) {
    FileSystem files;
    if (!opt.driveA.empty()) files.setDriveA(opt.driveA);
    if (!opt.driveB.empty()) files.setDriveB(opt.driveB);
    Printer printer(opt.printer);

    if (const std::string why = TerminalBackend::unusable(); !why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    installCrashHandlers();
    TerminalBackend term;
    // After the terminal is initialised, so these handlers replace its own.
    installTerminationHandlers();
    Console con(term);
    Context ctx{con, files, printer};
    Shell shell(ctx);
    if (standIn) shell.replaceRoutines(std::move(standIn));
    int status = 0;
    try {
        status = shell.run();
    } catch (const Terminate& t) {
        printer.discard();
        files.closeAll();
        term.finish(nullptr);
        // The end of input is told apart from a signal and gives a plain 1; a signal gives 128
        // plus its number, so 15 becomes 143.
        if (t.signal == kEndOfInput) {
            std::fprintf(stderr, "pennywit: the input has ended\n");
            return 1;
        }
        return 128 + t.signal;
    }
    // The closing screen, or the fatal stop's red one, stays readable.
    term.finish(&con.screen());
    if (!shell.fatalReport().empty()) std::fprintf(stderr, "%s\n", shell.fatalReport().c_str());
    return status;
}

}  // namespace pw
