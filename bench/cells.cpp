// The least output of every kind of screen change, priced apart from the
// encoder: runs the real shell on the headless back end along a fixed
// journey, takes the grid at every key wait, and for each terminal type
//   - replays what our encoder sends for each change into a model terminal
//     (in order, so every change starts where the one before left), and
//   - works out, from that same terminal state, the least bytes the entry's
//     own capabilities allow, with moves, renditions and cell equality of
//     its own (nothing of the encoder's): every move the entry has (cup,
//     home, cr, cud1, cuu1, cuf1, cub1, hpa, vpa, cud, cuu, cuf, cub),
//     rewriting cells to cross a gap, attribute and colour changes (only
//     what changed; a blank's foreground is free), erasing characters and to
//     the end of the line where that leaves the wanted cells, and repeat.
//     Cells are equal where the terminal shows them the same: without
//     colours the palette is reverse video and bold. It is a search over
//     the ways to write each row from every terminal state the row before
//     left (the cheapest few hundred kept), the wrap that waits at the last
//     column (am with xenl) for a character to start the next row with; any
//     frame may start by clearing the whole screen, in any background where
//     the terminal erases in the current one (the first frame must). Those
//     bytes are replayed too, into a copy of the terminal, and both
//     pictures must be the grid.
//
// Output, one line per terminal and step, tab-separated:
//   term, step, key, name, changed cells, encoder bytes, least bytes
// and at the end "search <ms>": the accelerated-payment search that gives up,
// on the headless back end (the arithmetic and the console, no terminal).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <cstring>
#include <unistd.h>

#include "../tests/screen/term_model.h"
#include "app/modules.h"
#include "common/context.h"
#include "platform/terminal/palette.h"
#include "platform/terminal/utf8.h"
#include "console/console.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/terminal/encoder.h"
#include "platform/files/files.h"
#include "support/headless.h"
#include "platform/printing/printer.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/screen.h"
#include "shell/shell.h"

// Last: its macros would rename what the headers above declare.
#include <curses.h>
#include <term.h>

namespace {

using pw::Cell;
using pw::kCols;
using pw::kRows;
using pw::Screen;
using pw::test::ModelCell;
using pw::test::TermModel;

using pw::kCp437;

struct Step {
    std::string key;   // Down, Up, Enter, Esc, Space, F2, F3, c:X, or KEY*N: N at once
    std::string name;  // what the change is
};

// Every kind of screen a user waits for: the menus and their moves, each
// category in and out, an answer, report pages and their pauses, the
// services, the error screens and the way back.
std::vector<Step> journey() {
    std::vector<Step> s;
    auto add = [&](const std::string& key, const std::string& name, int times = 1) {
        for (int k = 0; k < times; ++k) s.push_back({key, name});
    };
    auto type = [&](const std::string& text, const std::string& last) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            add(c == '\r' ? "Enter" : std::string("c:") + c, i + 1 == text.size() ? last : "typing");
        }
    };
    add("-", "first frame");
    add("Down", "main menu Down", 7);
    add("Up", "main menu Up", 7);
    const char* const names[] = {"loans", "annuities", "fixed", "periodic", "bonds", "funds", "retirement"};
    for (int k = 0; k < 7; ++k) {
        add("Down", "main menu Down", k);
        add("Enter", std::string("Enter into ") + names[k]);
        add("Down", std::string(names[k]) + " menu Down", 3);
        add("Up", std::string(names[k]) + " menu Up", 2);
        add("Esc", "Esc to the main menu");
    }
    add("Down*6", "six queued Downs");
    add("Up*6", "six queued Ups");
    // Loans: an answer, the schedule's dialog and pages, the error screen
    // of a division by zero, the printer-error screen.
    add("Enter", "Enter into loans");
    add("Enter", "calculation screen");
    type("10.5\r50000\r30\r", "answer line");
    add("Space", "continue to the menu");
    add("Up", "loans menu Up");
    add("Enter", "schedule dialog");
    add("c:s", "schedule dialog");
    add("c:1", "schedule dialog");
    type("10.5\r50000\r30\r1\r1992\r", "schedule dialog");
    add("Enter", "schedule dialog");
    add("Enter", "report page");
    add("Space", "report page");
    add("Space", "continue to the menu");
    add("Up", "loans menu Up", 3);
    add("Enter", "calculation screen");
    type("\r\r\r", "answer line");  // this loan is never paid off
    add("Space", "continue to the menu");
    add("Up", "loans menu Up", 4);
    add("Enter", "calculation screen");
    type("0\r0\r0\r", "division-by-zero screen");
    add("Space", "back from an error screen");
    add("Up", "loans menu Up");
    add("Enter", "schedule dialog");
    add("c:p", "schedule dialog");
    add("c:1", "schedule dialog");
    type("10.5\r50000\r30\r1\r1992\r", "schedule dialog");
    add("Enter", "schedule dialog");
    add("Enter", "printer-error screen");
    add("Esc", "back from an error screen");
    add("Enter", "back from an error screen");
    // Annuities: the schedule, a report of another form.
    add("Down", "main menu Down");
    add("Enter", "Enter into annuities");
    add("Down", "annuities menu Down", 4);
    add("Enter", "schedule dialog");
    add("c:s", "schedule dialog");
    type("30000\r10\r8.25\r", "schedule dialog");
    add("Enter", "schedule dialog");
    add("Enter", "report page");
    add("Space", "continue to the menu");
    add("Esc", "Esc to the main menu");
    // The services: the interval calculator and the listing of files.
    add("F2", "F2 screen");
    type("10-15-1975\r12-25-1990\r", "F2 result");
    add("Space", "back from a service");
    add("Down", "main menu Down", 4);
    add("Enter", "Enter into bonds");
    add("F3", "F3 listing");
    add("Space", "back from a service");
    add("Esc", "Esc to the main menu");
    return s;
}

