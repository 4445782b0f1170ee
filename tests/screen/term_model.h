/*
 * Feeds a byte stream through a small state machine and keeps the grid of cells a terminal would
 * show for it. Each byte goes to the handler for the current state, and state, parameters and
 * partly decoded characters are members, so a sequence may be split across calls to feed. Text
 * ends in print and colour changes only alter the pen, which print copies into the cells it
 * writes. Tests feed bytes first, then read cells, cursor, scroll count and the list of
 * unrecognised input.
 */
#pragma once
// A small model of a terminal, for the sequences the encoder sends: cursor
// addressing and relative moves, erase and repeat, colours and attributes,
// UTF-8 text, automatic margins with the deferred wrap. What it does not
// know it records, so a test can fail on it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace pw::test {

// Serves both as a grid cell and as the pen. A default-constructed one is a blank in default
// colours, which is what reset, erase and scrolling rely on.
struct ModelCell {
    char32_t ch = ' ';
    int fg = -1, bg = -1;  // ANSI numbers; -1 the terminal's default
    bool bold = false, blink = false, rev = false;
};

class TermModel {
public:
    TermModel(int lines, int cols, bool bce) : lines_(lines), cols_(cols), bce_(bce) {
        cells_.assign(static_cast<size_t>(lines * cols), ModelCell{});
    }

    // Cells lie row by row, so with 80 columns row 2, column 5 is index 165. Nothing checks the
    // range; the caller must stay inside the grid.
    const ModelCell& at(int r, int c) const { return cells_[static_cast<size_t>(r * cols_ + c)]; }
    int row() const { return row_; }
    int col() const { return col_; }
    const std::vector<std::string>& unknown() const { return unknown_; }
    int scrolled() const { return scrolled_; }
    // The rendition text would be written in, and whether the next character
    // wraps first (the cursor is then at the right edge, its place unsure).
    const ModelCell& pen() const { return pen_; }
    bool wrapPending() const { return wrap_; }

    void feed(std::string_view bytes) {
        for (unsigned char b : bytes) byte(b);
    }

private:
    void byte(unsigned char b) {
        // An unfinished sequence claims the byte before any text or control handling, so a digit
        // inside a CSI is never printed.
        if (state_ == State::Esc) return esc(b);
        if (state_ == State::Csi) return csi(b);
        if (state_ == State::Charset) {
            state_ = State::Text;
            // Only the G0 designation is tracked: ESC ( 0 turns line drawing on and any other
            // final byte turns it off. For ESC ) the byte is just consumed.
            if (designating_ == '(') g0Graphics_ = b == '0';
            return;
        }
        if (utf8_left_ > 0) {
            if ((b & 0xC0) != 0x80) { unknown_.push_back("bad UTF-8"); utf8_left_ = 0; return; }
            // Each continuation byte adds six bits. For E2 94 80 the lead leaves 2, then comes
            // 0x94, then 0x2500, which is printed when the count reaches zero.
            cp_ = (cp_ << 6) | (b & 0x3F);
            if (--utf8_left_ == 0) print(cp_);
            return;
        }
        switch (b) {
            case 0x1b: state_ = State::Esc; return;
            case '\r': col_ = 0; wrap_ = false; return;
            case '\n': lineFeed(); return;
            case '\b': if (col_ > 0) --col_; wrap_ = false; return;
            case 0x0e: shifted_ = true; return;   // G1, the line-drawing set
            case 0x0f: shifted_ = false; return;  // back to G0
            case 0x07: return;
            default: break;
        }
        if (b < 0x20 || b == 0x7f) { unknown_.push_back("control " + std::to_string(b)); return; }
        if (b < 0x80) return print(b);
        if ((b & 0xE0) == 0xC0) { cp_ = b & 0x1F; utf8_left_ = 1; return; }
        if ((b & 0xF0) == 0xE0) { cp_ = b & 0x0F; utf8_left_ = 2; return; }
        unknown_.push_back("bad UTF-8 lead");
    }

