#include "platform/terminal/encoder.h"

#include <curses.h>
#include <term.h>
#undef border
#undef clear_screen
#undef columns
#undef lines

#include <algorithm>
#include <bitset>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/terminal/palette.h"
#include "platform/terminal/utf8.h"
#include "platform/terminal/cp437.h"

namespace pw {

namespace {

std::string capString(const char* name) {
    char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

// Delays ("$<5>") are for the slow terminals of old; a pseudo-terminal needs none.
std::string stripPadding(const char* s) {
    std::string out;
    if (!s) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = p + 2;
            while (*q && *q != '>' && (std::isdigit(static_cast<unsigned char>(*q)) || *q == '.' || *q == '*' || *q == '/')) ++q;
            if (*q == '>') {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// Line-drawing stand-ins where the locale has no UTF-8: the character in the
// alternate set, and what to show where the terminal has no such set.
struct AcsGlyph {
    char vt100;
    char fallback;
};

std::optional<AcsGlyph> acsOf(std::uint8_t ch) {
    switch (ch) {
        case 16: return AcsGlyph{'+', '>'};
        case 24: return AcsGlyph{'-', '^'};
        case 25: return AcsGlyph{'.', 'v'};
        case 179: return AcsGlyph{'x', '|'};
        case 192: return AcsGlyph{'m', '+'};
        case 196: return AcsGlyph{'q', '-'};
        case 217: return AcsGlyph{'j', '+'};
        case 219: case 220: case 223: return AcsGlyph{'0', '#'};
        default: return std::nullopt;
    }
}

}  // namespace

TermCaps TermCaps::current() {
    TermCaps c;
    c.cup = capString("cup");
    c.cuf = capString("cuf");
    c.cuf1 = capString("cuf1");
    c.cub = capString("cub");
    c.cub1 = capString("cub1");
    c.cud = capString("cud");
    c.cud1 = capString("cud1");
    c.home = capString("home");
    c.cuu = capString("cuu");
    c.cuu1 = capString("cuu1");
    c.hpa = capString("hpa");
    c.vpa = capString("vpa");
    c.cr = capString("cr");
    c.el = capString("el");
    c.ech = capString("ech");
    c.rep = capString("rep");
    c.clear = capString("clear");
    c.sgr0 = capString("sgr0");
    c.bold = capString("bold");
    c.blink = capString("blink");
    c.rev = capString("rev");
    c.setaf = capString("setaf");
    c.setab = capString("setab");
    c.smacs = capString("smacs");
    c.rmacs = capString("rmacs");
    c.civis = capString("civis");
    c.cnorm = capString("cnorm");
    for (auto* s : {&c.cuf1, &c.cub1, &c.cud1, &c.cuu1, &c.cr, &c.home, &c.el, &c.clear, &c.sgr0, &c.bold, &c.blink, &c.rev,
                    &c.smacs, &c.rmacs, &c.civis, &c.cnorm})
        *s = stripPadding(s->c_str());
    const std::string acsc = capString("acsc");
    for (size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (static_cast<unsigned char>(acsc[i]) < 128) c.acs[static_cast<unsigned char>(acsc[i])] = acsc[i + 1];
    c.bce = tigetflag(const_cast<char*>("bce")) > 0;
    c.am = tigetflag(const_cast<char*>("am")) > 0;
    c.xenl = tigetflag(const_cast<char*>("xenl")) > 0;
    c.colors = std::max(tigetnum(const_cast<char*>("colors")), 0);
    if (c.setaf.empty() || c.setab.empty()) c.colors = 0;
    c.compile();
    return c;
}

std::optional<TermCaps> TermCaps::named(const char* term) {
    TERMINAL* before = cur_term;
    int err = 0;
    if (setupterm(term, -1, &err) != OK) {
        set_curterm(before);
        return std::nullopt;
    }
    TERMINAL* mine = cur_term;
    TermCaps c = current();
    set_curterm(before);
    del_curterm(mine);
    return c;
}

const std::string& TermCaps::cached(int which, const std::string& cap, int a, int b) const {
    const std::uint64_t key = static_cast<std::uint64_t>(which) << 48 | static_cast<std::uint64_t>(a & 0xFFFFFF) << 24 |
                              static_cast<std::uint64_t>(b & 0xFFFFFF);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    return cache_[key] = instantiate(cap, which == 0 || which >= 10, a, b);
}

std::string TermCaps::instantiate(const std::string& cap, bool two, int a, int b) {
    std::string text;
    if (const Plain plain = Plain::of(cap); plain.ok) plain.expand(text, a, b);
    else if (!cap.empty()) text = stripPadding(two ? tiparm(cap.c_str(), a, b) : tiparm(cap.c_str(), a));
    return text;
}

const std::string& TermCaps::capOf(Param which) const {
    const std::string* caps[kParams] = {&cup, &cuf, &cub, &cud, &cuu, &hpa, &vpa, &ech, &setaf, &setab};
    return *caps[which];
}

// The plain forms nearly every entry uses for moves and erases (bytes, %i,
// %p1%d, %p2%d, %%) are worked out here, as tiparm would; any other
// operation goes to tiparm. A frame weighs thousands of moves, and the
// general interpreter costs far more than the move is worth.
TermCaps::Plain TermCaps::Plain::of(const std::string& cap) {
    Plain p;
    p.ok = !cap.empty() && cap.find("$<") == std::string::npos;  // delays: see stripPadding
    std::string text;
    for (size_t i = 0; p.ok && i < cap.size(); ++i) {
        if (cap[i] != '%') {
            text += cap[i];
            continue;
        }
        const char op = i + 1 < cap.size() ? cap[++i] : '\0';
        if (op == '%') {
            text += '%';
        } else if (op == 'i' && p.params == 0) {
            p.add = 1;
        } else if (op == 'p' && i + 3 < cap.size() && (cap[i + 1] == '1' || cap[i + 1] == '2') &&
                   cap[i + 2] == '%' && cap[i + 3] == 'd' && p.params < 3) {
            p.text[static_cast<size_t>(p.params)] = std::move(text);
            text.clear();
            p.which[static_cast<size_t>(p.params++)] = cap[i + 1] - '1';
            i += 3;
        } else {
            p.ok = false;
        }
    }
    p.text[static_cast<size_t>(p.params)] = std::move(text);
    return p;
}

namespace {
size_t digits(int v) { return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : std::to_string(v).size(); }
}  // namespace

size_t TermCaps::Plain::length(int a, int b) const {
    const int v[2] = {a + add, b + add};
    size_t n = text[static_cast<size_t>(params)].size();
    for (int k = 0; k < params; ++k) n += text[static_cast<size_t>(k)].size() + digits(v[which[static_cast<size_t>(k)]]);
    return n;
}

void TermCaps::Plain::expand(std::string& out, int a, int b) const {
    const int v[2] = {a + add, b + add};
    for (int k = 0; k < params; ++k) {
        out += text[static_cast<size_t>(k)];
        char buf[12];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, v[which[static_cast<size_t>(k)]]).ptr);
    }
    out += text[static_cast<size_t>(params)];
}

void TermCaps::compile() {
    for (int w = 0; w < kParams; ++w) plain_[static_cast<size_t>(w)] = Plain::of(capOf(static_cast<Param>(w)));
}

size_t TermCaps::length(Param which, int a, int b) const {
    const Plain& p = plain_[which];
    if (!p.ok || a < 0 || b < 0) return cached(which, capOf(which), a, b).size();
    return p.length(a, b);
}

void TermCaps::append(std::string& out, Param which, int a, int b) const {
    const Plain& p = plain_[which];
    if (!p.ok || a < 0 || b < 0) out += cached(which, capOf(which), a, b);
    else p.expand(out, a, b);
}

const std::string& TermCaps::moveTo(int row, int col) const { return cached(0, cup, row, col); }
const std::string& TermCaps::right(int n) const { return cached(1, cuf, n); }
const std::string& TermCaps::left(int n) const { return cached(2, cub, n); }
const std::string& TermCaps::down(int n) const { return cached(3, cud, n); }
const std::string& TermCaps::up(int n) const { return cached(4, cuu, n); }
const std::string& TermCaps::column(int col) const { return cached(5, hpa, col); }
const std::string& TermCaps::row(int r) const { return cached(6, vpa, r); }
const std::string& TermCaps::eraseChars(int n) const { return cached(7, ech, n); }
const std::string& TermCaps::foreground(int ansi) const { return colour(0, ansi); }
const std::string& TermCaps::background(int ansi) const { return colour(1, ansi); }

// Asked for at nearly every cell a frame weighs: kept in place, not looked up.
const std::string& TermCaps::colour(int set, int ansi) const {
    if (ansi < 0 || ansi >= 16) return cached(8 + set, set ? setab : setaf, ansi);
    const size_t at = static_cast<size_t>(set * 16 + ansi);
    if (!haveColour_[at]) {
        colours_[at] = instantiate(set ? setab : setaf, false, ansi);
        haveColour_[at] = true;
    }
    return colours_[at];
}

std::string TermCaps::repeat(std::string_view glyph, int n) const {
    // The character goes in as one byte: a glyph of several UTF-8 bytes is
    // not one the terminal is bound to repeat.
    if (rep.empty() || glyph.size() != 1 || static_cast<unsigned char>(glyph[0]) >= 128) return {};
    return cached(10 + static_cast<unsigned char>(glyph[0]), rep, static_cast<unsigned char>(glyph[0]), n);
}

Encoder::Encoder(TermCaps caps, bool utf8) : caps_(std::move(caps)), utf8_(utf8) {
    for (int ch = 0; ch < 256; ++ch) {
        const auto code = static_cast<std::uint8_t>(ch);
        std::string g;
        int set = 0;
        bool blank;
        if (utf8_) {
            appendUtf8(g, kCp437[code]);
            set = -1;
            blank = kCp437[code] == 0x20;
        } else if (code >= 32 && code < 127) {
            g = std::string(1, static_cast<char>(code));
            blank = code == ' ';
        } else if (auto a = acsOf(code)) {
            const char in = caps_.acs[static_cast<unsigned char>(a->vt100)];
            const bool drawn = in && !caps_.smacs.empty();
            g = std::string(1, drawn ? in : a->fallback);
            set = drawn ? 1 : 0;
            blank = false;
        } else {
            g = " ";
            blank = true;
        }
        Glyph& out = glyphs_[code];
        out.size = static_cast<std::uint8_t>(g.size());
        std::copy(g.begin(), g.end(), out.bytes);
        blank_[code] = blank;
        set_[code] = static_cast<std::int8_t>(set);
    }
    for (int fg = 0; fg < 32; ++fg)
        for (int bg = 0; bg < 8; ++bg)
            for (std::uint8_t ch : {static_cast<std::uint8_t>('x'), static_cast<std::uint8_t>(' ')})
                looks_[static_cast<size_t>(fg << 4 | bg << 1 | blank_[ch])] =
                    computeLook(Cell{ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)});
    sgr0EndsAcs_ = !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;
}

int Encoder::ansiOf(int colour) const {
    return kAnsiColour[colour & 7] + ((colour & 8) && caps_.colors >= 16 ? 8 : 0);
}

Look Encoder::lookOf(const Cell& c) const { return looks_[static_cast<size_t>((c.fg & 31) << 4 | (c.bg & 7) << 1 | blank_[c.ch])]; }

// Where the terminal has no colours the palette shows through attributes:
// the highlight bar (white), the box headings (magenta) and the error
// screens (red) in reverse video, bright as bold, the rest plain.
bool Encoder::reversed(int bg) { return reversedWithoutColour(bg); }

Look Encoder::computeLook(const Cell& c) const {
    Look l;
    l.blank = blankGlyph(c);
    if (caps_.colors == 0) {
        l.rev = reversed(c.bg & 7);
        l.bg = 0;
    } else {
        l.bg = kAnsiColour[c.bg & 7];
    }
    if (l.blank) return l;
    if (caps_.colors > 0) l.fg = ansiOf(c.fg & 15);
    l.bold = (c.fg & 8) && caps_.colors < 16;
    l.blink = (c.fg & 16) != 0;
    return l;
}

bool Encoder::blankGlyph(const Cell& c) const { return blank_[c.ch]; }

// Cells are the same where the terminal shows them the same: on a terminal
// without colours many colour pairs look alike.
bool Encoder::sameOnScreen(const Cell& a, const Cell& b) const {
    if (a.bg > 7 || b.bg > 7) return a.bg == b.bg && blankGlyph(a) && blankGlyph(b);  // erased in the defaults
    const Look& la = lookOf(a);
    const Look& lb = lookOf(b);
    if (la.bg != lb.bg || la.rev != lb.rev) return false;
    if (la.blank || lb.blank) return la.blank && lb.blank;  // the foreground of a blank does not show
    if (la.fg != lb.fg || la.bold != lb.bold || la.blink != lb.blink) return false;
    if (a.ch == b.ch) return true;
    const Glyph& ga = glyphs_[a.ch];
    const Glyph& gb = glyphs_[b.ch];
    return ga.view() == gb.view() && set_[a.ch] == set_[b.ch];
}

bool Encoder::erases(const Look& look) const {
    if (!look.blank) return false;
    if (caps_.colors == 0) return !look.rev;  // an erased cell is a plain blank
    return caps_.bce;
}

std::string Encoder::penFor(Pen& pen, const Look& look) const {
    std::string out;
    penInto(&out, pen, look);
    return out;
}

size_t Encoder::penInto(std::string* out, Pen& pen, const Look& look) const {
    size_t n = 0;
    auto put = [&](const std::string& s) {
        if (out) out->append(s);
        n += s.size();
    };
    const bool off = !pen.known || pen.rev != look.rev ||
                     (!look.blank && ((pen.bold && !look.bold) || (pen.blink && !look.blink)));
    if (off) {
        put(caps_.sgr0);
        const int acs = sgr0EndsAcs_ ? 0 : pen.acs;
        pen = Pen{};
        pen.known = true;
        pen.acs = acs;
    }
    if (look.rev && !pen.rev) put(caps_.rev), pen.rev = true;
    if (!look.blank) {
        if (look.bold && !pen.bold) put(caps_.bold), pen.bold = true;
        if (look.blink && !pen.blink) put(caps_.blink), pen.blink = true;
        if (caps_.colors > 0 && look.fg != pen.fg) put(caps_.foreground(look.fg)), pen.fg = look.fg;
    }
    if (caps_.colors > 0 && look.bg != pen.bg) put(caps_.background(look.bg)), pen.bg = look.bg;
    return n;
}

const std::string& Encoder::cheapest(int r0, int c0, int r, int c) const {
    moveText_.clear();
    appendMove(moveText_, planMove(r0, c0, r, c));
    return moveText_;
}

// Parts of a move, in the order they are weighed; of two the same length
// the first is kept.
enum : std::uint8_t { kNoRows, kDownEach, kDown, kRow, kUpEach, kUp };
enum : std::uint8_t { kNoCols, kRightEach, kRight, kColumn, kLeftEach, kLeft, kReturn, kReturnRight, kReturnRightEach };

namespace {

// One part of a move: its way and its length; 0 where it cannot be made.
struct Part {
    std::uint8_t way = 0;
    size_t len = 0;
    bool have = false;
    void keep(std::uint8_t w, size_t n) {
        if (n > 0 && (!have || n < len)) way = w, len = n, have = true;
    }
};

}  // namespace

Encoder::Move Encoder::planMove(int r0, int c0, int r, int c) const {
    Move m;
    m.r = r;
    m.c = c;
    m.way = Move::kAbsolute;
    m.size = caps_.length(TermCaps::kCup, r, c);
    if (r0 == r && c0 == c && r0 >= 0 && c0 >= 0) {
        m.way = Move::kStay;
        m.size = 0;
        return m;
    }
    // The vertical and the horizontal part from (fr, fc), each the shortest
    // the entry has. A one-byte move repeated (a line feed for cud1, since
    // output post-processing is off) often beats any parameterised one.
    auto parts = [&](int fr, int fc, Part& v, Part& h) {
        const int rows = r > fr ? r - fr : fr - r, cols = c > fc ? c - fc : fc - c;
        v = {}, h = {};
        if (r == fr) v.have = true;
        if (c == fc) h.have = true;
        auto each = [](const std::string& s, int n) { return n <= 8 ? s.size() * static_cast<size_t>(n) : 0; };
        if (r > fr) {
            v.keep(kDownEach, each(caps_.cud1, rows));
            v.keep(kDown, caps_.length(TermCaps::kCud, rows));
            v.keep(kRow, caps_.length(TermCaps::kVpa, r));
        } else if (r < fr) {
            v.keep(kUpEach, each(caps_.cuu1, rows));
            v.keep(kUp, caps_.length(TermCaps::kCuu, rows));
            v.keep(kRow, caps_.length(TermCaps::kVpa, r));
        }
        if (c > fc) {
            h.keep(kRightEach, each(caps_.cuf1, cols));
            h.keep(kRight, caps_.length(TermCaps::kCuf, cols));
            h.keep(kColumn, caps_.length(TermCaps::kHpa, c));
        } else if (c < fc) {
            h.keep(kLeftEach, each(caps_.cub1, cols));
            h.keep(kLeft, caps_.length(TermCaps::kCub, cols));
            h.keep(kColumn, caps_.length(TermCaps::kHpa, c));
            if (!caps_.cr.empty()) {
                if (c == 0) h.keep(kReturn, caps_.cr.size());
                // Without a move right a return serves column 0 only.
                const size_t right = c > 0 ? caps_.length(TermCaps::kCuf, c) : 0, ones = c > 0 ? each(caps_.cuf1, c) : 0;
                h.keep(kReturnRight, right ? caps_.cr.size() + right : 0);
                h.keep(kReturnRightEach, ones ? caps_.cr.size() + ones : 0);
            }
        }
    };
    Part v, h;
    if (r0 >= 0 && c0 >= 0) {
        parts(r0, c0, v, h);
        if (v.have && h.have && v.len + h.len < m.size) {
            m.way = Move::kParts;
            m.size = v.len + h.len;
            m.up = v.way, m.across = h.way;
        }
    }
    // From the top left corner, where the entry has a way there.
    if (!caps_.home.empty()) {
        parts(0, 0, v, h);
        if (v.have && h.have && caps_.home.size() + v.len + h.len < m.size) {
            m.way = Move::kHome;
            m.size = caps_.home.size() + v.len + h.len;
            m.up = v.way, m.across = h.way;
        }
    }
    // From a pending wrap: a return first, then the row and the column from
    // its start.
    if (c0 == kWrapPending && r0 >= 0 && !caps_.cr.empty()) {
        parts(r0, 0, v, h);
        if (v.have && h.have && caps_.cr.size() + v.len + h.len < m.size) {
            m.way = Move::kReturnFirst;
            m.size = caps_.cr.size() + v.len + h.len;
            m.up = v.way, m.across = h.way;
        }
    }
    if (m.way == Move::kParts || m.way == Move::kHome || m.way == Move::kReturnFirst) {
        const int fr = m.way == Move::kHome ? 0 : r0, fc = m.way == Move::kParts ? c0 : 0;
        m.rows = r > fr ? r - fr : fr - r;
        m.cols = c > fc ? c - fc : fc - c;
    }
    return m;
}

void Encoder::appendMove(std::string& out, const Move& m) const {
    if (m.way == Move::kStay) return;
    if (m.way == Move::kAbsolute) {
        caps_.append(out, TermCaps::kCup, m.r, m.c);
        return;
    }
    if (m.way == Move::kHome) out += caps_.home;
    if (m.way == Move::kReturnFirst) out += caps_.cr;
    auto each = [&](const std::string& s, int n) {
        for (int i = 0; i < n; ++i) out += s;
    };
    switch (m.up) {
        case kDown: caps_.append(out, TermCaps::kCud, m.rows); break;
        case kDownEach: each(caps_.cud1, m.rows); break;
        case kRow: caps_.append(out, TermCaps::kVpa, m.r); break;
        case kUp: caps_.append(out, TermCaps::kCuu, m.rows); break;
        case kUpEach: each(caps_.cuu1, m.rows); break;
        default: break;
    }
    switch (m.across) {
        case kRight: caps_.append(out, TermCaps::kCuf, m.cols); break;
        case kColumn: caps_.append(out, TermCaps::kHpa, m.c); break;
        case kRightEach: each(caps_.cuf1, m.cols); break;
        case kLeft: caps_.append(out, TermCaps::kCub, m.cols); break;
        case kLeftEach: each(caps_.cub1, m.cols); break;
        case kReturn: out += caps_.cr; break;
        case kReturnRight: out += caps_.cr, caps_.append(out, TermCaps::kCuf, m.c); break;
        case kReturnRightEach: out += caps_.cr, each(caps_.cuf1, m.c); break;
        default: break;
    }
}

namespace {

// The terminal's state while a row is being worked out.
struct Cursor {
    Pen pen;
    int row = -1, col = -1;
    std::bitset<kCols> erased;  // columns of the row erased rather than written
};

// The foreground of an erased blank: the terminal's own, none of ours.
constexpr std::uint8_t kErasedFg = 0xFF;

}  // namespace

void Encoder::fullClear(std::string& out, int bg) {
    pen_ = Pen{};
    Cell fill{' ', kErasedFg, 0xFF};  // the terminal's own background: matches no cell
    if (bg >= 0 && caps_.bce && caps_.colors > 0) {
        Look l;
        l.blank = true;
        l.bg = kAnsiColour[bg];
        out += penFor(pen_, l);
        fill.bg = static_cast<std::uint8_t>(bg);
    } else {
        out += caps_.sgr0;
        pen_.known = true;
    }
    if (caps_.colors == 0) fill.bg = 0;  // a plain blank, as most of the screen shows there
    if (!caps_.clear.empty()) {
        out += caps_.clear;
        crow_ = ccol_ = 0;
    } else {
        fill.bg = 0xFF;
        crow_ = ccol_ = -1;
    }
    shown_.fill(fill);
    valid_ = true;
    clearInDefaults_ = false;
}

void Encoder::frame(const Screen& target, std::string& out) { frame(target, out, SIZE_MAX); }

bool Encoder::frame(const Screen& target, std::string& out, size_t budget) {
    // The ways a frame may start: from the picture shown (where it is
    // known), or from a clear, in each background a clear can leave (any,
    // where the terminal erases in the current one). A cleared screen must
    // have every other cell written, a byte at least each: a clear that
    // cannot beat the best so far by that count is not worked out.
    const bool anyBackground = caps_.bce && caps_.colors > 0 && !clearInDefaults_;
    std::array<int, 8> blanks{};
    int cleared = 0;  // cells a clear in the defaults leaves as wanted
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            const Cell& cell = target.at(r, c);
            if (!blankGlyph(cell)) continue;
            ++blanks[cell.bg & 7];
            cleared += caps_.colors == 0 && !reversed(cell.bg & 7);
        }
    struct Way {
        int bg;  // -2: from the picture shown; -1: a clear in the defaults
        size_t least;
    };
    std::vector<Way> ways;
    if (valid_) ways.push_back({-2, 0});
    if (!valid_ && anyBackground) {
        // The first frame clears in the commonest background: weighing every
        // one would cost the start-up more than the few bytes it may save.
        const int bg = static_cast<int>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
        ways.push_back({bg, 0});
    } else if (!caps_.clear.empty() || !valid_) {
        if (anyBackground) {
            for (int bg = 0; bg < 8; ++bg)
                ways.push_back({bg, caps_.clear.size() + static_cast<size_t>(kRows * kCols - blanks[bg])});
            // The commonest first: of two the same the first is kept.
            std::stable_sort(ways.begin() + (valid_ ? 1 : 0), ways.end(),
                             [](const Way& a, const Way& b) { return a.least < b.least; });
        } else {
            ways.push_back({-1, caps_.clear.size() + static_cast<size_t>(kRows * kCols - cleared)});
        }
    }
    struct Saved {
        std::array<Cell, kRows * kCols> shown;
        Pen pen;
        int crow, ccol;
        bool valid, defaults;
    };
    const Saved before{shown_, pen_, crow_, ccol_, valid_, clearInDefaults_};
    auto restore = [&](const Saved& v) {
        shown_ = v.shown, pen_ = v.pen, crow_ = v.crow, ccol_ = v.ccol, valid_ = v.valid, clearInDefaults_ = v.defaults;
    };
    // Whole rows, as far as the budget goes: the picture is right after each.
    auto draw = [&](const Way& w, std::string& into, size_t most) {
        const size_t from = into.size();
        if (w.bg != -2) fullClear(into, w.bg);
        for (int r = 0; r < kRows; ++r) {
            row(target, r, into);
            if (into.size() - from >= most && r + 1 < kRows) return false;
        }
        return true;
    };
    if (ways.size() == 1) return draw(ways.front(), out, budget);
    std::string best;
    const Way* chosen = nullptr;
    std::optional<Saved> after;
    for (const Way& w : ways) {
        if (chosen && w.least >= best.size()) continue;
        restore(before);
        std::string s;
        // A way that has already cost as much as the best is given up.
        if (!draw(w, s, chosen ? best.size() : SIZE_MAX)) continue;
        if (!chosen || s.size() < best.size()) {
            best = std::move(s), chosen = &w;
            after = Saved{shown_, pen_, crow_, ccol_, valid_, clearInDefaults_};
        }
    }
    if (best.size() <= budget) {
        restore(*after);
        out += best;
        return true;
    }
    // The way chosen, but only its first rows.
    restore(before);
    return draw(*chosen, out, budget);
}

namespace {

// Works out one row: which cells to write, how to cross the gaps.
class RowPlan {
public:
    RowPlan(const Encoder& e, const std::array<Cell, kRows * kCols>& picture, const Screen& target, int r,
            int lines, int cols)
        : e_(e), shown_(picture), target_(target), r_(r), lines_(lines), cols_(cols) {
        // What every cell needs, worked out once for the row.
        for (int c = 0; c < kCols; ++c) {
            look_[c] = e_.lookOf(want(c));
            glyph_[c] = e_.glyphOf(want(c));
            differs_[c] = !skipped(c) && !e_.sameOnScreen(shown(c), want(c));
        }
        for (int c = 0; c < kCols; ++c) {
            // An erased blank in front of a text in its colours is written with
            // the text, so the terminal holds the colours of the whole word: a
            // byte at most, and what a reader of the terminal's cells expects.
            dirty_[c] = differs_[c] ||
                        (c + 1 < kCols && shown(c).fg == kErasedFg && look_[c].blank && !look_[c + 1].blank &&
                         want(c + 1).fg == want(c).fg && want(c + 1).bg == want(c).bg && differs_[c + 1]);
        }
        nextDirty_[kCols] = kCols;
        nextGlyph_[kCols - 1] = kCols;
        dirtyTo_[kCols - 1] = kCols - 1;
        for (int c = kCols - 1; c >= 0; --c) {
            nextDirty_[c] = dirty_[c] ? c : nextDirty_[c + 1];
            if (c + 1 < kCols) dirtyTo_[c] = dirty_[c + 1] ? dirtyTo_[c + 1] : c;
            if (c + 1 < kCols) nextGlyph_[c] = look_[c + 1].blank ? nextGlyph_[c + 1] : c + 1;
        }
    }