// A key of the journey, as many times as it says.
void push(pw::HeadlessBackend& keys, const std::string& k) {
    const auto star = k.find('*');
    const int times = star == std::string::npos ? 1 : std::stoi(k.substr(star + 1));
    const std::string key = k.substr(0, star);
    pw::KeyEvent e;
    if (key == "Down") e = pw::keys::Down;
    else if (key == "Up") e = pw::keys::Up;
    else if (key == "Enter") e = pw::keys::Enter;
    else if (key == "Esc") e = pw::keys::Esc;
    else if (key == "Space") e = pw::keys::chr(' ');
    else if (key == "F2") e = pw::keys::F2;
    else if (key == "F3") e = pw::keys::F3;
    else e = pw::keys::chr(key[2]);
    for (int i = 0; i < times; ++i) keys.push(e);
}

// ------------------------------------------------------- what should show

// What a cell of the grid must look like on the terminal, in the terms of
// the model: ANSI colours (-1 the terminal's own), attributes. A blank shows
// no foreground.
struct Want {
    char32_t ch = ' ';
    int fg = -1, bg = -1;
    bool bold = false, blink = false, rev = false;
    bool blank = true;
};

// The palette's colour order is a fact of the palette, not of encoding.
constexpr const auto& kAnsi = pw::kAnsiColour;

Want wantOf(const Cell& c, int colors) {
    Want w;
    w.ch = kCp437[c.ch];
    w.blank = w.ch == U' ';
    const int fg = c.fg & 15, bg = c.bg & 7;
    if (colors > 0) {
        w.bg = kAnsi[bg];
        w.fg = kAnsi[fg & 7] + (fg >= 8 && colors >= 16 ? 8 : 0);
    } else {
        // The highlight bar, the box headings and the error screens stand out.
        w.rev = bg == 7 || bg == 5 || bg == 4;
    }
    w.bold = fg >= 8 && colors < 16;
    w.blink = (c.fg & 16) != 0;
    if (w.blank) w.fg = -1, w.bold = w.blink = false;
    return w;
}

