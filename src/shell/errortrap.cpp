// The error trap: one red screen per known error number, then back to the
// category menu; any other number is a fatal stop.
#include "common/entry.h"
#include "common/error.h"
#include "common/numfmt.h"
#include "platform/files/files.h"
#include "platform/printing/document.h"
#include "platform/printing/printer.h"
#include "platform/process/children.h"
#include "platform/process/signals.h"
#include "shell/shell.h"

#include <span>
#include <string_view>

namespace pw {

namespace {

bool isPrinterError(int n) {
    return n == err::DeviceTimeout || n == err::DeviceFault || n == err::OutOfPaper;
}

// A path and its reason within a row: a long path loses its beginning,
// never the reason at its end.
std::string fitted(std::string_view said) {
    constexpr size_t kRoom = kCols - 2;
    if (said.size() <= kRoom) return std::string(said);
    return "..." + std::string(said.substr(said.size() - (kRoom - 3)));
}

// One text of a screen at its place; "{file}" stands for the missing file.
struct ErrorLine {
    int row, col;
    std::string_view text;
};

// A recovering screen: what it shows, how it waits, where it goes.
struct ErrorScreen {
    enum class Wait { Pause, Key };
    enum class Then { Category, CategoryAgain, SameScreen };  // no resume, the report again, the operation again
    bool (*matches)(int number, bool openingFile, bool fileMenu);
    bool overMenu;  // drawn over the category screen instead of a cleared one
    std::span<const ErrorLine> lines;
    Wait wait;
    Then then;
    size_t prompt = 0;  // the line the wait stands on (the cursor is left there)
};

constexpr ErrorLine kDivisionLines[] = {
    {12, 12, "One of your inputs has produced a DIVISION BY 0 error."},
    {13, 7, "You may have pressed the ENTER key before first typing a number."},
};
constexpr ErrorLine kDataFileLines[] = {
    {11, 31, "{file}"},
    {12, 23, "It must be in the current directory."},
};
constexpr ErrorLine kViewerLines[] = {
    {11, 18, "            TOPICVUE.EXE is missing."},
    {12, 17, "     It must be in the current directory."},
};
constexpr ErrorLine kNameLines[] = {
    {12, 17, "      There is an error in your file name."},
    {13, 17, "          Do NOT use a File Extension."},
    {14, 17, "    Do NOT exceed 8 characters in the name."},
};
constexpr ErrorLine kPrinterLines[] = {
    {12, 1, "         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!"},
    {13, 1, "                 Strike any key when error has been corrected."},
    {14, 1, "                                     or"},
    {15, 1, "               Press [ESC] then [ENTER] to terminate print job."},
};
// Below them, what a print command said about its failure (lp's reason).
constexpr int kComplaintRow = 17;
constexpr ErrorLine kDriveLines[] = {
    {11, 29, " Please check your floppy drive. "},
    {13, 29, "    Press any key when ready.    "},
};

// Below them, where the viewer was looked for: a program has no current
// directory to be in, but two places.
constexpr int kPlacesRow = 14;

// One line that fits a row, centred on the screen.
void centred(Console& con, int row, std::string_view text) {
    con.locate(row, 1 + (kCols - static_cast<int>(text.size())) / 2);
    con.printLine(text);
}

void showViewerPlaces(Console& con, const Launcher& launcher) {
    const auto places = launcher.helpViewerPlaces();
    if (places.empty()) return;
    int row = kPlacesRow;
    centred(con, row++, places.size() > 1 ? "Looked for beside the program and in its libexec folder:" : "Looked for:");
    for (const auto& place : places) centred(con, row++, fitted(place.string()));
}

using W = ErrorScreen::Wait;
using T = ErrorScreen::Then;
constexpr ErrorScreen kScreens[] = {
    {[](int n, bool, bool) { return n == err::Overflow || n == err::DivisionByZero; }, false, kDivisionLines, W::Pause,
     T::Category},
    {[](int n, bool opening, bool) { return n == err::FileNotFound && opening; }, false, kDataFileLines, W::Pause,
     T::Category},
    {[](int n, bool, bool) { return n == err::FileNotFound; }, false, kViewerLines, W::Pause, T::Category},
    {[](int n, bool, bool) { return n == err::BadFileName; }, false, kNameLines, W::Pause, T::Category},
    {[](int n, bool, bool) { return isPrinterError(n); }, false, kPrinterLines, W::Key, T::CategoryAgain, 1},
    {[](int n, bool, bool files) { return n == err::DiskNotReady && files; }, true, kDriveLines, W::Key,
     T::SameScreen, 1},
};

}  // namespace

Shell::Next Shell::errorTrap(const AppError& e) {
    Console& con = ctx_.con;
    const int n = e.number();
    // Keys pressed while this screen is in control act only once it recovers.
    con.holdDelivery(true);
    try {
        con.arm(traps::EscGroup);
        st_.lastError = n;
        const CategoryInfo& cat = modules_[current()]->info();
        const bool fileMenu =
            st_.level == ShellState::Level::Category && cat.keepsFiles() && st_.menuNumber == MenuNumber(cat.menuNumber);
        const ErrorScreen* screen = nullptr;
        for (const auto& s : kScreens)
            if (s.matches(n, st_.openingFile, fileMenu)) {
                screen = &s;
                break;
            }
        con.color(colour::Error);
        // A drive that is not ready outside the file menus stops over the menu.
        if (screen ? !screen->overMenu : n != err::DiskNotReady) con.cls();
        if (!screen) {
            fatalStop(n, e.detail());
            return Next::Exit;
        }
        if (screen->wait == W::Key) closeAllFiles();
        for (const ErrorLine& line : screen->lines) {
            con.locate(line.row, line.col);
            con.printLine(line.text == "{file}" ? missingFileText() : std::string(line.text));
        }
        if (isPrinterError(n)) {
            // A command says why itself; for a file, the path and the
            // system's reason.
            const bool command = Printer::kindOf(ctx_.printer.target()) == Printer::Kind::Command;
            showComplaint(command ? ctx_.printer.complaint() : fitted(e.detail()));
        }
        if (screen->lines.data() == kViewerLines) showViewerPlaces(con, ctx_.launcher);
        const ErrorLine& prompt = screen->lines[screen->prompt];
        const size_t text = prompt.text.find_first_not_of(' ');
        con.promptAt(prompt.row, prompt.col + static_cast<int>(text == std::string_view::npos ? 0 : text));
        if (screen->wait == W::Pause) {
            st_.openingFile = false;
            st_.resume = Resume::None;
            con.pause(5);
        } else {
            con.waitKey();
        }
        switch (screen->then) {
            case T::SameScreen:
                con.color(colour::Prompt);
                for (const ErrorLine& line : screen->lines) {
                    con.locate(line.row, line.col);
                    con.blanks(static_cast<int>(line.text.size()));
                }
                con.holdDelivery(false);
                return Next::CategoryEntry;
            case T::CategoryAgain:
                con.cls();
                st_.resume = Resume::Reprint;
                // The retry prints without waiting for a key: show the screen
                // cleared as the category's is, not the red one, meanwhile;
                // unless an Esc already typed abandons the retry at once.
                con.color(colour::Menu);
                con.cls();
                if (!con.pending(traps::EscGroup)) con.present();
                break;
            case T::Category: break;
        }
        con.color(colour::Menu);
        closeAllFiles();
        st_.returnToCategory = true;
        return Next::Restart;
    } catch (const AppError& again) {
        // An error while an error screen is in control is not trapped.
        fatalStop(again.number(), again.detail());
        return Next::Exit;
    } catch (const PlatformError& again) {
        fatalStop(errorNumberOf(again.kind()), again.detail());
        return Next::Exit;
    }
}

void Shell::showComplaint(std::string_view said) {
    if (said.empty()) return;
    centred(ctx_.con, kComplaintRow, said.substr(0, kCols - 2));
}

std::string Shell::missingFileText() const {
    const size_t k = current();
    return st_.fileNames[k] + std::string(modules_[k]->info().missingFileText);
}

void Shell::fatalStop(int number, const std::string& detail) {
    Console& con = ctx_.con;
    con.color(colour::Error);
    con.print("Unrecoverable error--");
    writeNumber(con, static_cast<float>(number));
    con.printLine();
    fatalReport_ = "pennywit: Unrecoverable error-- " + std::to_string(number);
    // The detail may quote a data file: its control bytes are written as
    // the screen shows them, never as commands to the terminal.
    if (!detail.empty()) fatalReport_ += ": " + doc::toUtf8(detail);
    exitCode_ = 1;
}

}  // namespace pw