    void esc(unsigned char b) {
        state_ = State::Text;
        switch (b) {
            case '[': state_ = State::Csi; params_.clear(); private_ = false; return;
            case '(': case ')': state_ = State::Charset; designating_ = static_cast<char>(b); return;
            case 'M': if (row_ > 0) --row_; wrap_ = false; return;
            case 'E': col_ = 0; lineFeed(); return;
            case '=': case '>': case '7': case '8': return;
            default: unknown_.push_back(std::string("ESC ") + static_cast<char>(b));
        }
    }

    void csi(unsigned char b) {
        if (b == '?' || b == '>') { private_ = true; return; }
        if (b >= '0' && b <= '9') { params_ += static_cast<char>(b); return; }
        if (b == ';') { params_ += ';'; return; }
        state_ = State::Text;
        // The added semicolon closes the last number, so p always has at least one element and
        // p[0] is valid. An empty field becomes -1: "12;40" gives 12 and 40, and no parameters
        // give a single -1.
        std::vector<int> p;
        {
            std::string cur;
            for (char c : params_ + ";") {
                if (c == ';') { p.push_back(cur.empty() ? -1 : std::stoi(cur)); cur.clear(); }
                else cur += c;
            }
        }
        // Missing, empty and zero parameters all take the default, so CSI C and CSI 0 C both move
        // one column.
        auto arg = [&](size_t i, int dflt) { return i < p.size() && p[i] > 0 ? p[i] : dflt; };
        if (private_) {
            if (b != 'h' && b != 'l') unknown_.push_back("CSI ? " + params_ + static_cast<char>(b));
            return;
        }
        switch (b) {
            // Positions on the wire count from 1 and the grid from 0: 12;40 lands on row 11,
            // column 39. Clamping keeps the cursor on the grid, which print needs as it indexes
            // without a check.
            case 'H': case 'f': row_ = clampRow(arg(0, 1) - 1); col_ = clampCol(arg(1, 1) - 1); break;
            case 'A': row_ = clampRow(row_ - arg(0, 1)); break;
            case 'B': row_ = clampRow(row_ + arg(0, 1)); break;
            case 'C': col_ = clampCol(col_ + arg(0, 1)); break;
            case 'D': col_ = clampCol(col_ - arg(0, 1)); break;
            case 'G': col_ = clampCol(arg(0, 1) - 1); break;
            case 'd': row_ = clampRow(arg(0, 1) - 1); break;
            case 'K':
                if (arg(0, 0) != 0 && p[0] != -1) unknown_.push_back("EL " + params_);
                for (int c = col_; c < cols_; ++c) erase(row_, c);
                break;
            case 'J':
                if (p[0] == 2) {
                    for (int r = 0; r < lines_; ++r)
                        for (int c = 0; c < cols_; ++c) erase(r, c);
                } else {
                    for (int c = col_; c < cols_; ++c) erase(row_, c);
                    for (int r = row_ + 1; r < lines_; ++r)
                        for (int c = 0; c < cols_; ++c) erase(r, c);
                }
                break;
            case 'X':
                // Stops at the right edge and leaves the cursor in place: at column 78 of 80, a
                // count of 5 erases columns 78 and 79.
                for (int c = col_; c < std::min(cols_, col_ + arg(0, 1)); ++c) erase(row_, c);
                break;
            case 'b':
                for (int i = 0; i < arg(0, 1); ++i) print(last_);
                // Returns instead of breaking, because print may have just set the pending wrap
                // and the reset below would lose it.
                return;
            case 'm': sgr(p); break;
            case 'h': case 'l': case 'r': case 't': break;  // modes, scroll region, window
            default: unknown_.push_back("CSI " + params_ + static_cast<char>(b)); return;
        }
        wrap_ = false;
    }