bool shows(const ModelCell& m, const Want& w) {
    if (m.ch != w.ch || m.bg != w.bg || m.rev != w.rev) return false;
    return w.blank || (m.fg == w.fg && m.bold == w.bold && m.blink == w.blink);
}

// The first cell of the model that is not the grid, or "".
std::string differs(const TermModel& m, const Screen& s, int colors) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (!shows(m.at(r, c), wantOf(s.at(r + 1, c + 1), colors)))
                return "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1);
    if (!m.unknown().empty()) return "unknown sequence " + m.unknown().front();
    if (m.scrolled()) return "scrolled";
    return {};
}

// ------------------------------------------------- the entry, read apart

std::string unpadded(const char* s) {
    std::string out;
    if (!s || s == reinterpret_cast<char*>(-1)) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* q = std::strchr(p, '>');
            if (q) {
                p = q;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// A terminal's capabilities, every parameterised one instantiated through
// the terminfo interpreter for the values a frame of 80x25 can ask.
struct Entry {
    bool bce = false;
    bool pendingWrap = false;  // am with xenl: the wrap at the last column waits for the next character
    int colors = 0;
    std::string cr, home, cud1, cuu1, cuf1, cub1, el, clear, sgr0, bold, blink, rev, civis, cnorm;
    std::array<std::array<std::string, kCols>, kRows> cup;
    std::array<std::string, kCols + 1> cud, cuu, cuf, cub, hpa, vpa, ech;
    std::array<std::string, 16> setaf, setab;
    std::array<std::array<std::string, kCols + 1>, 128> rep;  // by character and count

    static Entry of(const char* term) {
        int err = 0;
        if (setupterm(term, -1, &err) != OK) throw std::runtime_error(std::string("no terminfo entry for ") + term);
        Entry e;
        auto str = [](const char* name) { return unpadded(tigetstr(const_cast<char*>(name))); };
        auto raw = [](const char* name) {
            char* s = tigetstr(const_cast<char*>(name));
            return s && s != reinterpret_cast<char*>(-1) ? std::string(s) : std::string();
        };
        auto with = [](const std::string& cap, int a, int b = 0) {
            return cap.empty() ? std::string() : unpadded(tiparm(cap.c_str(), a, b));
        };
        e.bce = tigetflag(const_cast<char*>("bce")) > 0;
        e.pendingWrap = tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) > 0;
        e.colors = std::max(tigetnum(const_cast<char*>("colors")), 0);
        e.cr = str("cr"), e.home = str("home"), e.cud1 = str("cud1"), e.cuu1 = str("cuu1");
        e.cuf1 = str("cuf1"), e.cub1 = str("cub1"), e.el = str("el"), e.clear = str("clear");
        e.sgr0 = str("sgr0"), e.bold = str("bold"), e.blink = str("blink"), e.rev = str("rev");
        e.civis = str("civis"), e.cnorm = str("cnorm");
        const std::string cup = raw("cup"), setaf = raw("setaf"), setab = raw("setab"), rep = raw("rep");
        if (setaf.empty() || setab.empty()) e.colors = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) e.cup[r][c] = with(cup, r, c);
        const std::pair<const char*, std::array<std::string, kCols + 1>*> counted[] = {
            {"cud", &e.cud}, {"cuu", &e.cuu}, {"cuf", &e.cuf}, {"cub", &e.cub},
            {"hpa", &e.hpa}, {"vpa", &e.vpa}, {"ech", &e.ech}};
        for (auto [name, into] : counted) {
            const std::string cap = raw(name);
            for (int n = 0; n <= kCols; ++n) (*into)[n] = with(cap, n);
        }
        for (int i = 0; i < 16 && e.colors > 0; ++i) e.setaf[i] = with(setaf, i), e.setab[i] = with(setab, i);
        for (int ch = 32; ch < 127 && !rep.empty(); ++ch)
            for (int n = 2; n <= kCols; ++n) e.rep[ch][n] = with(rep, ch, n);
        return e;
    }

    // Reaching (r, c) from (r0, c0), -1 where unknown (kPending: the wrap
    // pending at the end of row r0): the shortest of the absolute move,
    // home, a return, and a vertical and a horizontal part.
    static constexpr int kPending = -2;
    std::string move(int r0, int c0, int r, int c) const {
        if (r0 == r && c0 == c) return {};
        std::string best = cup[r][c];
        auto consider = [&](std::string s) {
            if (!s.empty() && (best.empty() || s.size() < best.size())) best = std::move(s);
        };
        auto times = [](const std::string& s, int n) {
            std::string out;
            for (int i = 0; i < n && !s.empty(); ++i) out += s;
            return out;
        };
        // The ways from row fr to r and from column fc to c; "" none, and
        // "=" standing where it is.
        auto vertical = [&](int fr) -> std::vector<std::string> {
            if (fr == r) return {"="};
            const int n = std::abs(r - fr);
            if (r > fr) return {times(cud1, n), cud[n], vpa[r]};
            return {times(cuu1, n), cuu[n], vpa[r]};
        };
        auto horizontal = [&](int fc) -> std::vector<std::string> {
            if (fc == c) return {"="};
            const int n = std::abs(c - fc);
            std::vector<std::string> w = {hpa[c]};
            if (c > fc) w.push_back(times(cuf1, n)), w.push_back(cuf[n]);
            else {
                w.push_back(times(cub1, n));
                w.push_back(cub[n]);
                if (!cr.empty()) {
                    if (c == 0) w.push_back(cr);
                    else {
                        if (!cuf1.empty()) w.push_back(cr + times(cuf1, c));
                        if (!cuf[c].empty()) w.push_back(cr + cuf[c]);
                    }
                }
            }
            return w;
        };
        auto from = [&](const std::string& start, int fr, int fc) {
            for (const std::string& v : vertical(fr)) {
                if (v.empty()) continue;
                for (const std::string& h : horizontal(fc)) {
                    if (h.empty()) continue;
                    consider(start + (v == "=" ? "" : v) + (h == "=" ? "" : h));
                }
            }
        };
        if (r0 >= 0 && c0 >= 0) from("", r0, c0);
        // Where the wrap is pending, a return is sure of its column.
        if (r0 >= 0 && c0 == kPending && !cr.empty()) {
            if (r == r0 && c == 0) consider(cr);
            else from(cr, r0, 0);
        }
        if (!home.empty()) {
            if (r == 0 && c == 0) consider(home);
            else from(home, 0, 0);
        }
        return best;
    }
};

