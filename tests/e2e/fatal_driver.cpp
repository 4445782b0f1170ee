// The calculator on the real terminal with every calculation replaced by
// one that raises the error numbered on the command line, so an end-to-end
// journey can reach the fatal stop.
#include <cstdlib>

#include "platform/error.h"
#include "shell/app.h"

int main(int argc, char** argv) {
    const int number = argc > 1 ? std::atoi(argv[1]) : pw::err::DiskFull;
    return pw::runCalculator({"PRINTER.TXT", {}, {}}, [number](pw::Context&, pw::ShellState&) {
        throw pw::AppError(number, "BONDS.MNY: No space left on device");
    });
}
