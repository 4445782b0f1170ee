// pennywit: the calculator. A thin main over the library the tests link too.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/printing/printer.h"
#include "app/app.h"
#include "app/calc.h"

namespace {

constexpr const char* kUsage =
    "usage: pennywit [--printer FILE|FILE.pdf|FILE.xlsx|FILE.csv|'|COMMAND'] [--paper letter|a4] [--no-charts] "
    "[--drive-a DIR] [--drive-b DIR] [--no-mouse]";

void printHelp() {
    std::printf(
        "%s\n"
        "       pennywit calc [CATEGORY CALCULATION --INPUT VALUE ...]\n\n"
        "A personal-finance calculator for an 80x25 text terminal: loans, annuities,\n"
        "fixed and periodic investments, savings bonds, mutual funds and retirement.\n\n"
        "Options:\n"
        "  --printer TARGET  where printed reports go: a file that each report is\n"
        "                    appended to (form feeds kept); a name ending in .pdf\n"
        "                    for a PDF document of every report of the run (it\n"
        "                    replaces an older file of that name); .xlsx for a\n"
        "                    workbook with a sheet of values and a chart per\n"
        "                    report (--printer plan.xlsx); .csv for each\n"
        "                    report's table as plan.csv, plan-2.csv, ...\n"
        "                    (--printer plan.csv); or '|COMMAND' to pipe each\n"
        "                    report into a command, e.g. '|lp'.\n"
        "                    Default: the file %s in the current directory.\n"
        "  --paper SIZE      the page size of a PDF, and a workbook's when printed:\n"
        "                    letter (default) or a4\n"
        "  --no-charts       no chart page in a PDF after each report with a table\n"
        "                    over the years (its text pages stay the same)\n"
        "  --drive-a DIR     the directory that stands for drive A: in file names\n"
        "  --drive-b DIR     the directory that stands for drive B:\n"
        "  --no-mouse        leave the mouse to the terminal (by default a click\n"
        "                    moves the highlight of a menu or chooses the item it\n"
        "                    is on, the wheel moves it, and a click counts as a key\n"
        "                    where any key goes on)\n"
        "  -h, --help        show this help and exit\n"
        "  --version         show the version and exit\n\n"
        "  calc ...          every calculation from the command line, without the\n"
        "                    screens: pennywit calc --help, and man pennywit\n\n"
        "Data files (*.MNY, *.FND) are kept in the current directory. F1 starts\n"
        "the help viewer TOPICVUE from the directory of this program, or from\n"
        "../libexec/pennywit beside it once installed. See also: man pennywit\n",
        kUsage, pw::Printer::kDefaultTarget);
}


// Why reports could not be written to a printer file, checked at start so
// a slip in the name shows before a whole schedule has been typed in;
// empty if they can. A text file is appended to where it exists; documents
// are written beside their file and renamed over it.
std::string printerFileProblem(const std::string& target) {
    const auto reason = [](const std::string& path) { return path + ": " + std::strerror(errno); };
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return reason(target);
        }
        if (pw::Printer::kindOf(target) == pw::Printer::Kind::File)
            return ::access(target.c_str(), W_OK) == 0 ? std::string() : reason(target);
    }
    std::string dir = std::filesystem::path(target).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::stat(dir.c_str(), &st) != 0) return reason(dir);
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return reason(dir);
    }
    return ::access(dir.c_str(), W_OK | X_OK) == 0 ? std::string() : reason(dir);
}

// 0 to run, otherwise the exit status.
int parse(int argc, char** argv, pw::AppOptions& opt) {
    bool printerGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (auto eq = a.find('='); eq != std::string_view::npos) {
                out = a.substr(eq + 1);
                return true;
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto is = [&](std::string_view name) { return a == name || a.starts_with(std::string(name) + "="); };
        if (a == "--help" || a == "-h") {
            printHelp();
            return -1;
        }
        if (a == "--version") {
            std::printf("pennywit %s\n", PENNYWIT_VERSION);
            return -1;
        }
        bool ok = true;
        if (is("--printer")) {
            ok = value(opt.printer);
            printerGiven = true;
        } else if (is("--paper")) {
            std::string size;
            ok = value(size);
            for (char& c : size) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (ok && size == "a4") opt.paper = pw::Paper::A4;
            else if (ok && size == "letter") opt.paper = pw::Paper::Letter;
            else if (ok) {
                std::fprintf(stderr, "pennywit: paper '%s' is neither letter nor a4; %s\n", size.c_str(), kUsage);
                return 2;
            }
        }
        else if (a == "--no-charts") opt.charts = false;
        else if (a == "--no-mouse") opt.mouse = false;
        else if (is("--drive-a")) ok = value(opt.driveA);
        else if (is("--drive-b")) ok = value(opt.driveB);
        else {
            std::fprintf(stderr, "pennywit: unknown option '%s'; %s\n", argv[i], kUsage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "pennywit: option '%s' needs a value; %s\n", argv[i], kUsage);
            return 2;
        }
    }
    // An empty target would print nowhere, and every report would be lost.
    const std::string_view target = opt.printer;
    const bool command = target.starts_with('|');
    if (target.find_first_not_of(" \t", command ? 1 : 0) == std::string_view::npos) {
        std::fprintf(stderr, "pennywit: --printer needs %s; %s\n", command ? "a command after '|'" : "a file name",
                     kUsage);
        return 2;
    }
    // Only a target the user named: the default in a folder the user may not
    // write stops nothing until a report is printed.
    if (!command && printerGiven) {
        if (const std::string why = printerFileProblem(opt.printer); !why.empty()) {
            std::fprintf(stderr, "pennywit: cannot print to %s: %s\n", opt.printer.c_str(), why.c_str());
            return 2;
        }
    }
    return 0;
}

// A standard descriptor that is closed would be taken by the next file
// opened (a data file, the terminal database), and our output or our keys
// would go there. Checked before anything opens a file. The line goes to
// standard error, else to standard output where only that one is open.
bool standardStreamsOpen() {
    // Indexed by descriptor number: 0 input, 1 output, 2 error.
    static constexpr const char* kNames[] = {"input", "output", "error"};
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD changes nothing and fails on a closed descriptor, which makes it a plain test
        // for being open.
        if (fcntl(fd, F_GETFD) != -1) continue;
        const int to = fcntl(STDERR_FILENO, F_GETFD) != -1 ? STDERR_FILENO : STDOUT_FILENO;
        const std::string line = std::string("pennywit cannot run with its standard ") + kNames[fd] + " closed\n";
        // Uses the descriptor directly because the stream chosen varies. A failed write is
        // ignored: the return value already stops the program.
        [[maybe_unused]] auto n = write(to, line.data(), line.size());
        // Only the first closed descriptor is named, even if several are.
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!standardStreamsOpen()) return 1;
    // Every calculation without the screens: never a terminal, never a key.
    if (argc >= 2 && std::string_view(argv[1]) == "calc") return pw::runCalc({argv + 1, argv + argc});
    pw::AppOptions opt{pw::Printer::kDefaultTarget, {}, {}};
    if (int rc = parse(argc, argv, opt)) return rc < 0 ? 0 : rc;
    return pw::runCalculator(opt);
}
