// The whole calculator driven by key sequences on the headless back end:
// every menu, dialog, report and error screen, with the help viewer, the
// command interpreter and the printer standing in as harmless stand-ins.
// A run ends when its keys run out or its time budget is spent (a search
// may legally go on until Esc, so a long one is no fault); it must never
// crash, trip a sanitizer or end in the fatal stop of a program fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "app/modules.h"
#include "common/context.h"
#include "console/console.h"
#include "fuzz_check.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "common/error.h"
#include "platform/files/files.h"
#include "platform/printing/printer.h"
#include "shell/shell.h"

namespace fs = std::filesystem;

namespace {

// Not a std::exception, so the shell's nets let it through.
struct RunOver {};

// Keys from the input bytes. Control bytes stand for the keys the traps and
// dialogs care about, the rest are typed as characters.
class FuzzBackend : public pw::Backend {
public:
    // Polls that a run may take: a search polls about every 64 steps, so this
    // lets a search run for some hundred thousand steps.
    static constexpr int kMaxPolls = 2000;
    // Timed waits (pauses) that find no key left.
    static constexpr int kMaxIdleWaits = 200;

    FuzzBackend(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void present(const pw::Screen&) override {}
    std::optional<pw::KeyEvent> nextKey(int timeout_ms) override {
        if (timeout_ms == 0 && ++polls_ > kMaxPolls) throw RunOver{};
        if (pos_ < size_) return next();
        if (timeout_ms < 0 || ++idle_ > kMaxIdleWaits) throw RunOver{};
        return std::nullopt;
    }

private:
    pw::KeyEvent next() {
        using namespace pw;
        const std::uint8_t b = data_[pos_++];
        if (b >= 0x20) return KeyEvent{b, 0, 0};
        switch (b) {
            case 0: case 9: case 10: case 13: case 24: case 25: return keys::Enter;
            case 1: return keys::Esc;
            case 2: return keys::Backspace;
            case 3: return keys::Up;
            case 4: return keys::Down;
            case 5: return keys::F1;
            case 6: return keys::F2;
            case 7: return keys::F3;
            case 8: return keys::F4;
            case 11: return KeyEvent{'8', scan::Up, kstate::NumLock};
            case 12: return KeyEvent{'2', scan::Down, kstate::NumLock};
            case 14: return keys::ext(scan::F1, kstate::LShift);
            case 15: return keys::ext(scan::F2, kstate::Alt);
            case 16: return keys::ext(scan::F3, kstate::Ctrl);
            case 17: return keys::ext(scan::F4, kstate::RShift);
            case 18: return KeyEvent{27, scan::Esc, kstate::Alt};
            case 19: return keys::ext(scan::Up, kstate::CursorBlock | kstate::LShift);
            case 20: return keys::ext(scan::Down, kstate::CursorBlock | kstate::Ctrl);
            case 21: return keys::ext(scan::Up, 0);
            case 22: return keys::ext(scan::Down, 0);
            case 23: {
                // Any extended key: scan code and state from the next bytes.
                const std::uint8_t code = pos_ < size_ ? data_[pos_++] : 0;
                const std::uint8_t state = pos_ < size_ ? data_[pos_++] : 0;
                return keys::ext(code, state);
            }
            case 26: {
                // A click anywhere on the screen (or just off it).
                const std::uint8_t row = pos_ < size_ ? data_[pos_++] % 27 : 0;
                const std::uint8_t col = pos_ < size_ ? data_[pos_++] % 82 : 0;
                return keys::click(row, col);
            }
            case 27: return keys::wheel(pos_ < size_ && (data_[pos_++] & 1));
            default: return KeyEvent{b, 0, 0};  // other control characters as typed
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int polls_ = 0;
    int idle_ = 0;
};

const fs::path& scratchDir() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("pennywit-fuzz-shell-" + std::to_string(getpid()));
        std::atexit([] { fs::remove_all(fs::temp_directory_path() /
                                        ("pennywit-fuzz-shell-" + std::to_string(getpid()))); });
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = scratchDir();
    // Each run starts from an empty directory: data files of one run must
    // not steer the next.
    fs::remove_all(dir);
    fs::create_directories(dir);

    FuzzBackend keys(data, size);
    pw::Console con(keys);
    pw::FileSystem files(dir);
    pw::Printer printer((dir / "PRINTER.TXT").string());
    const pw::FixedClock clock{{3, 14, 1993}};
    // The stand-ins: nothing outside is ever started.
    pw::Launcher launcher;
    launcher.setHelpViewer("/bin/true");
    launcher.setCommandInterpreter({"/bin/true"});
    launcher.setRunner([](const std::vector<std::string>&) { return pw::ChildOutcome{true, 0, 0}; });
    pw::Context ctx{con, files, printer, clock, launcher};
    pw::Shell shell(ctx, pw::standardModules());
    try {
        shell.run();
    } catch (const RunOver&) {
    }
    // To see where an input leads: PENNYWIT_FUZZ_SCREEN=1 fuzz_shell FILE.
    if (std::getenv("PENNYWIT_FUZZ_SCREEN"))
        for (int r = 1; r <= pw::kRows; ++r) std::fprintf(stderr, "|%s|\n", con.screen().row(r).c_str());
    const std::string& report = shell.fatalReport();
    FUZZ_CHECK(report.find("error-- " + std::to_string(pw::err::Internal)) == std::string::npos, "%s",
               report.c_str());
    return 0;
}