    // Whether a run of equal cells is written whole, clean cells between its
    // dirty ones included, or only as far as it is dirty without a break.
    // Neither always wins; the row is planned both ways.
    void writeWholeRuns(bool on) {
        wholeRuns_ = on;
        runsMatter_ = false;
    }
    // Whether the last plan met a run where the two ways part; if not, the
    // other way would plan the very same bytes.
    bool runsMattered() const { return runsMatter_; }

    const Cell& want(int c) const { return target_.at(r_ + 1, c + 1); }
    bool skipped(int c) const {
        // Writing the last cell of a terminal that scrolls at once would scroll it.
        return r_ == lines_ - 1 && c == cols_ - 1 && c == kCols - 1 && e_.caps().am && !e_.caps().xenl;
    }
    const Cell& shown(int c) const { return shown_[static_cast<size_t>(r_ * kCols + c)]; }
    bool differs(int c) const { return differs_[c]; }
    bool dirty(int c) const { return dirty_[c]; }
    int nextDirty(int from) const { return from >= kCols ? kCols : nextDirty_[from]; }

    // Where the cursor stands after writing column c.
    void advance(Cursor& cur, int c) const {
        cur.row = r_;
        cur.col = c + 1;
        if (cur.col < cols_) return;
        // At the right edge the next character wraps: at once, or where the
        // terminal waits for it, when that character comes.
        if (e_.caps().am && e_.caps().xenl && cols_ == kCols) {
            cur.col = Encoder::kWrapPending;
        } else {
            cur.row = cur.col = -1;
        }
    }

