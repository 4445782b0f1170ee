// The least output of every kind of screen change: runs the real shell on
// the headless back end along a fixed journey, takes the grid at every key
// wait, and for each terminal type prices
//   - what our encoder sends for each change (replayed in order, so every
//     change starts from the state the one before left), and
//   - the least bytes any encoder could send with the same capabilities of
//     that terminal's terminfo entry: absolute and relative moves, rewriting
//     a gap, colour and attribute changes (only what changed; a blank's
//     foreground is free), erase of characters and to the end of the line
//     where the terminal erases in the current background, and repeat. It is
//     a search over every way to write each row, from the colours and the
//     cursor the previous change left; the first frame may also start by
//     clearing in any background.
//
// Output, one line per terminal and step, tab-separated:
//   term, step, key, name, changed cells, encoder bytes, least bytes
// and at the end "search <ms>": the accelerated-payment search that gives up,
// on the headless back end (the arithmetic and the console, no terminal).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "app/modules.h"
#include "common/context.h"
#include "console/console.h"
#include "platform/process/children.h"
#include "platform/process/clock.h"
#include "platform/terminal/encoder.h"
#include "platform/files/files.h"
#include "platform/terminal/headless.h"
#include "platform/printing/printer.h"
#include "platform/terminal/screen.h"
#include "shell/shell.h"

namespace {

using pw::Cell;
using pw::Encoder;
using pw::kCols;
using pw::kRows;
using pw::Look;
using pw::Pen;
using pw::Screen;

struct Step {
    std::string key;   // Down, Up, Enter, Esc, Space or c:X
    std::string name;  // what the change is
};

std::vector<Step> journey() {
    std::vector<Step> s;
    s.push_back({"-", "first frame"});
    for (int k = 1; k <= 7; ++k) s.push_back({"Down", "main menu Down"});
    for (int k = 1; k <= 7; ++k) s.push_back({"Up", "main menu Up"});
    s.push_back({"Enter", "Enter into loans"});
    for (int k = 1; k <= 8; ++k) s.push_back({"Down", "loan menu Down"});
    s.push_back({"Esc", "Esc to the main menu"});
    s.push_back({"Enter", "Enter into loans"});
    s.push_back({"Enter", "Enter a calculation"});
    auto type = [&](const std::string& text, const std::string& last) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const bool end = i + 1 == text.size();
            s.push_back({c == '\r' ? "Enter" : std::string("c:") + c, end ? last : "typing"});
        }
    };
    type("10.5\r50000\r30\r", "answer line");
    s.push_back({"Space", "continue to the menu"});
    for (int k = 1; k <= 7; ++k) s.push_back({"Down", "loan menu Down"});
    s.push_back({"Enter", "Enter a calculation"});
    s.push_back({"c:s", "typing"});
    s.push_back({"c:1", "typing"});
    type("10.5\r50000\r30\r1\r1992\r\r\r", "schedule page");
    s.push_back({"Space", "schedule page"});
    s.push_back({"Space", "continue to the menu"});
    for (int k = 1; k <= 3; ++k) s.push_back({"Up", "loan menu Up"});
    s.push_back({"Enter", "Enter a calculation"});
    type("\r\r\r", "error screen");
    s.push_back({"Space", "continue to the menu"});
    s.push_back({"Esc", "Esc to the main menu"});
    return s;
}

pw::KeyEvent keyOf(const std::string& k) {
    if (k == "Down") return pw::keys::Down;
    if (k == "Up") return pw::keys::Up;
    if (k == "Enter") return pw::keys::Enter;
    if (k == "Esc") return pw::keys::Esc;
    if (k == "Space") return pw::keys::chr(' ');
    return pw::keys::chr(k[2]);
}

// ---------------------------------------------------------------- least bytes

using Grid = std::array<Cell, kRows * kCols>;

