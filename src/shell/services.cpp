#include "shell/services.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "common/error.h"
#include "platform/process/clock.h"
#include "platform/process/children.h"
#include "platform/files/files.h"
#include "platform/process/signals.h"
#include "console/console.h"
#include "common/module.h"
#include "shell/shell.h"

namespace pw {

namespace {

// Hands the terminal to a child and takes it back; keys typed for the child
// never reach the calculator.
ChildOutcome runOnTerminal(Context& ctx, const std::vector<std::string>& argv, const Banner& heading = {}) {
    Console& con = ctx.con;
    Backend& b = con.backend();
    // The heading stays on the terminal's normal screen, so the interpreter
    // starts below it as on our own screen.
    b.suspend(con.screen(), heading);
    ChildOutcome r = ctx.launcher.run(argv);
    // Asked to end meanwhile: the child is gone, the terminal goes back to
    // the shell without our screen in between.
    if (int sig = terminationSignal()) throw Terminate{sig};
    b.resume();
    con.flushInput();
    return r;
}

// One listed file as a directory listing shows it: name, extension, size,
// date and time of the last change.
std::string listingLine(const DirEntry& e) {
    std::string name = e.name, ext;
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
        ext = name.substr(dot + 1);
        name.erase(dot);
    }
    for (char& c : name) if (static_cast<unsigned char>(c) < 32) c = '?';
    for (char& c : ext) if (static_cast<unsigned char>(c) < 32) c = '?';
    if (name.size() < 8) name.resize(8, ' ');
    if (ext.size() < 3) ext.resize(3, ' ');
    std::string when;
    std::tm tm{};
    if (localtime_r(&e.modified, &tm)) {
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", tm.tm_hour, tm.tm_min);
        when = dateText({tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900}) + "  " + time;
    }
    char size[24];
    std::snprintf(size, sizeof size, "%10ju", e.size);
    std::string line = name + " " + ext + " " + size + "  " + when;
    if (line.size() > 79) line.resize(79);  // one row per file, for the paging
    return line;
}

// Lines from row 5 with a pause after each screenful: 19 rows the first
// time, then 23, the prompt standing on row 24 each time.
class PagedListing {
public:
    explicit PagedListing(Console& con) : con_(con) { con_.locate(5, 1); }
    void line(std::string_view text) {
        if (count_ == (first_ ? 19 : 23)) {
            con_.locate(24, 1);
            con_.print(kPrompt);
            con_.promptAt(24, 1);
            con_.waitKey();
            con_.locate(24, 1);
            con_.blanks(static_cast<int>(kPrompt.size()));
            con_.locate(24, 1);
            first_ = false;
            count_ = 0;
        }
        con_.printLine(text);
        ++count_;
    }

private:
    static constexpr std::string_view kPrompt = "Press any key to continue . . .";
    Console& con_;
    int count_ = 0;
    bool first_ = true;
};

}  // namespace

std::string helpTopic(const ShellState& st) {
    return {st.letter, static_cast<char>('0' + st.highlight % 10)};
}

void helpService(Context& ctx, ShellState& st) {
    if (st.menuNumber == kMainMenuNumber) return;  // no help in the main menu
    const auto viewer = ctx.launcher.helpViewer();
    // The help-missing screen, not that of a bond or fund file.
    if (!isExecutable(viewer)) {
        st.openingFile = false;
        throw AppError(err::FileNotFound, "help viewer " + viewer.string() + " is missing");
    }
    ChildOutcome r = runOnTerminal(ctx, {viewer.string(), helpTopic(st)});
    if (!r.started) {
        st.openingFile = false;
        throw AppError(err::FileNotFound, "help viewer " + viewer.string() + " could not be started");
    }
}

void directoryService(Context& ctx, const CategoryInfo& cat) {
    Console& con = ctx.con;
    con.cls();
    if (!cat.keepsFiles()) {
        con.locate(12, 15);
        con.printLine("Use [F3] only for U.S. BONDS or for MUTUAL FUNDS.");
    } else {
        const std::string pattern = "*" + std::string(cat.fileExtension);
        // A listing that fails says so in one line, as a listing command
        // would, and goes on to the key wait like any other.
        std::vector<DirEntry> entries;
        std::string failure;
        try {
            entries = ctx.files.list(pattern);
        } catch (const PlatformError& e) {
            const std::string& why = e.detail();
            const auto colon = why.rfind(": ");
            failure = "Cannot read the directory: " + (colon == std::string::npos ? why : why.substr(colon + 2));
        }
        PagedListing out(con);
        out.line(" Listing of " + pattern);
        out.line("");
        if (!failure.empty()) {
            out.line(failure.substr(0, 79));
        } else if (entries.empty()) {
            out.line("File not found");
        } else {
            std::uintmax_t total = 0;
            for (const auto& e : entries) {
                out.line(listingLine(e));
                total += e.size;
            }
            char sum[64];
            std::snprintf(sum, sizeof sum, "%9zu File(s) %10ju bytes", entries.size(), total);
            out.line(sum);
        }
    }
    con.printAt(25, 27, "Press any key to continue.");
    con.promptAt(25, 27);
    con.waitKey();
    con.color(colour::Menu);
    con.cls();
}

void dosService(Context& ctx) {
    Console& con = ctx.con;
    constexpr std::string_view kHeading = "Type and Enter EXIT to Return to $PENNYWIT";
    con.cls();
    con.locate(2, 18);
    con.printLine(kHeading);
    // Its exit status is not examined; one that cannot start just returns.
    InterpreterSession session(ctx.launcher.commandInterpreter());
    runOnTerminal(ctx, session.argv(), Banner{2, 18, kHeading});
    con.color(colour::Menu);
    con.cls();
}

}  // namespace pw
