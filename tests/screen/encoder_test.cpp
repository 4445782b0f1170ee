// The output encoder, replayed into a model terminal: after every screen
// change the model must show the grid cell by cell, colours included, on
// each terminal type the program meets.
#include <random>

#include "support/app.h"
#include "platform/terminal/encoder.h"
#include "screen/term_model.h"
#include "platform/terminal/cp437.h"

namespace pw::test {
namespace {

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The four the benchmark prices, the two the journeys in tmux use, and one
// more without colours.
const char* const kTerms[] = {"xterm-256color", "screen-256color", "linux", "vt220", "screen", "vt100"};

// Without colours the palette shows through attributes: the highlight bar,
// the box headings and the error screens reverse, bright bold.
bool reverseWithoutColours(int bg) { return bg == 7 || bg == 5 || bg == 4; }

// Every screen the program waits at along a journey through the menus, a
// calculation, a schedule, an error screen and back.
std::vector<Screen> journey() {
    App app;
    std::vector<Screen> shots;
    auto shot = [&] { app.probe([&](const Screen& s) { shots.push_back(s); }); };
    shot();
    for (int k = 0; k < 7; ++k) app.key(keys::Down), shot();
    for (int k = 0; k < 7; ++k) app.key(keys::Up), shot();
    app.key(keys::Enter), shot();  // loan menu
    for (int k = 0; k < 8; ++k) app.key(keys::Down), shot();
    for (int k = 0; k < 7; ++k) app.key(keys::Up), shot();
    app.key(keys::Enter), shot();  // monthly payment: the first entry, cursor shown
    for (char c : std::string("10.5\r50000\r30\r")) app.key(c == '\r' ? keys::Enter : keys::chr(c)), shot();
    app.key(keys::chr(' ')), shot();  // back at the loan menu
    for (int k = 0; k < 7; ++k) app.key(keys::Down), shot();
    app.key(keys::Enter), shot();  // the schedule's dialog
    app.key(keys::chr('s')), shot();
    app.key(keys::chr('1')), shot();
    for (char c : std::string("10.5\r50000\r30\r1\r1992\r\r\r")) app.key(c == '\r' ? keys::Enter : keys::chr(c)), shot();
    app.key(keys::chr(' ')), shot();  // second page
    app.key(keys::chr(' ')), shot();  // loan menu again
    app.key(keys::Up), shot();
    app.key(keys::Up), shot();
    app.key(keys::Enter), shot();  // years to repay, with inputs that divide by 0
    for (char c : std::string("\r\r\r")) app.key(c == '\r' ? keys::Enter : keys::chr(c)), shot();
    app.key(keys::chr(' ')), shot();
    app.key(keys::Esc), shot();  // main menu
    app.key(keys::F2), shot();   // the interval calculator
    app.key(keys::Esc), shot();
    app.run();
    return shots;
}

// Screens of random text, colours and glyphs, with runs of equal cells, so
// the edges (the last column, the last row, blinking, bright) all come up.
std::vector<Screen> randomScreens(unsigned seed, int count) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const std::uint8_t glyphs[] = {' ', ' ', ' ', 'A', 'z', '7', '.', 16, 24, 25, 179, 192, 196, 217, 219, 220, 223};
    std::vector<Screen> out;
    Screen s;
    for (int i = 0; i < count; ++i) {
        if (pick(6) == 0) {
            s.color(pick(32), pick(8));
            s.clear();
        }
        const int writes = 1 + pick(i % 3 == 0 ? 60 : 6);
        for (int w = 0; w < writes; ++w) {
            s.locate(1 + pick(kRows), 1 + pick(kCols));
            s.color(pick(32), pick(8));
            const int len = 1 + pick(pick(4) == 0 ? 120 : 12);
            const std::uint8_t g = glyphs[pick(sizeof glyphs)];
            for (int k = 0; k < len && !(s.cursorRow() == kRows && s.cursorCol() == kCols); ++k) {
                if (pick(5) == 0) s.color(pick(32), pick(8));
                s.putChar(pick(3) == 0 ? glyphs[pick(sizeof glyphs)] : g);
            }
        }
        out.push_back(s);
    }
    return out;
}

// What a cell shows where the locale has no UTF-8: ASCII as it is, the
// line-drawing glyphs from the terminal's alternate set where its entry maps
// them, else a plain stand-in, the rest blank.
char32_t withoutUtf8(std::uint8_t ch, const TermCaps& caps) {
    if (ch >= 32 && ch < 127) return ch;
    struct Line {
        std::uint8_t ch;
        char vt100, fallback;
        char32_t shown;
    };
    static constexpr Line kLines[] = {
        {179, 'x', '|', 0x2502}, {196, 'q', '-', 0x2500}, {192, 'm', '+', 0x2514}, {217, 'j', '+', 0x2518},
        {219, '0', '#', 0x2588}, {220, '0', '#', 0x2588}, {223, '0', '#', 0x2588}, {16, '+', '>', 0x2192},
        {24, '-', '^', 0x2191},  {25, '.', 'v', 0x2193}};
    for (const Line& l : kLines)
        if (l.ch == ch) return caps.acs[static_cast<unsigned char>(l.vt100)] == l.vt100 ? l.shown : l.fallback;
    return ' ';
}

// Compares the model with the grid; returns the first difference.
std::string difference(const TermModel& m, const Screen& s, const TermCaps& caps, bool utf8 = true) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Cell& want = s.at(r + 1, c + 1);
            const ModelCell& got = m.at(r, c);
            const char32_t glyph = utf8 ? kCp437[want.ch] : withoutUtf8(want.ch, caps);
            std::string where = "row " + std::to_string(r + 1) + " col " + std::to_string(c + 1) + ": ";
            if (got.ch != glyph) return where + "glyph " + std::to_string(got.ch) + " for " + std::to_string(glyph);
            const bool colours = caps.colors > 0;
            if (got.bg != (colours ? kAnsi[want.bg & 7] : -1)) return where + "background " + std::to_string(got.bg);
            if (got.rev != (!colours && reverseWithoutColours(want.bg & 7))) return where + "reverse";
            if (glyph == ' ') continue;
            const int fg = want.fg & 15;
            const bool bright = fg >= 8;
            const int ansi = colours ? kAnsi[fg & 7] + (bright && caps.colors >= 16 ? 8 : 0) : -1;
            if (got.fg != ansi) return where + "foreground " + std::to_string(got.fg) + " for " + std::to_string(ansi);
            if (got.bold != (bright && caps.colors < 16)) return where + "bold";
            if (got.blink != ((want.fg & 16) != 0)) return where + "blink";
        }
    return {};
}