std::uint64_t penKey(const Pen& p) {
    return static_cast<std::uint64_t>(p.fg + 1) | static_cast<std::uint64_t>(p.bg + 1) << 9 |
           static_cast<std::uint64_t>(p.bold) << 18 | static_cast<std::uint64_t>(p.blink) << 19 |
           static_cast<std::uint64_t>(p.rev) << 20 | static_cast<std::uint64_t>(p.acs + 1) << 21 |
           static_cast<std::uint64_t>(p.known) << 23;
}

std::uint64_t lookKey(const Look& l) {
    return static_cast<std::uint64_t>(l.fg + 1) | static_cast<std::uint64_t>(l.bg + 1) << 9 |
           static_cast<std::uint64_t>(l.bold) << 18 | static_cast<std::uint64_t>(l.blink) << 19 |
           static_cast<std::uint64_t>(l.rev) << 20 | static_cast<std::uint64_t>(l.blank) << 21;
}

class Least {
public:
    explicit Least(const Encoder& e) : e_(e) {}

    // Least bytes from `shown` (pen and cursor as given) to `target`, with
    // the text cursor placed at the end when `cursor` is not -1.
    long price(const Grid& shown, const Pen& pen, int crow, int ccol, const Screen& target, int cursor) {
        std::map<std::uint64_t, State> states;
        states[key(crow, ccol, pen)] = {0, pen, crow, ccol};
        for (int r = 0; r < kRows; ++r) states = row(shown, target, r, states);
        long best = -1;
        for (auto& [k, s] : states) {
            long c = s.cost;
            if (cursor >= 0) c += moveCost(s.row, s.col, cursor / 256, cursor % 256);
            if (best < 0 || c < best) best = c;
        }
        return best;
    }

private:
    struct State {
        long cost;
        Pen pen;
        int row, col;
    };

    static std::uint64_t key(int row, int col, const Pen& p) {
        return static_cast<std::uint64_t>(row + 1) | static_cast<std::uint64_t>(col + 1) << 8 | penKey(p) << 16;
    }

    static void keep(std::map<std::uint64_t, State>& m, const State& s) {
        const auto k = key(s.row, s.col, s.pen);
        auto it = m.find(k);
        if (it == m.end() || s.cost < it->second.cost) m[k] = s;
    }

    int moveCost(int r0, int c0, int r, int c) {
        if (r0 == r && c0 == c) return 0;
        const long k = ((r0 + 1) * 100 + (c0 + 1)) * 10000L + r * 100 + c;
        auto it = moves_.find(k);
        if (it != moves_.end()) return it->second;
        return moves_[k] = static_cast<int>(e_.cheapest(r0, c0, r, c).size());
    }

    std::pair<int, Pen> penCost(const Pen& p, const Look& l) {
        const auto k = penKey(p) << 22 ^ lookKey(l);
        auto it = pens_.find(k);
        if (it != pens_.end()) return it->second;
        Pen q = p;
        const int n = static_cast<int>(e_.penFor(q, l).size());
        return pens_[k] = {n, q};
    }

    // The ways a cell may be written: as its look, and for a blank also in
    // the colours of its own foreground or of the next character.
    std::vector<Look> looks(const Screen& t, int r, int c) {
        const Cell& cell = t.at(r + 1, c + 1);
        std::vector<Look> out{e_.lookOf(cell)};
        if (!out[0].blank) return out;
        Cell own = cell;
        own.ch = 'x';
        out.push_back(e_.lookOf(own));
        for (int x = c + 1; x < kCols; ++x) {
            const Cell& n = t.at(r + 1, x + 1);
            if (e_.blankGlyph(n)) continue;
            Cell next = n;
            next.bg = cell.bg;
            out.push_back(e_.lookOf(next));
            break;
        }
        return out;
    }

