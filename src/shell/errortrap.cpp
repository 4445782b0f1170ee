// The error trap: one red screen per known error number, then back to the
// category menu; any other number is a fatal stop.
#include "common/entry.h"
#include "platform/error.h"
#include "common/numfmt.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/signals.h"
#include "shell/shell.h"

namespace pw {

namespace {
bool isPrinterError(int n) {
    return n == err::DeviceTimeout || n == err::DeviceFault || n == err::OutOfPaper;
}
}  // namespace

Shell::Next Shell::errorTrap(const AppError& e) {
    Console& con = ctx_.con;
    const int n = e.number();
    // Keys pressed while this screen is in control act only once it recovers.
    con.holdDelivery(true);
    try {
        con.arm(traps::EscGroup);
        st_.lastError = n;
        con.color(15, 4);
        if (n != err::DiskNotReady) con.cls();
        auto recover = [&] {
            closeAllFiles();
            st_.returnToCategory = true;
            return Next::Restart;
        };
        if (n == err::Overflow || n == err::DivisionByZero) {
            con.locate(12, 12);
            con.printLine("One of your inputs has produced a DIVISION BY 0 error.");
            con.locate(13, 7);
            con.printLine("You may have pressed the ENTER key before first typing a number.");
            st_.resumeFlag = 0;
            con.pause(5);
            con.color(0, 3);
            return recover();
        }
        if (n == err::FileNotFound && st_.missingFile > 0) {
            con.locate(11, 1);
            con.blanks(30);
            if (st_.missingFile == 1) con.print(st_.bondFile + ".MNY is missing.");
            else con.print(st_.fundFile + ".FND IS MISSING");
            con.printLine();
            st_.missingFile = 0;
            st_.resumeFlag = 0;
            con.blanks(22);
            con.printLine("It must be in the current directory.");
            con.pause(5);
            con.color(0, 3);
            return recover();
        }
        if (n == err::FileNotFound) {
            con.locate(11, 1);
            con.blanks(17);
            con.printLine("            TOPICVUE.EXE is missing.");
            con.blanks(16);
            con.printLine("     It must be in the current directory.");
            st_.resumeFlag = 0;
            con.pause(5);
            con.color(0, 3);
            return recover();
        }
        if (n == err::BadFileName) {
            con.locate(12, 1);
            for (const char* text : {"      There is an error in your file name.",
                                     "          Do NOT use a File Extension.",
                                     "    Do NOT exceed 8 characters in the name."}) {
                con.blanks(16);
                con.printLine(text);
            }
            st_.resumeFlag = 0;
            con.pause(5);
            con.color(0, 3);
            return recover();
        }
        if (isPrinterError(n)) {
            con.locate(12, 1);
            con.printLine("         !!!!!!!!!!!!!          PRINTER ERROR           !!!!!!!!!!!!!");
            closeAllFiles();
            con.printLine("                 Strike any key when error has been corrected.");
            con.printLine("                                     or");
            con.printLine("               Press [ESC] then [ENTER] to terminate print job.");
            con.waitKey();
            con.cls();
            st_.resumeFlag = 1;
            con.color(0, 3);
            // The retry prints without waiting for a key: show the screen
            // cleared as the category's is, not the red one, meanwhile.
            con.cls();
            con.present();
            return recover();
        }
        if (n == err::DiskNotReady && (st_.menuNumber == 8 || st_.menuNumber == 9)) {
            closeAllFiles();
            con.locate(11, 29);
            con.printLine(" Please check your floppy drive. ");
            con.locate(13, 29);
            con.printLine("    Press any key when ready.    ");
            con.waitKey();
            con.color(14, 1);
            con.locate(11, 29);
            con.blanks(33);
            con.locate(13, 29);
            con.blanks(33);
            con.holdDelivery(false);
            return Next::CategoryEntry;
        }
        fatalStop(n, e.detail());
        return Next::Exit;
    } catch (const AppError& again) {
        // An error while an error screen is in control is not trapped.
        fatalStop(again.number(), again.detail());
        return Next::Exit;
    }
}

void Shell::fatalStop(int number, const std::string& detail) {
    Console& con = ctx_.con;
    con.color(15, 4);
    con.print("Unrecoverable error--");
    writeNumber(con, static_cast<float>(number));
    con.printLine();
    fatalReport_ = "pennywit: Unrecoverable error-- " + std::to_string(number);
    if (!detail.empty()) fatalReport_ += ": " + detail;
    exitCode_ = 1;
}

}  // namespace pw