    // Each of these appends what it sends to *out when it is given, and
    // returns the bytes either way: most ways are only weighed.
    size_t writeCell(std::string* out, Cursor& cur, int c, bool first = false) const {
        size_t n = e_.penInto(out, cur.pen, first ? startLook(cur, c) : lookFor(c));
        n += acsSwitch(out, cur, want(c));
        if (out) out->append(glyph_[c].bytes, glyph_[c].size);
        n += glyph_[c].size;
        advance(cur, c);
        return n;
    }

    size_t acsSwitch(std::string* out, Cursor& cur, const Cell& c) const {
        const int set = e_.setOf(c);
        if (set < 0 || cur.pen.acs == set) return 0;
        cur.pen.acs = set;
        const std::string& s = set ? e_.caps().smacs : e_.caps().rmacs;
        if (out) out->append(s);
        return s.size();
    }

    // A blank shows no foreground. Where the next character needs the
    // blank's colour, setting it at the blank costs nothing when that one is
    // written next, and leaves the terminal holding the grid's very colours.
    // A blank that starts what is written, where the background changes
    // anyway, takes its own foreground too: whoever reads the terminal's
    // cells back finds the colours the program set for the band it starts.
    // Not where bright is bold: there that costs an attribute besides the
    // colour, and turning it off again a reset.
    Look startLook(const Cursor& cur, int c) const {
        Look look = lookFor(c);
        if (look.blank && cur.pen.bg != look.bg && e_.caps().colors >= 16) {
            look = e_.lookOf(Cell{'x', want(c).fg, want(c).bg});  // as if it were a character
        }
        return look;
    }