    std::map<std::uint64_t, State> row(const Grid& shown, const Screen& t, int r,
                                       const std::map<std::uint64_t, State>& in) {
        auto want = [&](int c) -> const Cell& { return t.at(r + 1, c + 1); };
        std::array<bool, kCols + 1> dirty{};
        for (int c = 0; c < kCols; ++c) dirty[c] = !e_.sameOnScreen(shown[static_cast<size_t>(r * kCols + c)], want(c));
        auto nextDirty = [&](int from) {
            for (int c = from; c < kCols; ++c)
                if (dirty[c]) return c;
            return kCols;
        };
        const int d0 = nextDirty(0);
        if (d0 == kCols) return in;
        const auto& caps = e_.caps();
        const bool erase = caps.bce && caps.colors > 0;
        // Where the blank tail of one background starts.
        int tail = kCols;
        if (e_.blankGlyph(want(kCols - 1))) {
            tail = kCols - 1;
            while (tail > 0 && e_.blankGlyph(want(tail - 1)) && want(tail - 1).bg == want(kCols - 1).bg) --tail;
        }
        // at[done]: the cells before `done` are right; the cursor is at
        // `col` (or unknown at the right edge).
        std::vector<std::map<std::uint64_t, State>> at(kCols + 1);
        std::map<std::uint64_t, State> out;
        for (auto& [k, s] : in) keep(at[d0], {s.cost + moveCost(s.row, s.col, r, d0), s.pen, r, d0});
        for (int done = d0; done <= kCols; ++done) {
            for (auto& [k, s] : at[done]) {
                const int d = nextDirty(done);
                if (d == kCols) {
                    keep(out, s);
                    continue;
                }
                if (s.col != done) {  // after an erase the cursor stayed behind
                    keep(at[d], {s.cost + moveCost(s.row, s.col, r, d), s.pen, r, d});
                    continue;
                }
                if (d > done) keep(at[d], {s.cost + moveCost(r, done, r, d), s.pen, r, d});
                const int glyphBytes = static_cast<int>(e_.glyphOf(want(done)).size);
                auto after = [&](int next) { return next >= kCols ? std::pair{-1, -1} : std::pair{r, next}; };
                for (const Look& l : looks(t, r, done)) {
                    auto [pc, pen] = penCost(s.pen, l);
                    auto [nr, nc] = after(done + 1);
                    keep(at[done + 1], {s.cost + pc + glyphBytes, pen, nr, nc});
                }
                // Runs of equal cells from here: repeated, or erased.
                int end = done + 1, lastDirty = done;
                while (end < kCols && e_.sameOnScreen(want(end), want(done))) {
                    if (dirty[end]) lastDirty = end;
                    ++end;
                }
                for (int k : {lastDirty - done + 1, end - done}) {
                    if (k < 2) continue;
                    const std::string rep = caps.repeat(e_.glyphOf(want(done)).view(), k);
                    if (!rep.empty())
                        for (const Look& l : looks(t, r, done)) {
                            auto [pc, pen] = penCost(s.pen, l);
                            auto [nr, nc] = after(done + k);
                            keep(at[done + k], {s.cost + pc + static_cast<long>(rep.size()), pen, nr, nc});
                        }
                    if (erase && !caps.ech.empty() && e_.blankGlyph(want(done))) {
                        auto [pc, pen] = penCost(s.pen, e_.lookOf(want(done)));
                        keep(at[done + k], {s.cost + pc + static_cast<long>(caps.eraseChars(k).size()), pen, r, done});
                    }
                }
                if (erase && !caps.el.empty() && done >= tail) {
                    auto [pc, pen] = penCost(s.pen, e_.lookOf(want(done)));
                    keep(out, {s.cost + pc + static_cast<long>(caps.el.size()), pen, r, done});
                }
            }
        }
        // Only the cheapest few hundred ways on: plenty, and it keeps the
        // search small.
        if (out.size() > 400) {
            std::vector<State> v;
            for (auto& [k, s] : out) v.push_back(s);
            std::nth_element(v.begin(), v.begin() + 400, v.end(),
                             [](const State& a, const State& b) { return a.cost < b.cost; });
            out.clear();
            for (size_t i = 0; i < 400; ++i) keep(out, v[i]);
        }
        return out;
    }

    const Encoder& e_;
    std::unordered_map<long, int> moves_;
    std::unordered_map<std::uint64_t, std::pair<int, Pen>> pens_;
};

