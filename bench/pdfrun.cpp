// A long document run: the real shell on a headless back end prints the
// loan's detailed monthly schedule (10 pages and its chart page) to a PDF
// target, or its values to a workbook, again and again, and prints the
// calculator's resident memory, the time the report took and the
// document's size at reports 1, 10, 50, 100 and the last. The calculator
// hands each report to the document writer once; its memory must not grow
// with the document, and the writer draws each report once.
//
//   pdfrun WRITER [REPORTS] [pdf|xlsx]     (default 500, pdf)
//
// Exits 1 when the resident memory at the last report is more than 2 MiB
// above that at the first, or a report is missing.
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
    Reports(int count, std::filesystem::path document) : count_(count), document_(std::move(document)) {}
    void present(const pw::Screen&) override {}
    std::optional<pw::KeyEvent> nextKey(int timeout_ms) override {
        if (timeout_ms == 0) return std::nullopt;
        if (prefix_ < 8) return prefix_++ == 0 ? pw::keys::Enter : pw::keys::Down;  // the loan menu, selection 8
        if (pos_ == kRound.size()) {
            pos_ = 0;
            ++done_;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
            if (done_ == 1 || done_ == 10 || done_ == 50 || done_ == 100 || done_ == count_) {
                const long rss = residentKiB();
                if (done_ == 1) firstKiB = rss;
                lastKiB = rss;
                std::error_code ec;
                const auto size = std::filesystem::file_size(document_, ec);
                std::printf("report %4d: calculator RSS %6ld KiB, %8.1f ms for the report, document %6ld KiB\n",
                            done_, rss, ms, ec ? -1L : static_cast<long>(size / 1024));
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
    std::filesystem::path document_;
    int prefix_ = 0;
    std::size_t pos_ = 0;
    int done_ = 0;
    Clock::time_point started_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WRITER [REPORTS] [pdf|xlsx]\n", argv[0]);
        return 2;
    }
    const int count = argc > 2 ? std::atoi(argv[2]) : 500;
    const bool workbook = argc > 3 && std::string(argv[3]) == "xlsx";
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pennywit-pdfrun-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path document = dir / (workbook ? "RUN.xlsx" : "RUN.pdf");
    Reports keys(count, document);
    pw::Console con(keys);
    pw::FileSystem files(dir);
    pw::Printer printer(document.string());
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
    // Every report is in the document: ten pages and a chart page each,
    // or a sheet (its name twice in the zip, in its entry and the index).
    std::ifstream in(document, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = workbook ? "xl/worksheets/sheet" : "/Type /Page";
    long found = 0;
    for (size_t at = bytes.find(mark); at != std::string::npos; at = bytes.find(mark, at + 1))
        if (workbook ? bytes[at + mark.size()] != '/' : bytes.compare(at, 12, "/Type /Pages") != 0) ++found;
    const long parts = workbook ? found / 2 : found, want = workbook ? count : 11L * count;
    std::printf("document: %ld %s, %ld KiB; the writer's peak RSS %ld KiB\n", parts, workbook ? "sheets" : "pages",
                static_cast<long>(bytes.size() / 1024), ru.ru_maxrss);
    fs::remove_all(dir);
    const bool flat = keys.lastKiB - keys.firstKiB <= 2048;
    std::printf("calculator memory %s\n", flat ? "flat" : "GROWS");
    if (parts != want) std::printf("the document lacks reports: %ld, not %ld\n", parts, want);
    return flat && parts == want ? 0 : 1;
}