struct Replay {
    TermCaps caps;
    Encoder enc;
    TermModel model;
    size_t bytes = 0;

    explicit Replay(const TermCaps& c, int lines = kRows, int cols = kCols, bool utf8 = true)
        : caps(c), enc(c, utf8), model(lines, cols, c.bce) {
        enc.setSize(lines, cols);
    }
    void show(const Screen& s) {
        std::string out;
        enc.frame(s, out);
        bytes += out.size();
        model.feed(out);
    }
    // Shows the screens in turn, from a fresh start at every `restart`-th
    // one past the 50th (as after a child program or a resize) when asked;
    // the first the model shows otherwise, or "".
    std::string showEach(const std::vector<Screen>& shots, size_t restart = 0) {
        for (size_t i = 0; i < shots.size(); ++i) {
            if (restart && i % restart == 50) enc.invalidate();
            show(shots[i]);
            if (std::string d = difference(model, shots[i], caps); !d.empty())
                return "after screen " + std::to_string(i) + ": " + d;
        }
        return {};
    }
};

TEST(Encoder, EveryTerminalTypeIsInTheDatabase) {
    for (const char* term : kTerms) EXPECT_TRUE(TermCaps::named(term).has_value()) << term;
    EXPECT_FALSE(TermCaps::named("no-such-terminal-type").has_value());
}