    Look lookFor(int c) const {
        Look look = look_[c];
        if (!look.blank) return look;
        const int x = nextGlyph_[c];
        if (x < kCols && want(x).fg == want(c).fg) {
            const Look& next = look_[x];
            look.fg = next.fg;
            look.bold = next.bold;
            look.blink = next.blink;
            look.blank = false;
        }
        return look;
    }

    // Gets the cursor to column d: a move, or the cells between written again.
    size_t reach(std::string* out, Cursor& cur, int d) const {
        const Encoder::Move move = e_.planMove(cur.row, cur.col, r_, d);
        if (cur.row == r_ && cur.col >= 0 && cur.col < d) {
            Cursor trial = cur;
            size_t again = 0;
            for (int x = cur.col; x < d && again < move.size; ++x) again += writeCell(nullptr, trial, x);
            if (again < move.size) {
                for (int x = cur.col; out && x < d; ++x) writeCell(out, cur, x);
                cur = trial;
                return again;
            }
        }
        if (out) e_.appendMove(*out, move);
        cur.row = r_;
        cur.col = d;
        return move.size;
    }

    // Dirty cells from `from` to before `to`; then, with el, the rest erased.
    std::string emit(Cursor& cur, int from, int to) const {
        std::string out;
        int c = nextDirty(from);
        while (c < to) {
            // An erased blank in front of a word is worth a byte, not a move back.
            if (!differs(c) && cur.row == r_ && cur.col == c + 1) {
                c = nextDirty(c + 1);
                continue;
            }
            reach(&out, cur, c);
            // The first blank of a band in a new background is written in
            // its own colours, whatever may follow it (see startLook).
            if (e_.caps().colors >= 16 && look_[c].blank && cur.pen.bg != look_[c].bg && lookFor(c).blank) {
                writeCell(&out, cur, c, true);
                c = nextDirty(c + 1);
                continue;
            }
            // A run of equal cells from c, up to its last dirty one.
            int end = c + 1, lastDirty = c;
            while (end < to && !skipped(end) && e_.sameOnScreen(want(end), want(c))) {
                if (dirty(end)) lastDirty = end;
                ++end;
            }
            const int n = lastDirty - c + 1;
            // What an option leaves to pay: the way to the next dirty cell
            // and the colours it needs.
            auto after = [&](const Cursor& k, int next) -> size_t {
                if (next >= to) return 0;
                Cursor t = k;
                const size_t cost = reach(nullptr, t, next);
                return cost + e_.penInto(nullptr, t.pen, lookFor(next));
            };
            // Written one by one, as far as the cells are dirty without a
            // break; the gaps are for `reach` to cross.
            int stretch = std::min(dirtyTo_[c], to - 1);
            if (stretch != lastDirty) runsMatter_ = true;
            if (wholeRuns_) stretch = lastDirty;
            Cursor w = cur;
            std::string write;
            for (int x = c; x <= stretch; ++x) writeCell(&write, w, x, x == c);
            int next = nextDirty(stretch + 1);
            std::string best = write;
            Cursor bestCur = w;
            size_t bestCost = write.size() + after(w, next);
            if (n >= 3) {
                const int past = nextDirty(lastDirty + 1);
                // Repeated.
                Cursor rc = cur;
                std::string s = e_.penFor(rc.pen, startLook(rc, c));
                acsSwitch(&s, rc, want(c));
                const std::string rep = e_.caps().repeat(glyph_[c].view(), n);
                if (!rep.empty()) {
                    s += rep;
                    advance(rc, lastDirty);
                    const size_t cost = s.size() + after(rc, past);
                    if (cost < bestCost) best = s, bestCur = rc, bestCost = cost, next = past;
                }
                // Erased, where the terminal erases in the current background.
                const Look look = look_[c];
                if (e_.erases(look) && !e_.caps().ech.empty()) {
                    Cursor ec = cur;
                    std::string s2 = (e_.caps().colors > 0 ? e_.penFor(ec.pen, look) : std::string()) + e_.caps().eraseChars(n);
                    ec.row = r_;
                    ec.col = c;
                    for (int x = c; x <= lastDirty; ++x) ec.erased.set(static_cast<size_t>(x));
                    const size_t cost = s2.size() + after(ec, past);
                    if (cost < bestCost) best = s2, bestCur = ec, bestCost = cost, next = past;
                }
            }
            out += best;
            cur = bestCur;
            c = next;
        }
        return out;
    }