// ---------------------------------------------------------------- least bytes

// The rendition in force.
struct Rendition {
    int fg = -1, bg = -1;
    bool bold = false, blink = false, rev = false;
    bool operator==(const Rendition&) const = default;
};

class Least {
public:
    explicit Least(const Entry& e) : e_(e) {}

    // The least bytes that bring `from` to `target`, the text cursor at
    // `cursor` (row * 256 + column) at the end unless it is -1.
    std::string frame(const TermModel& from, const Screen& target, int cursor) {
        want_.resize(kRows * kCols);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) want_[r * kCols + c] = wantOf(target.at(r + 1, c + 1), e_.colors);
        nodes_.clear();
        nodes_.push_back({-1, {}});
        const ModelCell& p = from.pen();
        State start;
        start.pen = {p.fg, p.bg, p.bold, p.blink, p.rev};
        start.row = from.row();
        start.col = from.wrapPending() ? Entry::kPending : from.col();
        start.node = 0;
        std::vector<State> states{start};
        for (int r = 0; r < kRows; ++r) states = row(from, r, states);
        const State* best = nullptr;
        std::string bestTail;
        for (const State& s : states) {
            const std::string tail =
                cursor >= 0 ? e_.move(s.row, s.col, cursor / 256, cursor % 256) : std::string();
            if (!best || s.cost + tail.size() < best->cost + bestTail.size()) best = &s, bestTail = tail;
        }
        std::vector<const std::string*> parts;
        for (int n = best->node; n > 0; n = nodes_[static_cast<size_t>(n)].parent)
            parts.push_back(&nodes_[static_cast<size_t>(n)].bytes);
        std::string out;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += **it;
        return out + best->bytes + bestTail;
    }

