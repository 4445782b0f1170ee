#pragma once
// The 80x25 text screen as data: code-page-437 cells with colours, a cursor
// and the current colour state. Back ends only ever read this grid.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace pw {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;   // 0-15, +16 blinks
    std::uint8_t bg = 0;   // 0-7
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    Screen();

    // Console operations; rows and columns count from 1.
    void clear();
    void locate(int row, int col);
    void color(int fg);
    void color(int fg, int bg);
    void color(int fg, int bg, int border);
    void print(std::string_view text);      // text at the cursor, wrapping
    void printLine(std::string_view text);  // text, then a line end
    void newline();
    void blanks(int n) { print(std::string(static_cast<size_t>(n), ' ')); }
    void putChar(std::uint8_t ch);

    const Cell& at(int row, int col) const { return cells_[idx(row, col)]; }
    // Row text (columns 1-80) as the code-page bytes.
    std::string row(int row) const;
    std::string row(int row, int col, int len) const;
    int cursorRow() const { return row_; }
    int cursorCol() const { return col_; }
    int fg() const { return fg_; }
    int bg() const { return bg_; }
    int border() const { return border_; }
    // The text cursor shows only while a line is being typed.
    void showCursor(bool on) { if (cursor_on_ != on) { cursor_on_ = on; ++version_; } }
    bool cursorShown() const { return cursor_on_; }
    // Where the user's eye is while no text cursor shows (the highlighted
    // item of a menu): the terminal's own cursor is left there, hidden, so
    // screen readers and magnifiers follow the selection. It holds until
    // the screen changes again.
    void setFocus(int row, int col) {
        focus_row_ = row;
        focus_col_ = col;
        focus_version_ = version_;
    }
    // The cell (1-based) the terminal's cursor is left on: the text cursor
    // while it shows, else the focus while it holds, else the text cursor
    // (behind the last text written, as far as the screen goes).
    std::pair<int, int> cursorTarget() const {
        if (!cursor_on_ && focus_row_ > 0 && focus_version_ == version_) return {focus_row_, focus_col_};
        return {row_, col_ > kCols ? kCols : col_};
    }
    // Whether the terminal's cursor must stand at cursorTarget(): while it
    // shows, or while a focus holds (a prompt or a highlight waits on it).
    // Elsewhere, hidden, it may stay wherever the last write left it.
    bool cursorWanted() const { return cursor_on_ || (focus_row_ > 0 && focus_version_ == version_); }
    // Bumped on every change, so a back end can skip an unchanged flush.
    std::uint64_t version() const { return version_; }

private:
    static int idx(int row, int col) { return (row - 1) * kCols + (col - 1); }
    void scrollUp();

    std::array<Cell, kRows * kCols> cells_{};
    int row_ = 1, col_ = 1;
    int fg_ = 7, bg_ = 0, border_ = 0;
    bool cursor_on_ = false;
    std::uint64_t version_ = 0;
    int focus_row_ = 0, focus_col_ = 0;
    std::uint64_t focus_version_ = 0;
};

}  // namespace pw
