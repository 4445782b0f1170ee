#pragma once
// Turns changes of the screen grid into the bytes a terminal needs, with the
// terminal's own capabilities from the terminfo database. The encoder keeps
// the picture the terminal shows, the cursor and the colours in force, so a
// frame sends only what changed, and chooses for each gap the cheapest of a
// relative move, an absolute move or writing the cells again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/terminal/screen.h"

namespace pw {

// One terminal's capabilities, as templates for tiparm.
struct TermCaps {
    // The capabilities with parameters, as the planner asks for them.
    enum Param { kCup, kCuf, kCub, kCud, kCuu, kHpa, kVpa, kEch, kSetaf, kSetab, kParams };

    std::string cup, cuf, cuf1, cub, cub1, cud, cud1, cuu, cuu1, hpa, vpa, cr, home;
    std::string el, ech, rep, clear, sgr0, bold, blink, rev, setaf, setab;
    std::string smacs, rmacs, civis, cnorm;
    std::array<char, 128> acs{};  // line-drawing character -> what to send in that set
    bool bce = false, am = false, xenl = false;
    int colors = 0;

    // The terminal curses has set up (cur_term).
    static TermCaps current();
    // A terminal by name, without touching the one in use. Nothing when the
    // database has no such entry.
    static std::optional<TermCaps> named(const char* term);

    // Instantiated; empty when the terminal lacks the capability. Rows and
    // columns count from 0 here.
    const std::string& moveTo(int row, int col) const;
    const std::string& right(int n) const;
    const std::string& left(int n) const;
    const std::string& down(int n) const;
    const std::string& up(int n) const;
    const std::string& column(int col) const;
    const std::string& row(int row) const;
    const std::string& eraseChars(int n) const;
    std::string repeat(std::string_view glyph, int n) const;
    const std::string& foreground(int ansi) const;
    const std::string& background(int ansi) const;

    // The same instantiations, measured or appended without being looked up:
    // the planner weighs thousands of them in a frame. Empty (0) where the
    // terminal lacks the capability.
    size_t length(Param which, int a, int b = 0) const;
    void append(std::string& out, Param which, int a, int b = 0) const;
    // Works the plain templates out (done for an entry read from the
    // database; again after a capability was changed).
    void compile();

private:
    // A template of only bytes, %i and %p1%d / %p2%d (what nearly every
    // entry uses for these): its bytes and parameters in order, so an
    // instantiation is measured by counting digits. Any other goes to tiparm.
    struct Plain {
        bool ok = false;
        int params = 0;                   // how many parameters are printed
        std::array<std::string, 4> text;  // bytes before each parameter, then after the last
        std::array<int, 3> which{};       // 0: first argument, 1: second
        int add = 0;                      // %i: both arguments count from 1
        static Plain of(const std::string& cap);
        size_t length(int a, int b) const;
        void expand(std::string& out, int a, int b) const;
    };
    const std::string& capOf(Param which) const;
    std::array<Plain, kParams> plain_{};
    const std::string& colour(int set, int ansi) const;  // set 0: setaf, 1: setab
    mutable std::array<std::string, 32> colours_;         // 0-15 of each, as first asked for
    mutable std::array<bool, 32> haveColour_{};

    // Instantiations already worked out: a frame asks for the same ones again
    // and again.
    const std::string& cached(int which, const std::string& cap, int a, int b = 0) const;
    static std::string instantiate(const std::string& cap, bool twoParams, int a, int b = 0);
    mutable std::unordered_map<std::uint64_t, std::string> cache_;
};

// The colours and attributes in force at the terminal.
struct Pen {
    int fg = -1, bg = -1;  // ANSI numbers sent with setaf and setab; -1 unknown or default
    bool bold = false, blink = false, rev = false;
    int acs = -1;          // line-drawing set: 0 off, 1 on, -1 unknown
    bool known = false;    // false: attributes unknown, reset before use
};

// What a cell asks of the pen. A blank needs only its background.
struct Look {
    int fg = -1, bg = 0;
    bool bold = false, blink = false, rev = false;
    bool blank = false;
};

class Encoder {
public:
    Encoder(TermCaps caps, bool utf8);

    const TermCaps& caps() const { return caps_; }
    bool utf8() const { return utf8_; }

    // The terminal shows something unknown: the next frame starts by clearing,
    // in the terminal's own colours with `defaults`, else in the commonest
    // background where the terminal erases in the current one.
    void invalidate(bool defaults = false) { valid_ = false; clearInDefaults_ = defaults; }
    bool valid() const { return valid_; }
    // Sizes of the terminal; a larger one keeps the grid at the top left.
    void setSize(int lines, int cols) { lines_ = lines; cols_ = cols; }

