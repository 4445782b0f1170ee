/*
 * Turns a test's key script into a run of the shell and then lets the test look at what is left.
 * Keys and probes are queued first, App::run plays them, and the screen, status and printer file
 * are read afterwards. Since probes fire in the middle of the run, they can also change the
 * surroundings there, such as making a missing folder or lifting a file size limit before the next
 * key.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include <cstdio>

#include "support/app.h"
#include "support/expect.h"
#include "support/files.h"

namespace pw::test {

std::filesystem::path freshDir() {
    // The process id keeps parallel test programs apart and the counter keeps apps within one
    // apart; a leftover directory under a reused id is emptied first.
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("pennywit-test-" + std::to_string(getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

namespace {
// Passes info and panels on to the real module and swaps only the calculation; an exception from
// the routine goes straight through to the shell.
class StandIn : public CategoryModule {
public:
    StandIn(std::unique_ptr<CategoryModule> real, std::shared_ptr<Routine> routine)
        : real_(std::move(real)), routine_(std::move(routine)) {}
    const CategoryInfo& info() const override { return real_->info(); }
    void showPanel(Console& con, int selection) override { real_->showPanel(con, selection); }
    Outcome calculate(Context& ctx, CalcArgs& args) override {
        (*routine_)(ctx, args);
        return Outcome::Standing;
    }

private:
    std::unique_ptr<CategoryModule> real_;
    std::shared_ptr<Routine> routine_;
};
}  // namespace

Modules standInModules(Routine routine) {
    auto shared = std::make_shared<Routine>(std::move(routine));
    Modules out;
    for (auto& m : standardModules()) out.push_back(std::make_unique<StandIn>(std::move(m), shared));
    return out;
}

App& App::run() {
    try {
        // When the script runs out, the exception skips both assignments, so a first run leaves
        // status at -1 and ended false.
        status = shell.run();
        ended = true;
    } catch (const ScriptEnded&) {
    }
    return *this;
}

const std::string& categoryLetters() {
    static const std::string kOrder = [] {
        std::string order;
        for (const auto& m : standardModules()) order += m->info().letter;
        return order;
    }();
    return kOrder;
}

int categoryPosition(char letter) {
    const auto pos = categoryLetters().find(letter);
    if (pos == std::string::npos) {
        ADD_FAILURE() << "no category has the letter '" << letter << "' (the module list has " << categoryLetters()
                      << ")";
        // ADD_FAILURE does not stop the test, so a valid position is still returned for callers
        // that count with it.
        return 1;
    }
    return static_cast<int>(pos) + 1;
}

App& App::open(char letter, int selection) {
    const int position = categoryPosition(letter);
    // The highlight starts on the first line, so position 3 takes two Downs and position 1 none.
    for (int k = 1; k < position; ++k) keys.push(keys::Down);
    keys.push(keys::Enter);
    for (int k = 1; k < selection; ++k) keys.push(keys::Down);
    keys.push(keys::Enter);
    return *this;
}

// Only queues the work: this object must outlive the run. The blank is sent even where no page
// pause is showing, so a `most` above the real number of pauses feeds keys to later screens.
void PagePauses::watch(App& app, int most) {
    for (int k = 0; k < most; ++k) {
        app.probe([this](const Screen& s) {
            if (s.row(25) != kPagePause) return;
            pages.emplace_back();
            for (int r = 1; r <= 24; ++r)
                if (s.row(r) != blanks(80)) pages.back().push_back(s.row(r));
        });
        app.key(keys::chr(' '));
    }
}

std::vector<int> PagePauses::lastYears(int col) const {
    std::vector<int> out;
    for (const auto& page : pages) {
        int last = 0;
        for (const std::string& row : page) {
            // Columns count from 1. Headings and amounts with other characters are passed over,
            // later rows overwrite earlier ones, and a page without a year gives 0.
            const std::string year = row.substr(static_cast<size_t>(col - 1), 6);
            if (year.find_first_not_of(' ') != std::string::npos &&
                year.find_first_not_of(" 0123456789") == std::string::npos)
                last = std::stoi(year);
        }
        out.push_back(last);
    }
    return out;
}

PrinterOff::PrinterOff(App& app) : folder(app.dir / "spool") {
    app.printer.setTarget((folder / "PRINTER.TXT").string());
}

void PrinterOff::retry(App& app, std::function<void(const Screen&)> check) {
    // The check runs before the folder exists, so it sees the error state; the key queued after
    // the probe then retries with the folder in place.
    app.probe([this, check = std::move(check)](const Screen& s) {
        seen = s.row(12, 33, 13) == "PRINTER ERROR";
        if (check) check(s);
        std::filesystem::create_directory(folder);  // the printer is switched on
    });
    app.key(keys::chr(' '));
}

std::string PrinterOff::printed() const { return slurp(folder / "PRINTER.TXT"); }

int reprintAfterPaperOut(size_t limit, const std::string& expected, const std::function<void(App&)>& start,
                         std::string_view heading) {
    // With the signal ignored, a write past the limit fails with an error instead of killing the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    App app;
    start(app);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the probe may raise it again without privileges.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    bool seen = false;
    app.probe([&](const Screen& s) {
        seen = s.row(12, 33, 13) == "PRINTER ERROR";
        setrlimit(RLIMIT_FSIZE, &old);  // paper is loaded
    });
    app.key(keys::chr('k'));
    app.run();
    const std::string printed = app.printed();
    // The failed job was cut back: the file holds the report once, whole.
    const bool ok = seen && printed == expected &&
                    app.shell.state().lastError == 25 && app.text(1, 2, static_cast<int>(heading.size())) == heading;
    if (!ok)
        std::cerr << "seen " << seen << ", printed " << printed.size() << " bytes, error "
                  << app.shell.state().lastError;
    return ok ? 0 : 1;
}

std::string App::printed() const { return slurp(dir / "PRINTER.TXT"); }

std::vector<std::string> printedLines(const std::string& printed) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = printed.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(printed.substr(from, at - from));
    // Text after the last CR LF is not returned but fails here; "A\r\nB" stops at 3 of 4 bytes.
    // Empty output passes with no lines.
    EXPECT_EQ(from, printed.size()) << "every line ends in CR LF";
    return lines;
}

}  // namespace pw::test