TEST(Encoder, JourneyThroughTheProgramShowsEveryScreenExactly) {
    const auto shots = journey();
    ASSERT_GT(shots.size(), 60u);
    for (const char* term : kTerms) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        Replay rp(*caps);
        for (size_t i = 0; i < shots.size(); ++i) {
            rp.show(shots[i]);
            ASSERT_EQ(difference(rp.model, shots[i], *caps), "") << "after screen " << i;
            // The text cursor goes where the entry stands.
            if (shots[i].cursorShown()) {
                std::string out;
                const int r = shots[i].cursorRow() - 1, c = std::min(shots[i].cursorCol(), kCols) - 1;
                rp.enc.placeCursor(r, c, out);
                rp.model.feed(out);
                ASSERT_EQ(std::make_pair(rp.model.row(), rp.model.col()), std::make_pair(r, c)) << "screen " << i;
            }
        }
        EXPECT_EQ(rp.model.unknown(), std::vector<std::string>{});
        EXPECT_EQ(rp.model.scrolled(), 0);
        // An unchanged screen costs nothing.
        std::string again;
        rp.enc.frame(shots.back(), again);
        EXPECT_EQ(again, "");
    }
}

TEST(Encoder, RandomScreensAndAFreshStartShowExactly) {
    const auto shots = randomScreens(15, 300);
    for (const char* term : kTerms) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        Replay rp(*caps);
        ASSERT_EQ(rp.showEach(shots, 97), "");
        EXPECT_EQ(rp.model.unknown(), std::vector<std::string>{});
        EXPECT_EQ(rp.model.scrolled(), 0);
    }
}

// On a slow line a frame goes out in parts of whole rows, and a new screen
// may come before the last part: each part leaves the picture right, so the
// frame that follows, to whichever screen, still shows it exactly.
TEST(Encoder, FramesSentInPartsShowTheScreenTheyEndAt) {
    const auto shots = journey();
    for (const char* term : kTerms) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        Replay rp(*caps);
        rp.show(shots[0]);
        int parts = 0;
        for (size_t i = 1; i < shots.size(); ++i) {
            // A part of the way to this screen, then on to the next one.
            std::string out;
            const bool whole = rp.enc.frame(shots[i], out, 60);
            rp.model.feed(out);
            parts += !whole;
            if (whole) {
                ASSERT_EQ(difference(rp.model, shots[i], rp.caps), "") << "screen " << i;
            }
            if (i + 1 < shots.size()) ++i;
            rp.show(shots[i]);
            ASSERT_EQ(difference(rp.model, shots[i], rp.caps), "") << "screen " << i;
        }
        EXPECT_GT(parts, 5);
        EXPECT_EQ(rp.model.scrolled(), 0);
    }
}

// An entry may lack any of the moves: the others still land on every cell.
TEST(Encoder, EntriesWithoutSomeMovesStillShowExactly) {
    const auto shots = randomScreens(17, 120);
    const std::vector<std::pair<const char*, std::vector<std::string TermCaps::*>>> without = {
        {"no move right", {&TermCaps::cuf}},
        {"no move right, no column", {&TermCaps::cuf, &TermCaps::hpa}},
        {"no moves left", {&TermCaps::cub, &TermCaps::cub1}},
        {"no vertical moves", {&TermCaps::cud, &TermCaps::cuu, &TermCaps::cuu1, &TermCaps::vpa}},
    };
    auto base = TermCaps::named("xterm-256color");
    ASSERT_TRUE(base);
    for (const auto& [name, gone] : without) {
        SCOPED_TRACE(name);
        TermCaps caps = *base;
        for (auto field : gone) (caps.*field).clear();
        caps.compile();
        Replay rp(caps);
        ASSERT_EQ(rp.showEach(shots), "");
    }
}

TEST(Encoder, WithoutUtf8TheLinesComeFromTheAlternateSet) {
    const auto shots = journey();
    const auto random = randomScreens(16, 100);
    for (const char* term : kTerms) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        Replay rp(*caps, kRows, kCols, false);
        size_t i = 0;
        for (const auto* set : {&shots, &random})
            for (const Screen& s : *set) {
                std::string out;
                rp.enc.frame(s, out);
                for (unsigned char b : out) ASSERT_LT(b, 0x80) << "screen " << i;
                rp.model.feed(out);
                ASSERT_EQ(difference(rp.model, s, *caps, false), "") << "after screen " << i;
                ++i;
            }
        EXPECT_EQ(rp.model.unknown(), std::vector<std::string>{});
    }
}

