// A long PDF run: the real shell on a headless back end prints the loan's
// detailed monthly schedule (10 pages and its chart page) to a PDF target
// again and again, and prints the calculator's resident memory and the time
// the report took at reports 1, 100 and the last. The calculator hands each report to the
// document writer once; its memory must not grow with the document.
//
//   pdfrun WRITER [REPORTS]     (default 500)
//
// Exits 1 when the resident memory at the last report is more than 2 MiB
// above that at the first.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/modules.h"
#include "common/context.h"
#include "console/console.h"
#include "platform/terminal/backend.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/files/files.h"
#include "platform/printing/printer.h"
#include "shell/shell.h"

namespace {

using Clock = std::chrono::steady_clock;

// From the loan menu with LOAN SCHEDULE highlighted: to the printer, the
// monthly schedule of 50000 at 10.5 % over 30 years from January 1992.
const std::string kRound = "\rp210.5\r50000\r30\r1\r1992\r\r\r";

struct Done {};

long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

class Reports : public pw::Backend {
public:
    explicit Reports(int count) : count_(count) {}
    void present(const pw::Screen&) override {}
    std::optional<pw::KeyEvent> nextKey(int timeout_ms) override {
        if (timeout_ms == 0) return std::nullopt;
        if (prefix_ < 8) return prefix_++ == 0 ? pw::keys::Enter : pw::keys::Down;  // the loan menu, selection 8
        if (pos_ == kRound.size()) {
            pos_ = 0;
            ++done_;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
            if (done_ == 1 || done_ == 100 || done_ == count_) {
                const long rss = residentKiB();
                if (done_ == 1) firstKiB = rss;
                lastKiB = rss;
                std::printf("report %4d: calculator RSS %6ld KiB, %8.1f ms for the report\n", done_, rss, ms);
                std::fflush(stdout);
            }
            if (done_ == count_) throw Done{};
        }
        if (pos_ == 0) started_ = Clock::now();
        const char c = kRound[pos_++];
        return c == '\r' ? pw::keys::Enter : pw::keys::chr(c);
    }

    long firstKiB = 0, lastKiB = 0;

private:
    int count_;
    int prefix_ = 0;
    std::size_t pos_ = 0;
    int done_ = 0;
    Clock::time_point started_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WRITER [REPORTS]\n", argv[0]);
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 500;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pennywit-pdfrun-" + std::to_string(getpid()));
    fs::create_directories(dir);
    Reports keys(count);
    pw::Console con(keys);
    pw::FileSystem files(dir);
    pw::Printer printer((dir / "RUN.pdf").string());
    printer.setPdfWriter(argv[1]);
    const pw::FixedClock clock{{3, 14, 1993}};
    pw::Launcher launcher;
    pw::Context ctx{con, files, printer, clock, launcher};
    pw::Shell shell(ctx, pw::standardModules());
    try {
        shell.run();
    } catch (const Done&) {
    }
    rusage ru{};
    getrusage(RUSAGE_CHILDREN, &ru);
    // Every report is in the document: ten pages and a chart page each.
    std::ifstream in(dir / "RUN.pdf", std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
    std::printf("document: %ld pages, %ld KiB; the writer's peak RSS %ld KiB\n", pages,
                static_cast<long>(pdf.size() / 1024), ru.ru_maxrss);
    fs::remove_all(dir);
    const bool flat = keys.lastKiB - keys.firstKiB <= 2048;
    std::printf("calculator memory %s\n", flat ? "flat" : "GROWS");
    if (pages != 11L * count) std::printf("the document lacks reports: %ld pages, not %d\n", pages, 11 * count);
    return flat && pages == 11L * count ? 0 : 1;
}
