#include "platform/terminal/screen.h"

#include <algorithm>

namespace pw {

Screen::Screen() { clear(); }

// Writing what a cell already holds changes nothing, so it leaves the
// version alone: a screen written again the same costs nothing to show.
void Screen::clear() {
    const Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    if (std::any_of(cells_.begin(), cells_.end(), [&](const Cell& c) { return c != blank; })) {
        cells_.fill(blank);
        ++version_;
    }
    row_ = col_ = 1;
}

void Screen::locate(int row, int col) {
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
}

void Screen::color(int fg) { fg_ = fg & 31; }
void Screen::color(int fg, int bg) { fg_ = fg & 31; bg_ = bg & 7; }
void Screen::color(int fg, int bg, int border) {
    color(fg, bg);
    if (border_ != (border & 7)) { border_ = border & 7; ++version_; }
}

// Rows 1-24 scroll; row 25 is the key line and is only written in place.
void Screen::scrollUp() {
    std::copy(cells_.begin() + kCols, cells_.begin() + 24 * kCols, cells_.begin());
    std::fill(cells_.begin() + 23 * kCols, cells_.begin() + 24 * kCols,
              Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
    ++version_;
}

void Screen::newline() {
    col_ = 1;
    if (row_ >= 24) {
        if (row_ == 24) scrollUp();
        row_ = 24;
    } else {
        ++row_;
    }
}

void Screen::putChar(std::uint8_t ch) {
    if (col_ > kCols) newline();
    const Cell cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    if (cells_[idx(row_, col_)] != cell) {
        cells_[idx(row_, col_)] = cell;
        ++version_;
    }
    // The cursor may rest one past the last column; the next character wraps.
    if (col_ < kCols || row_ == kRows) col_ = std::min(col_ + 1, kCols);
    else col_ = kCols + 1;
}

void Screen::print(std::string_view text) {
    for (char c : text) putChar(static_cast<std::uint8_t>(c));
}

void Screen::printLine(std::string_view text) {
    print(text);
    newline();
}

std::string Screen::row(int r) const { return row(r, 1, kCols); }

std::string Screen::row(int r, int col, int len) const {
    std::string s;
    for (int c = col; c < col + len && c <= kCols; ++c) s += static_cast<char>(at(r, c).ch);
    return s;
}

}  // namespace pw