TEST(Encoder, LargerTerminalShowsTheBorderColourAroundTheGrid) {
    const auto shots = journey();
    for (const char* term : kTerms) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        Replay rp(*caps, 30, 100);
        for (size_t i = 0; i < 20; ++i) {
            rp.show(shots[i]);
            if (i == 0) {
                std::string out;
                rp.enc.margin(shots[i].border(), out);
                rp.model.feed(out);
            }
            ASSERT_EQ(difference(rp.model, shots[i], *caps), "") << "after screen " << i;
        }
        const int border = shots[0].border();
        for (int r = 0; r < 30; ++r)
            for (int c = (r < kRows ? kCols : 0); c < 100; ++c) {
                ASSERT_EQ(rp.model.at(r, c).bg, caps->colors > 0 ? kAnsi[border] : -1) << r << "," << c;
                ASSERT_EQ(rp.model.at(r, c).rev, caps->colors == 0 && reverseWithoutColours(border)) << r << "," << c;
            }
        EXPECT_EQ(rp.model.unknown(), std::vector<std::string>{});
    }
}

// Without colours every highlight still shows: the bar against the items
// beside it in the main menu and in a category menu, and the error screen.
TEST(Encoder, WithoutColoursTheHighlightAndTheErrorsStandOut) {
    App app;
    std::vector<Screen> shots;
    auto shot = [&] { app.probe([&](const Screen& s) { shots.push_back(s); }); };
    shot();
    app.key(keys::Down), shot();
    app.key(keys::Up), shot();
    app.key(keys::Enter), shot();  // the loan menu
    app.key(keys::Down), shot();
    app.key(keys::Up).key(keys::Enter).type("0\r0\r0\r"), shot();  // monthly payment: a division by 0
    app.run();
    ASSERT_EQ(shots.size(), 6u);
    for (const char* term : {"vt100", "vt220"}) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        ASSERT_EQ(caps->colors, 0);
        Replay rp(*caps);
        // The attributes of a cell, and of a row's cells from a column.
        auto look = [&](int r, int c) {
            const ModelCell& m = rp.model.at(r - 1, c - 1);
            return std::make_pair(m.rev, m.bold);
        };
        const std::pair bar{true, false}, item{false, true};
        rp.show(shots[0]);
        EXPECT_EQ(look(7, 5), bar);   // LOAN AMORTIZATION, highlighted
        EXPECT_EQ(look(9, 5), item);  // ANNUITIES
        EXPECT_EQ(look(4, 12), std::make_pair(true, true));  // the box heading
        rp.show(shots[1]);
        EXPECT_EQ(look(7, 5), item);
        EXPECT_EQ(look(9, 5), bar);
        rp.show(shots[2]);
        rp.show(shots[3]);
        EXPECT_EQ(look(6, 5), bar);  // MONTHLY PAYMENT
        EXPECT_EQ(look(8, 5), item);
        rp.show(shots[4]);
        EXPECT_EQ(look(6, 5), item);
        EXPECT_EQ(look(8, 5), bar);
        rp.show(shots[5]);
        const Screen& err = shots[5];
        int red = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c)
                if ((err.at(r, c).bg & 7) == 4) {
                    ++red;
                    ASSERT_TRUE(rp.model.at(r - 1, c - 1).rev) << r << "," << c;
                }
        EXPECT_GT(red, 40);
        EXPECT_EQ(difference(rp.model, err, *caps), "");
    }
}

// The real shell on a back end that encodes every frame into the model, as
// the terminal back end does, with keys typed ahead: what is waiting when a
// frame is due is handled first.
struct ModelBackend : HeadlessBackend {
    explicit ModelBackend(const TermCaps& caps) : rp(caps) { typeahead(true); }
    void present(const Screen& s) override {
        HeadlessBackend::present(s);
        const size_t before = rp.bytes;
        rp.show(s);
        if (rp.bytes > before) ++frames, sizes.push_back(rp.bytes - before);
        bool blank = true;
        for (int r = 1; r <= kRows; ++r) {
            if (s.row(r).find("DIVISION BY 0") != std::string::npos) sawError = true;
            blank = blank && s.row(r) == std::string(kCols, ' ');
        }
        if (blank) ++blankFrames;
    }
    Replay rp;
    int frames = 0;
    std::vector<size_t> sizes;  // of each frame
    bool sawError = false;
    int blankFrames = 0;  // frames of a cleared screen
};