private:
    struct State {
        size_t cost = 0;
        Rendition pen;
        int row = -1, col = -1;  // the cursor; -1 unknown, Entry::kPending
        bool wrapped = false;    // at the start of the row by the pending wrap: a character must come first
        int node = 0;            // the rows before
        std::string bytes;       // this row so far
    };
    struct Node {
        int parent;
        std::string bytes;
    };

    const Want& want(int r, int c) const { return want_[static_cast<size_t>(r * kCols + c)]; }
    static bool same(const Want& a, const Want& b) {
        return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.blink == b.blink &&
               a.rev == b.rev && a.blank == b.blank;
    }

    // What brings the rendition to what `need` asks, appended to `out`.
    Rendition penFor(Rendition pen, const Want& w, bool blank, std::string& out) const {
        const bool off = (pen.rev && !w.rev) || (!blank && ((pen.bold && !w.bold) || (pen.blink && !w.blink)));
        if (off) out += e_.sgr0, pen = Rendition{};
        if (w.rev && !pen.rev) out += e_.rev, pen.rev = true;
        if (!blank) {
            if (w.bold && !pen.bold) out += e_.bold, pen.bold = true;
            if (w.blink && !pen.blink) out += e_.blink, pen.blink = true;
            if (e_.colors > 0 && pen.fg != w.fg) out += e_.setaf[static_cast<size_t>(w.fg)], pen.fg = w.fg;
        }
        if (e_.colors > 0 && pen.bg != w.bg) out += e_.setab[static_cast<size_t>(w.bg)], pen.bg = w.bg;
        return pen;
    }

    // The renditions a cell may be written in: its own, and for a blank also
    // that of the next character of the row (on the blank's background).
    std::vector<std::pair<Want, bool>> ways(int r, int c) const {
        const Want& w = want(r, c);
        std::vector<std::pair<Want, bool>> out{{w, w.blank}};
        if (!w.blank) return out;
        for (int x = c + 1; x < kCols; ++x)
            if (!want(r, x).blank) {
                Want next = want(r, x);
                next.bg = w.bg;
                next.rev = w.rev;
                next.ch = w.ch;
                out.push_back({next, false});
                break;
            }
        return out;
    }

    // Whether an erase leaves this cell as wanted, with the rendition `pen`.
    bool erasesTo(const Want& w) const {
        if (!w.blank) return false;
        if (e_.colors == 0) return !w.rev;  // erased cells are plain
        return e_.bce;                      // erased in the current background
    }

    static std::uint64_t key(const State& s) {
        const Rendition& p = s.pen;
        return static_cast<std::uint64_t>(s.col + 2) | static_cast<std::uint64_t>(s.row + 1) << 8 |
               static_cast<std::uint64_t>(s.wrapped) << 35 |
               static_cast<std::uint64_t>(p.fg + 1) << 16 | static_cast<std::uint64_t>(p.bg + 1) << 24 |
               static_cast<std::uint64_t>(p.bold) << 32 | static_cast<std::uint64_t>(p.blink) << 33 |
               static_cast<std::uint64_t>(p.rev) << 34;
    }

    static void keep(std::unordered_map<std::uint64_t, State>& m, State s) {
        auto [it, fresh] = m.try_emplace(key(s), s);
        if (!fresh && s.cost < it->second.cost) it->second = std::move(s);
    }

    static std::vector<State> cheapest(std::unordered_map<std::uint64_t, State>& m, size_t most) {
        std::vector<State> v;
        v.reserve(m.size());
        for (auto& [k, s] : m) v.push_back(std::move(s));
        if (v.size() > most) {
            std::nth_element(v.begin(), v.begin() + static_cast<long>(most), v.end(),
                             [](const State& a, const State& b) { return a.cost < b.cost; });
            v.resize(most);
        }
        return v;
    }

    std::vector<State> row(const TermModel& from, int r, const std::vector<State>& in) {
        std::array<bool, kCols + 1> dirty{};
        for (int c = 0; c < kCols; ++c) dirty[c] = !shows(from.at(r, c), want(r, c));
        std::array<int, kCols + 1> next{};
        next[kCols] = kCols;
        for (int c = kCols - 1; c >= 0; --c) next[c] = dirty[c] ? c : next[c + 1];
        const int d0 = next[0];
        if (d0 == kCols) return in;
        // at[done]: the cells before `done` are right.
        std::vector<std::unordered_map<std::uint64_t, State>> at(kCols + 1);
        std::unordered_map<std::uint64_t, State> out;
        for (const State& s : in) {
            // Into the row at its first dirty cell, or a few cells before it
            // to write the clean ones again.
            for (int e = std::max(0, d0 - 6); e <= d0; ++e) {
                State t = s;
                t.bytes = e_.move(s.row, s.col, r, e);
                if (t.bytes.empty() && !(s.row == r && s.col == e)) continue;
                t.cost += t.bytes.size();
                t.row = r, t.col = e;
                keep(at[static_cast<size_t>(e)], std::move(t));
            }
            // The character that completes the pending wrap of the row above.
            if (s.row == r - 1 && s.col == Entry::kPending && d0 == 0) {
                State t = s;
                t.bytes.clear();
                t.row = r, t.col = 0, t.wrapped = true;
                keep(at[0], std::move(t));
            }
        }
        // The blank tail of one look, which an erase to the end of the line makes.
        int tail = kCols;
        while (tail > 0 && erasesTo(want(r, tail - 1)) && want(r, tail - 1).bg == want(r, kCols - 1).bg) --tail;
        for (int done = d0; done <= kCols; ++done) {
            for (State& s : cheapest(at[static_cast<size_t>(done)], 300)) {
                const int d = next[done];
                // Printable bytes only, until the wrap is done.
                auto printable = [&](const std::string& b) {
                    return !s.wrapped || (!b.empty() && static_cast<unsigned char>(b[0]) >= 0x20 &&
                                          static_cast<unsigned char>(b[0]) != 0x7f);
                };
                if (d == kCols) {
                    if (s.wrapped) continue;
                    keep(out, s);
                    continue;
                }
                if (s.col != done && !s.wrapped) {  // an erase left the cursor behind
                    const std::string m = e_.move(s.row, s.col, r, d);
                    s.bytes += m, s.cost += m.size(), s.row = r, s.col = d;
                    if (d > done) {
                        keep(at[static_cast<size_t>(d)], std::move(s));
                        continue;
                    }
                }
                if (d > done && !s.wrapped) {
                    State t = s;
                    const std::string m = e_.move(r, done, r, d);
                    t.bytes += m, t.cost += m.size(), t.col = d;
                    keep(at[static_cast<size_t>(d)], std::move(t));
                }
                const Want& w = want(r, done);
                auto wrote = [&](State& t, int to) {
                    // After the last column the wrap is pending, or made at once.
                    t.row = to < kCols || e_.pendingWrap ? r : -1;
                    t.col = to < kCols ? to : e_.pendingWrap ? Entry::kPending : -1;
                    t.wrapped = false;
                };
                for (const auto& [look, blank] : ways(r, done)) {
                    State t = s;
                    std::string b;
                    t.pen = penFor(s.pen, look, blank, b);
                    pw::appendUtf8(b, w.ch);
                    if (!printable(b)) continue;
                    t.bytes += b, t.cost += b.size();
                    wrote(t, done + 1);
                    keep(at[static_cast<size_t>(done + 1)], std::move(t));
                }
                // A run of equal cells from here: repeated, or erased.
                int end = done + 1, lastDirty = done;
                while (end < kCols && same(want(r, end), w)) {
                    if (dirty[end]) lastDirty = end;
                    ++end;
                }
                for (int k : {lastDirty - done + 1, end - done}) {
                    if (k < 2) continue;
                    if (w.ch < 127 && !e_.rep[w.ch][k].empty())
                        for (const auto& [look, blank] : ways(r, done)) {
                            State t = s;
                            std::string b;
                            t.pen = penFor(s.pen, look, blank, b);
                            b += e_.rep[w.ch][k];
                            if (!printable(b)) continue;
                            t.bytes += b, t.cost += b.size();
                            wrote(t, done + k);
                            keep(at[static_cast<size_t>(done + k)], std::move(t));
                        }
                    if (erasesTo(w) && !e_.ech[k].empty() && !s.wrapped) {
                        State t = s;
                        std::string b;
                        if (e_.colors > 0) t.pen = penFor(s.pen, w, true, b);
                        b += e_.ech[k];
                        t.bytes += b, t.cost += b.size();
                        keep(at[static_cast<size_t>(done + k)], std::move(t));
                    }
                }
                if (done >= tail && !e_.el.empty() && !s.wrapped) {
                    State t = s;
                    std::string b;
                    if (e_.colors > 0) t.pen = penFor(s.pen, w, true, b);
                    b += e_.el;
                    t.bytes += b, t.cost += b.size();
                    keep(out, std::move(t));
                }
            }
        }
        std::vector<State> v = cheapest(out, 400);
        for (State& s : v) {
            nodes_.push_back({s.node, std::move(s.bytes)});
            s.node = static_cast<int>(nodes_.size()) - 1;
            s.bytes.clear();
        }
        return v;
    }

    const Entry& e_;
    std::vector<Want> want_;
    std::vector<Node> nodes_;
};