    // Appends what brings the terminal from its picture to `target`.
    void frame(const Screen& target, std::string& out);
    // The same, but whole rows only as far as about `budget` bytes (the row
    // that reaches it is the last): the picture is right after any row, so
    // the next frame goes on from there. Whether the terminal shows `target`.
    bool frame(const Screen& target, std::string& out, size_t budget);
    // The margin outside the grid, in the border colour (larger terminals).
    void margin(int border, std::string& out);
    // Puts the text cursor at a cell (0-based) for a visible cursor.
    void placeCursor(int row, int col, std::string& out);
    // Leaves the attributes at the terminal's defaults.
    void reset(std::string& out);
    // Clears the terminal and writes one line at the top, in the defaults.
    void message(std::string_view text, std::string& out);
    // Clears the terminal in the colours of `colours` and writes `text` at
    // (row, col), 0-based, then a line end: a heading for a child's screen.
    void banner(const Cell& colours, int row, int col, std::string_view text, std::string& out);

    // The terminal's state as the encoder knows it (0-based; -1 unknown).
    const Cell& shownCell(int r, int c) const { return shown_[static_cast<size_t>(r * kCols + c)]; }
    const Pen& pen() const { return pen_; }
    int cursorRow() const { return crow_; }
    int cursorCol() const { return ccol_; }

    // What the planner weighs a frame by (the benchmark prices the least
    // with its own, so it cannot share their blind spots).
    Look lookOf(const Cell& c) const;
    bool sameOnScreen(const Cell& a, const Cell& b) const;
    bool blankGlyph(const Cell& c) const;
    // Whether an erase (ech, el) leaves a cell of this look.
    bool erases(const Look& look) const;
    // Backgrounds shown in reverse video where the terminal has no colours.
    static bool reversed(int bg);
    // What brings `pen` to `look` (pen updated).
    std::string penFor(Pen& pen, const Look& look) const;
    // What penFor would send, appended to `out` (or only counted when it is
    // null): the planner weighs many ways before it writes one.
    size_t penInto(std::string* out, Pen& pen, const Look& look) const;
    // The column of a cursor that has written the last column of a terminal
    // whose wrap waits for the next character (am with xenl).
    static constexpr int kWrapPending = -2;
    // The cheapest move from (r0, c0) to (r, c); r0 < 0 or c0 < 0: unknown,
    // but for c0 == kWrapPending on a known row.
    // The text is valid until the next call.
    const std::string& cheapest(int r0, int c0, int r, int c) const;

    // The same move, chosen by the lengths of its parts and written only
    // when it is taken: the planner weighs far more moves than it sends.
    struct Move {
        // kHome: home, then parts; kReturnFirst: a return, then parts (from a
        // pending wrap, where only a return is sure of its column)
        enum Way : std::uint8_t { kStay, kAbsolute, kParts, kHome, kReturnFirst } way = kStay;
        std::uint8_t up = 0, across = 0;  // which vertical and horizontal part
        int r = 0, c = 0, rows = 0, cols = 0;
        size_t size = 0;
    };
    Move planMove(int r0, int c0, int r, int c) const;
    void appendMove(std::string& out, const Move& m) const;

    // What a character code shows as, worked out once per terminal.
    struct Glyph {
        char bytes[3];
        std::uint8_t size;
        std::string_view view() const { return {bytes, size}; }
    };
    const Glyph& glyphOf(const Cell& c) const { return glyphs_[c.ch]; }
    // In the line-drawing set or not; -1: either does.
    int setOf(const Cell& c) const { return set_[c.ch]; }
    // The palette colour as the terminal numbers it, and whether bold shows
    // its brightness.
    int ansiOf(int colour) const;

private:
    void row(const Screen& target, int r, std::string& out);
    void put(const Cell& c, int r, int col, std::string& out);
    void moveTo(int r, int c, std::string& out);
    void setAcs(bool on, std::string& out);
    // Clears in the palette background `bg`, or in the defaults (-1).
    void fullClear(std::string& out, int bg);
    // The terminal cleared, in `colours` or else its defaults, and `text`
    // at (row, col); nothing of the picture is known afterwards.
    void announce(const Cell* colours, int row, int col, std::string_view text, std::string& out);
    Look computeLook(const Cell& c) const;

    TermCaps caps_;
    bool utf8_;
    std::array<Cell, kRows * kCols> shown_{};
    bool valid_ = false;
    bool clearInDefaults_ = false;
    Pen pen_;
    int crow_ = -1, ccol_ = -1;  // cursor, 0-based; -1 unknown
    int lines_ = kRows, cols_ = kCols;
    std::array<Glyph, 256> glyphs_{};
    std::array<bool, 256> blank_{};
    std::array<Look, 512> looks_{};  // by foreground, background and blankness
    std::array<std::int8_t, 256> set_{};
    bool sgr0EndsAcs_ = false;
    mutable std::string moveText_;
};

}  // namespace pw