struct ModelApp {
    explicit ModelApp(const TermCaps& caps, const std::string& printerFile = "PRINTER.TXT")
        : keys(caps), printer((dir / printerFile).string()) {}
    ~ModelApp() { std::filesystem::remove_all(dir); }
    void run() {
        try {
            shell.run();
        } catch (const ScriptEnded&) {
        }
    }
    std::filesystem::path dir = freshDir();
    ModelBackend keys;
    Console con{keys};
    FileSystem files{dir};
    Printer printer;
    FixedClock clock{kTestDate};
    Launcher launcher;
    Context ctx{con, files, printer, clock, launcher};
    Shell shell{ctx, standardModules()};
};

TEST(Encoder, KeysTypedAheadAreShownInOneFrame) {
    for (const char* term : {"xterm-256color", "vt220"}) {
        SCOPED_TRACE(term);
        auto caps = TermCaps::named(term);
        ASSERT_TRUE(caps);
        ModelApp app(*caps);
        auto& keys = app.keys;
        std::vector<Screen> shots;
        std::vector<int> frames;
        auto shot = [&] {
            keys.push([&](const Screen& s) {
                shots.push_back(s);
                frames.push_back(keys.frames);
                EXPECT_EQ(difference(keys.rp.model, s, *caps), "") << "screen " << shots.size() - 1;
            });
        };
        shot();  // the main menu
        for (int k = 0; k < 6; ++k) keys.push(keys::Down);
        shot();  // one frame for the six
        for (int k = 0; k < 6; ++k) keys.push(keys::Up);
        keys.push(keys::Enter);
        keys.push(keys::Enter);
        shot();  // back up, into loans, into the monthly payment: one frame
        keys.type("10.5");
        shot();  // typed into the entry: one frame
        app.run();
        ASSERT_EQ(shots.size(), 4u);
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(shots[1].row(19, 3, 12), " RETIREMENT ");
        EXPECT_EQ(shots[1].at(19, 5).bg, 7);
        EXPECT_EQ(shots[3].row(6, 29, 30).find("10.5") != std::string::npos, true) << shots[3].row(6);
        // The one frame costs what a frame from the screen before to the one
        // after costs.
        Replay alone(*caps);
        alone.show(shots[0]);
        const size_t first = alone.bytes;
        alone.show(shots[1]);
        EXPECT_EQ(keys.sizes.at(1), alone.bytes - first);
        EXPECT_EQ(keys.rp.model.unknown(), std::vector<std::string>{});
    }
}

// An error screen, a pause or a timed wait is shown even with keys waiting.
TEST(Encoder, KeysTypedAheadNeverSkipAnErrorScreen) {
    auto caps = TermCaps::named("xterm-256color");
    ASSERT_TRUE(caps);
    ModelApp app(*caps);
    auto& keys = app.keys;
    keys.push(keys::Enter);  // loans
    keys.push(keys::Enter);  // monthly payment
    keys.type("0\r0\r0\r ");  // a division by 0, and a key for its screen
    bool back = false;
    keys.push([&](const Screen& s) { back = s.row(25).find("[ESC] Main Menu") != std::string::npos; });
    app.run();
    EXPECT_TRUE(keys.sawError);
    EXPECT_TRUE(back);
}

// Esc typed on the printer-error screen abandons the retry: the cleared
// screen the retry would print under is not sent on the way to the menu.
TEST(Encoder, NoFrameOfARetryThatATypedEscAbandons) {
    auto caps = TermCaps::named("xterm-256color");
    ASSERT_TRUE(caps);
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "a key");
        ModelApp app(*caps, "nodir/PRINTER.TXT");  // cannot be opened
        auto& keys = app.keys;
        keys.push(keys::Enter);  // loans
        keys.push(keys::Up);     // the schedule
        keys.push(keys::Enter);
        keys.type("p110.5\r50000\r30\r1\r1992\r\r\r");
        bool printerError = false;
        keys.push([&](const Screen& s) { printerError = s.row(12).find("PRINTER ERROR") != std::string::npos; });
        if (esc) keys.push(keys::Esc);
        keys.push(keys::Enter);
        app.run();
        EXPECT_TRUE(printerError);
        // Without Esc the retry prints under the cleared screen, and fails again.
        EXPECT_EQ(keys.blankFrames, esc ? 0 : 1);
    }
}

}  // namespace
}  // namespace pw::test
