#pragma once
// Drives the real shell on the headless back end with a key script and
// reads the grid afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/modules.h"
#include "console/console.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/files/files.h"
#include "platform/printing/printer.h"
#include "shell/shell.h"
#include "support/backend.h"

namespace pw::test {

// The date every report heading shows in the tests.
inline constexpr Date kTestDate{3, 14, 1993};

// A fresh directory per app, so data files and printer output never mix.
std::filesystem::path freshDir();

// A calculation routine standing in for every category's own, to reach the
// error screens and dialogs directly. Menus and panels stay the real ones.
using Routine = std::function<void(Context&, CalcArgs&)>;
Modules standInModules(Routine routine);

// The category letters in main-menu order, as the module list gives them.
const std::string& categoryLetters();
// The main-menu position (from 1) of the category of this letter; a letter
// no category has fails the test.
int categoryPosition(char letter);
// The row of the last category's line in the main menu.
inline int lastMainRow() { return 5 + 2 * static_cast<int>(categoryLetters().size()); }

struct App {
    std::filesystem::path dir = freshDir();
    CountingBackend keys;
    Console con{keys};
    FileSystem files{dir};
    Printer printer{(dir / "PRINTER.TXT").string()};
    FixedClock clock{kTestDate};
    Launcher launcher;
    Context ctx{con, files, printer, clock, launcher};
    Shell shell;
    bool ended = false;  // the program ended by itself
    int status = -1;

    App() : shell(ctx, standardModules()) {}
    explicit App(Routine standIn) : shell(ctx, standInModules(std::move(standIn))) {}
    explicit App(Modules modules) : shell(ctx, std::move(modules)) {}
    ~App() { std::filesystem::remove_all(dir); }

    // Runs until the program ends or waits for a key the script lacks.
    App& run();

    const Screen& scr() const { return con.screen(); }
    std::string row(int r) const { return scr().row(r); }
    std::string text(int r, int c, int len) const { return scr().row(r, c, len); }
    std::pair<int, int> colour(int r, int c) const { return {scr().at(r, c).fg, scr().at(r, c).bg}; }

    App& type(std::string_view s) { keys.type(s); return *this; }
    App& key(KeyEvent k) { keys.push(k); return *this; }
    App& keys_(std::initializer_list<KeyEvent> ks) { for (auto k : ks) keys.push(k); return *this; }
    App& probe(HeadlessBackend::Probe p) { keys.push(std::move(p)); return *this; }

    // From the main menu: the category of this letter (L A F P U M R) and
    // its selection, highlighted and chosen with Enter. A letter no category
    // has fails the test.
    App& open(char letter, int selection);
    // One numeric or line entry: the text and Enter.
    App& entry(std::string_view typed) { keys.type(typed); keys.push(keys::Enter); return *this; }

    // What the printer received so far.
    std::string printed() const;
};

// The pages a report shows on the screen, each as its non-blank rows,
// taken at up to `most` page pauses; a key goes on from each.
struct PagePauses {
    std::vector<std::vector<std::string>> pages;
    void watch(App& app, int most);
    // The last year number on each page, read from the 6 columns at `col`.
    std::vector<int> lastYears(int col) const;
};

// A printer that is off when a report starts (its folder is missing) and
// is switched on at the printer-error screen, where a key retries:
//   PrinterOff off(app);  ...the report's keys...  off.retry(app);  app.run();
struct PrinterOff {
    explicit PrinterOff(App& app);
    // At the printer-error screen (`check` may look at it too): switched on, a key.
    void retry(App& app, std::function<void(const Screen&)> check = {});
    std::string printed() const;

    std::filesystem::path folder;
    bool seen = false;  // the printer-error screen came
};

// A printer that runs out of room part of the way through a report: the
// printer file stops growing at `limit` bytes (a file size limit, so call
// this in a child process, as EXPECT_EXIT does, where no other test meets
// it). `start` scripts the report to the printer; on the printer-error
// screen the paper is loaded and a key retries. The exit status for that
// child: 0 when the file holds the cut first try and then `expected` whole,
// the error was 25 and row 1 shows `heading` again.
int reprintAfterPaperOut(size_t limit, const std::string& expected, const std::function<void(App&)>& start,
                         std::string_view heading);

}  // namespace pw::test