Grid shownOf(const Encoder& e) {
    Grid g;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) g[static_cast<size_t>(r * kCols + c)] = e.shownCell(r, c);
    return g;
}

int changedCells(const Encoder& e, const Grid& shown, const Screen& t) {
    int n = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) n += !e.sameOnScreen(shown[static_cast<size_t>(r * kCols + c)], t.at(r + 1, c + 1));
    return n;
}

// The first frame: a clear (in any background where the terminal erases in
// the current one), then the least from there.
long leastFirst(const Encoder& e, const Screen& t, int cursor) {
    const auto& caps = e.caps();
    Least least(e);
    long best = -1;
    static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int bg = 0; bg < 8; ++bg) {
        Pen pen;
        pen.known = true;
        Grid g;
        long cost = static_cast<long>(caps.sgr0.size() + caps.clear.size());
        if (caps.bce && caps.colors > 0) {
            pen.bg = kAnsi[bg];
            cost += static_cast<long>(caps.background(kAnsi[bg]).size());
            g.fill(Cell{' ', 0xFF, static_cast<std::uint8_t>(bg)});
        } else {
            g.fill(Cell{' ', 0xFF, 0xFF});
        }
        const long c = cost + least.price(g, pen, 0, 0, t, cursor);
        if (best < 0 || c < best) best = c;
        if (!(caps.bce && caps.colors > 0)) break;
    }
    return best;
}

// The real shell on the headless back end, its files in `dir`.
struct HeadlessShell {
    explicit HeadlessShell(const std::filesystem::path& dir)
        : files(dir), printer((dir / "PRINTER.TXT").string()) {}
    pw::HeadlessBackend keys;
    pw::Console con{keys};
    pw::FileSystem files;
    pw::Printer printer;
    pw::Clock clock;
    pw::Launcher launcher;
    pw::Context ctx{con, files, printer, clock, launcher};
    pw::Shell shell{ctx, pw::standardModules()};
};

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::vector<std::string> terms =
        argc > 1 ? std::vector<std::string>(argv + 1, argv + argc)
                 : std::vector<std::string>{"xterm-256color", "screen-256color", "linux"};
    const fs::path dir = fs::temp_directory_path() / ("pennywit-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const auto steps = journey();
    std::vector<Screen> shots;
    {
        HeadlessShell app(dir);
        auto& keys = app.keys;
        for (const Step& s : steps) {
            if (s.key != "-") keys.push(keyOf(s.key));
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
    for (const std::string& term : terms) {
        auto caps = pw::TermCaps::named(term.c_str());
        if (!caps) {
            std::fprintf(stderr, "no terminfo entry for %s\n", term.c_str());
            return 1;
        }
        Encoder enc(*caps, true);
        bool cursorOn = false;
        for (size_t i = 0; i < shots.size(); ++i) {
            const Screen& t = shots[i];
            const int cursor = t.cursorShown() ? (t.cursorRow() - 1) * 256 + std::min(t.cursorCol(), kCols) - 1 : -1;
            // Showing or hiding the cursor costs the same either way.
            const long visibility = (cursor >= 0) != cursorOn
                                        ? static_cast<long>((cursor >= 0 ? caps->cnorm : caps->civis).size())
                                        : 0;
            cursorOn = cursor >= 0;
            const Grid shown = shownOf(enc);
            const long least = (i == 0 ? leastFirst(enc, t, cursor)
                                       : Least(enc).price(shown, enc.pen(), enc.cursorRow(), enc.cursorCol(), t, cursor)) +
                               visibility;
            const int cells = i == 0 ? kRows * kCols : changedCells(enc, shown, t);
            std::string out;
            enc.frame(t, out);
            if (cursor >= 0) enc.placeCursor(cursor / 256, cursor % 256, out);
            std::printf("%s\t%zu\t%s\t%s\t%d\t%zu\t%ld\n", term.c_str(), i, steps[i].key.c_str(), steps[i].name.c_str(),
                        cells, out.size() + static_cast<size_t>(visibility), least);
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
    return 0;
}