// The real shell on the headless back end, its files in `dir`; the printer
// is a file in a folder that does not exist, so printing fails.
struct HeadlessShell {
    explicit HeadlessShell(const std::filesystem::path& dir)
        : files(dir), printer((dir / "nodir" / "PRINTER.TXT").string()) {}
    pw::HeadlessBackend keys;
    pw::Console con{keys};
    pw::FileSystem files;
    pw::Printer printer;
    pw::Clock clock;
    pw::Launcher launcher;
    pw::Context ctx{con, files, printer, clock, launcher};
    pw::Shell shell{ctx, pw::standardModules()};
};

// Where the terminal's cursor is meant to stand, shown, or hidden where a
// prompt or a highlight waits on it: screen readers and magnifiers follow
// it, so it is part of the screen. -1: anywhere.
int cursorOf(const Screen& t) {
    if (!t.cursorWanted()) return -1;
    const auto [row, col] = t.cursorTarget();
    return (row - 1) * 256 + std::min(col, kCols) - 1;
}

// Where a replay went wrong, or "".
std::string check(const TermModel& m, const Screen& t, int colors, int cursor) {
    std::string d = differs(m, t, colors);
    if (d.empty() && cursor >= 0 && (m.row() != cursor / 256 || m.col() != cursor % 256)) d = "cursor";
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::vector<std::string> terms =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                 : std::vector<std::string>{"xterm-256color", "screen-256color", "linux", "vt220"};
    const fs::path dir = fs::temp_directory_path() / ("pennywit-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const auto steps = journey();
    std::vector<Screen> shots;
    {
        HeadlessShell app(dir);
        auto& keys = app.keys;
        for (const Step& s : steps) {
            if (s.key != "-") push(keys, s.key);
            keys.push([&shots](const Screen& scr) { shots.push_back(scr); });
        }
        try {
            app.shell.run();
        } catch (const pw::ScriptEnded&) {
        }
    }
    if (shots.size() != steps.size()) {
        std::fprintf(stderr, "journey took %zu screens for %zu steps\n", shots.size(), steps.size());
        return 1;
    }
    if (std::getenv("BENCH_SHOW"))
        for (size_t i = 0; i < shots.size(); ++i)
            std::fprintf(stderr, "%zu %s %s\n  %s\n  %s\n", i, steps[i].key.c_str(), steps[i].name.c_str(),
                         shots[i].row(12).c_str(), shots[i].row(25).c_str());
    int failed = 0;
    for (const std::string& term : terms) {
        auto caps = pw::TermCaps::named(term.c_str());
        if (!caps) {
            std::fprintf(stderr, "no terminfo entry for %s\n", term.c_str());
            return 1;
        }
        const Entry entry = Entry::of(term.c_str());
        pw::Encoder enc(*caps, true);
        TermModel model(kRows, kCols, entry.bce);
        Least least(entry);
        bool cursorOn = false;
        for (size_t i = 0; i < shots.size(); ++i) {
            const Screen& t = shots[i];
            const int cursor = cursorOf(t);
            // Showing or hiding the cursor costs the same either way.
            const bool shown = t.cursorShown();
            const size_t visibility = shown != cursorOn ? (shown ? entry.cnorm : entry.civis).size() : 0;
            cursorOn = shown;
            const TermModel before = model;
            // From the picture shown (but for the first frame), or from a
            // clear in any background where it erases in the current one. A
            // clear leaves every cell not blank in its background to be
            // written, a byte at least: one that cannot win is not worked out.
            std::string low = i == 0 ? std::string() : least.frame(before, t, cursor);
            bool have = i != 0;
            for (int bg = -1; bg < 8 && !entry.clear.empty(); ++bg) {
                if (bg >= 0 && !(entry.bce && entry.colors > 0)) break;
                std::string s = entry.sgr0 + (bg >= 0 ? entry.setab[static_cast<size_t>(kAnsi[bg])] : "") + entry.clear;
                TermModel cleared = before;
                cleared.feed(s);
                size_t left = 0;
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kCols; ++c) left += !shows(cleared.at(r, c), wantOf(t.at(r + 1, c + 1), entry.colors));
                if (have && s.size() + left >= low.size()) continue;
                s += least.frame(cleared, t, cursor);
                if (!have || s.size() < low.size()) low = std::move(s), have = true;
            }
            int cells = 0;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c) cells += !shows(before.at(r, c), wantOf(t.at(r + 1, c + 1), entry.colors));
            std::string out;
            enc.frame(t, out);
            if (cursor >= 0) enc.placeCursor(cursor / 256, cursor % 256, out);
            model.feed(out);
            TermModel other = before;
            other.feed(low);
            for (auto [who, m] : {std::pair{"encoder", &model}, std::pair{"least", &other}})
                if (std::string d = check(*m, t, entry.colors, cursor); !d.empty()) {
                    std::fprintf(stderr, "%s, step %zu (%s): the %s's bytes show %s wrong\n", term.c_str(), i,
                                 steps[i].name.c_str(), who, d.c_str());
                    ++failed;
                }
            if (const char* dump = std::getenv("BENCH_DUMP"); dump && std::to_string(i) == dump)
                std::fprintf(stderr, "encoder:\n%s\nleast:\n%s\n", out.c_str(), low.c_str());
            std::printf("%s\t%zu\t%s\t%s\t%d\t%zu\t%zu\n", term.c_str(), i, steps[i].key.c_str(), steps[i].name.c_str(),
                        cells, out.size() + visibility, low.size() + visibility);
        }
    }
    // The search that gives up, with no terminal behind the console.
    {
        HeadlessShell app(dir);
        auto& keys = app.keys;
        keys.push(pw::keys::Enter);
        for (int k = 0; k < 5; ++k) keys.push(pw::keys::Down);
        keys.push(pw::keys::Enter);
        keys.type("2S10.5\r75000\r30\r120\r0\r20");
        bool found = false;
        std::chrono::steady_clock::time_point start;
        keys.push([&](const Screen&) { start = std::chrono::steady_clock::now(); });
        keys.push(pw::keys::Enter);
        keys.push([&](const Screen& s) { found = s.row(19, 29, 48) == "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***"; });
        try {
            app.shell.run();
        } catch (const pw::ScriptEnded&) {
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("search\t%.2f\t%s\n", ms, found ? "gave up" : "DID NOT GIVE UP");
    }
    fs::remove_all(dir);
    return failed ? 1 : 0;
}