    // The whole row; `elFrom`: columns from there on are erased to the end.
    std::string plan(Cursor& cur, int elFrom) const {
        std::string out = emit(cur, 0, elFrom < 0 ? kCols : elFrom);
        if (elFrom >= 0) {
            reach(&out, cur, elFrom);
            if (e_.caps().colors > 0) e_.penInto(&out, cur.pen, look_[elFrom]);
            out += e_.caps().el;
            for (int x = elFrom; x < kCols; ++x) cur.erased.set(static_cast<size_t>(x));
        }
        return out;
    }

private:
    const Encoder& e_;
    const std::array<Cell, kRows * kCols>& shown_;
    const Screen& target_;
    int r_, lines_, cols_;
    bool wholeRuns_ = false;
    mutable bool runsMatter_ = false;
    // Filled for every column by the constructor.
    std::array<bool, kCols> differs_, dirty_;
    std::array<Look, kCols> look_;
    std::array<Encoder::Glyph, kCols> glyph_;
    std::array<int, kCols + 1> nextDirty_;
    std::array<int, kCols> nextGlyph_;
    std::array<int, kCols> dirtyTo_;  // from c on, the last of the dirty cells that follow without a break
};

}  // namespace

void Encoder::row(const Screen& target, int r, std::string& out) {
    bool any = false;
    for (int c = 0; c < kCols && !any; ++c) any = !sameOnScreen(shown_[static_cast<size_t>(r * kCols + c)], target.at(r + 1, c + 1));
    if (!any) return;
    RowPlan plan(*this, shown_, target, r, lines_, cols_);
    if (plan.nextDirty(0) == kCols) return;
    const Cursor cur{pen_, crow_, ccol_, {}};
    // After the last column of the row above, with the wrap pending, a
    // character written first lands at the start of this row without a move.
    // Only a character: a move, an erase or a rendition would act on the row
    // above, or clear the pending wrap.
    const bool wraps = crow_ == r - 1 && ccol_ == kWrapPending && r < lines_;
    std::string best;
    Cursor bestCur;
    bool have = false;
    auto consider = [&](int elFrom) {
        for (bool wrapped : {false, true}) {
            if (wrapped && !wraps) break;
            for (bool whole : {true, false}) {
                plan.writeWholeRuns(whole);
                Cursor k = cur;
                if (wrapped) k.row = r, k.col = 0;
                std::string s = plan.plan(k, elFrom);
                const auto first = s.empty() ? 0 : static_cast<unsigned char>(s[0]);
                const bool ok = !wrapped || (first >= 0x20 && first != 0x7f);
                if (ok && (!have || s.size() < best.size())) best = std::move(s), bestCur = k, have = true;
                if (!plan.runsMattered()) break;
            }
        }
    };
    consider(-1);
    // A blank tail in one background can be erased to the end of the line,
    // unless that would erase the margin of a larger terminal.
    const Cell& last = target.at(r + 1, kCols);
    if (!caps_.el.empty() && erases(lookOf(last)) && cols_ == kCols) {
        int t = kCols - 1;
        while (t > 0 && sameOnScreen(target.at(r + 1, t), last)) --t;
        const int from = plan.nextDirty(t);
        if (from < kCols) consider(from);
    }
    out += best;
    pen_ = bestCur.pen;
    crow_ = bestCur.row;
    ccol_ = bestCur.col;
    for (int c = 0; c < kCols; ++c) {
        if (plan.skipped(c)) continue;
        Cell& cell = shown_[static_cast<size_t>(r * kCols + c)];
        const bool keepErased = cell.fg == kErasedFg && !plan.dirty(c);
        cell = target.at(r + 1, c + 1);
        if (keepErased || bestCur.erased.test(static_cast<size_t>(c))) cell.fg = kErasedFg;
    }
}

void Encoder::margin(int border, std::string& out) {
    if (lines_ <= kRows && cols_ <= kCols) return;
    // Blanks in black on the border colour, as a cleared screen of old.
    Look l;
    l.fg = caps_.colors > 0 ? 0 : -1;
    l.bg = caps_.colors > 0 ? kAnsiColour[border & 7] : 0;
    l.rev = caps_.colors == 0 && reversed(border & 7);
    const bool erase = caps_.bce && caps_.colors > 0 && !caps_.el.empty();
    for (int r = 0; r < lines_; ++r) {
        const int from = r < kRows ? kCols : 0;
        if (from >= cols_) continue;
        out += cheapest(crow_, ccol_, r, from);
        out += penFor(pen_, l);
        if (pen_.acs == 1) out += caps_.rmacs, pen_.acs = 0;
        crow_ = r;
        if (erase) {
            out += caps_.el;
            ccol_ = from;
        } else {
            // The last cell of the last row would scroll a terminal without xenl.
            const int n = cols_ - from - (r == lines_ - 1 && caps_.am && !caps_.xenl ? 1 : 0);
            out.append(static_cast<size_t>(n), ' ');
            crow_ = ccol_ = -1;
        }
    }
}

void Encoder::placeCursor(int r, int c, std::string& out) {
    out += cheapest(crow_, ccol_, r, c);
    crow_ = r;
    ccol_ = c;
}

void Encoder::reset(std::string& out) {
    if (pen_.acs == 1 && !caps_.rmacs.empty()) out += caps_.rmacs;
    out += caps_.sgr0;
    pen_ = Pen{};
}

void Encoder::announce(const Cell* colours, int row, int col, std::string_view text, std::string& out) {
    if (colours) {
        Pen pen;  // unknown: the pen starts from a reset
        if (!caps_.rmacs.empty()) out += caps_.rmacs;
        Cell lit = *colours;
        lit.ch = 'X';  // not a blank: its foreground counts too
        penInto(&out, pen, computeLook(lit));
    } else {
        out += caps_.sgr0;
        if (!caps_.rmacs.empty()) out += caps_.rmacs;
    }
    out += caps_.clear;
    out += caps_.moveTo(row, col);
    out += text;
    pen_ = Pen{};
    valid_ = false;
    crow_ = ccol_ = -1;
}

void Encoder::message(std::string_view text, std::string& out) { announce(nullptr, 0, 0, text, out); }

void Encoder::banner(const Cell& colours, int row, int col, std::string_view text, std::string& out) {
    announce(&colours, row, col, text, out);
    out += "\r\n";
}

}  // namespace pw