    void sgr(const std::vector<int>& p) {
        for (size_t i = 0; i < p.size(); ++i) {
            // An empty parameter counts as 0, so a bare CSI m resets the pen.
            const int v = p[i] < 0 ? 0 : p[i];
            if (v == 0) { pen_ = ModelCell{}; }
            else if (v == 1) pen_.bold = true;
            else if (v == 5) pen_.blink = true;
            else if (v == 7) pen_.rev = true;
            else if (v == 10) {}
            else if (v == 22) pen_.bold = false;
            else if (v == 25) pen_.blink = false;
            else if (v == 27) pen_.rev = false;
            else if (v >= 30 && v <= 37) pen_.fg = v - 30;
            else if (v == 39) pen_.fg = -1;
            else if (v >= 40 && v <= 47) pen_.bg = v - 40;
            else if (v == 49) pen_.bg = -1;
            else if (v >= 90 && v <= 97) pen_.fg = v - 90 + 8;
            else if (v >= 100 && v <= 107) pen_.bg = v - 100 + 8;
            else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
                (v == 38 ? pen_.fg : pen_.bg) = p[i + 2];
                // Skips the 5 and the colour number, so 38;5;208;1 sets foreground 208 and then
                // bold, without reading 5 as blink.
                i += 2;
            } else unknown_.push_back("SGR " + std::to_string(v));
        }
    }

    void erase(int r, int c) {
        ModelCell& cell = cells_[static_cast<size_t>(r * cols_ + c)];
        cell = ModelCell{};
        // With bce the blank takes the pen's background; its other attributes stay at their
        // defaults.
        if (bce_) cell.bg = pen_.bg;
    }

    void lineFeed() {
        wrap_ = false;
        if (row_ + 1 < lines_) { ++row_; return; }
        ++scrolled_;
        // On the bottom line the top row is dropped and resize appends a blank one, so the cell
        // count is unchanged and the cursor row stays put.
        cells_.erase(cells_.begin(), cells_.begin() + cols_);
        cells_.resize(static_cast<size_t>(lines_ * cols_), ModelCell{});
    }

    // The line-drawing characters of the alternate set.
    static char32_t lineDrawing(char32_t ch) {
        switch (ch) {
            case 'x': return 0x2502; case 'q': return 0x2500; case 'm': return 0x2514;
            case 'j': return 0x2518; case '0': return 0x2588; case '+': return 0x2192;
            case '-': return 0x2191; case '.': return 0x2193;
            default: return ch;
        }
    }

    void print(char32_t ch) {
        if ((shifted_ || g0Graphics_) && ch < 0x80) ch = lineDrawing(ch);
        // A wrap left pending by the previous character happens here, before the cell is chosen.
        // On 80 columns, the character at column 79 leaves the cursor there, and the next one goes
        // to column 0 a line down, scrolling if needed.
        if (wrap_) { col_ = 0; lineFeed(); }
        ModelCell& cell = cells_[static_cast<size_t>(row_ * cols_ + col_)];
        cell = pen_;
        cell.ch = ch;
        // Kept after translation, so a repeat prints the same line-drawing character even if the
        // character set has changed since.
        last_ = ch;
        if (col_ + 1 < cols_) ++col_;
        else wrap_ = true;  // xenl: the wrap waits for the next character
    }

    int clampRow(int r) const { return std::max(0, std::min(lines_ - 1, r)); }
    int clampCol(int c) const { return std::max(0, std::min(cols_ - 1, c)); }

    enum class State { Text, Esc, Csi, Charset };
    int lines_, cols_;
    bool bce_;
    std::vector<ModelCell> cells_;
    ModelCell pen_;
    int row_ = 0, col_ = 0;
    bool wrap_ = false;
    State state_ = State::Text;
    std::string params_;
    bool private_ = false;
    char designating_ = 0;
    bool g0Graphics_ = false, shifted_ = false;
    char32_t cp_ = 0, last_ = ' ';
    int utf8_left_ = 0;
    int scrolled_ = 0;
    std::vector<std::string> unknown_;
};

}  // namespace pw::test
