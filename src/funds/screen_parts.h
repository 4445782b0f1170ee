#pragma once
// Small screen pieces the fund dialogs share.
#include <cctype>
#include <string>

#include "console/console.h"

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

inline std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace pw::funds
