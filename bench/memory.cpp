// Memory flatness: drives the real shell on a headless back end through
// 10,000 abandoned entries (a loan payment begun, then Esc) and 10,000 full
// calculations (the payment worked out and acknowledged), and prints the
// live heap, the peak resident size and the deepest stack seen at a key
// wait, over the first and the last hundred rounds of each. Nothing may
// grow: every round leaves the program where it started.
//
//   memory [ROUNDS]     (default 10000)
//
// Exits 1 when the end is above the start (heap by more than 64 KiB, the
// stack by more than 256 bytes).
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Esc 27 is the trap key; '\r' is Enter.
const std::string kAbandoned = std::string("\r\r10.5") + '\x1b' + "\r";        // main menu again
const std::string kFull = std::string("\r\r10.5\r50000\r30\r ") + '\x1b';     // payment shown, back out

struct Done {};
struct Lost {
    int round;
};

struct Sample {
    long heapKiB = 0, peakKiB = 0, stackBytes = 0;
};

class Rounds : public pw::Backend {
public:
    // `marker`: a text each round must have shown, so a round that goes
    // astray is not measured as a flat one.
    Rounds(const std::string& round, std::string marker, int count, char* base)
        : round_(round), marker_(std::move(marker)), count_(count), base_(base) {}

    void present(const pw::Screen& scr) override {
        for (int r = 1; r <= pw::kRows && !seen_; ++r) seen_ = scr.row(r).find(marker_) != std::string::npos;
    }
    std::optional<pw::KeyEvent> nextKey(int timeout_ms) override {
        if (timeout_ms == 0) return std::nullopt;  // searches see no key
        const long depth = base_ - static_cast<char*>(__builtin_frame_address(0));
        deepest_ = std::max(deepest_, depth);
        if (pos_ == round_.size()) {
            pos_ = 0;
            if (!seen_) throw Lost{done_ + 1};
            seen_ = false;
            ++done_;
            if (done_ == kWindow) take(first);
            if (done_ == count_) {
                take(last);
                throw Done{};
            }
            if (done_ == count_ - kWindow) deepest_ = 0;  // the last window starts here
        }
        const char c = round_[pos_++];
        if (c == '\r') return pw::keys::Enter;
        if (c == '\x1b') return pw::keys::Esc;
        return pw::keys::chr(c);
    }

    static constexpr int kWindow = 100;
    Sample first, last;

private:
    void take(Sample& s) {
        s.heapKiB = static_cast<long>(mallinfo2().uordblks / 1024);
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        s.peakKiB = ru.ru_maxrss;
        s.stackBytes = deepest_;
        deepest_ = 0;
    }

    const std::string& round_;
    std::string marker_;
    bool seen_ = false;
    int count_;
    char* base_;
    std::size_t pos_ = 0;
    int done_ = 0;
    long deepest_ = 0;
};

bool report(const char* name, int count, const Sample& a, const Sample& b) {
    const bool flat = b.heapKiB - a.heapKiB <= 64 && b.stackBytes - a.stackBytes <= 256;
    std::printf("%-10s after %5d rounds: heap %6ld KiB, peak RSS %6ld KiB, stack %5ld bytes\n", name,
                Rounds::kWindow, a.heapKiB, a.peakKiB, a.stackBytes);
    std::printf("%-10s after %5d rounds: heap %6ld KiB, peak RSS %6ld KiB, stack %5ld bytes  %s\n", name, count,
                b.heapKiB, b.peakKiB, b.stackBytes, flat ? "flat" : "GROWS");
    return flat;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (count <= 2 * Rounds::kWindow) {
        std::fprintf(stderr, "usage: %s [ROUNDS > %d]\n", argv[0], 2 * Rounds::kWindow);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("pennywit-memory-" + std::to_string(getpid()));
    fs::create_directories(dir);
    char base;
    bool flat = true;
    struct Kind {
        const char* name;
        const std::string* round;
        const char* marker;
    };
    for (const auto& [name, round, marker] : {Kind{"abandoned", &kAbandoned, "Loan Interest Rate"},
                                              Kind{"full", &kFull, "457.37"}}) {
        Rounds keys(*round, marker, count, &base);
        pw::Console con(keys);
        pw::FileSystem files(dir);
        pw::Printer printer((dir / "PRINTER.TXT").string());
        const pw::FixedClock clock{{3, 14, 1993}};
        pw::Launcher launcher;  // no help or command interpreter is started
        pw::Context ctx{con, files, printer, clock, launcher};
        pw::Shell shell(ctx, pw::standardModules());
        try {
            shell.run();
            std::fprintf(stderr, "%s: the program ended before its rounds were done\n", name);
            flat = false;
            continue;
        } catch (const Done&) {
        } catch (const Lost& l) {
            std::fprintf(stderr, "%s: round %d did not show \"%s\"\n", name, l.round, marker);
            flat = false;
            continue;
        }
        flat = report(name, count, keys.first, keys.last) && flat;
    }
    fs::remove_all(dir);
    return flat ? 0 : 1;
}
