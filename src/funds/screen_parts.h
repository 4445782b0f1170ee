#pragma once
// Small screen pieces the fund dialogs share.
#include <string>

#include "platform/files/files.h"

#include "common/entry.h"
#include "console/console.h"
#include "funds/compute.h"

namespace pw::funds {

// Rows r to r + count - 1 red; what follows is written white on red.
inline void redBand(Console& con, int r, int count) {
    con.color(4, 4);
    for (int row = r; row < r + count; ++row) {
        con.locate(row, 2);
        con.blanks(78);
    }
    con.color(15);
}

// A message on a cleared screen, the continue prompt, a cleared screen.
inline void notice(Console& con, const std::string& text) {
    con.color(14, 1);
    con.cls();
    con.printAt(12, 15, text);
    continuePrompt(con);
    con.cls();
}

// A file left empty (a creation ended before its data were typed) holds no
// fund; said plainly rather than ended by reading past its end.
inline bool emptyFile(Console& con, DataFile& f, const std::string& name) {
    if (!f.eof()) return false;
    f.close();
    notice(con, noFundData(name));
    return true;
}

}  // namespace pw::funds
