#include "platform/terminal.h"

#include <curses.h>
#undef border  // a curses macro that hides Screen::border
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/keydecode.h"
#include "platform/signals.h"

namespace pw {

namespace {

constexpr std::array<unsigned, 256> kCp437 = {
#include "platform/cp437.inc"
};

// The old palette order is not the ANSI order.
constexpr std::array<short, 8> kAnsi = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct termios g_saved_termios;
bool g_have_termios = false;
// curses sets the modes of the terminal it writes to.
constexpr int kTtyFd = STDOUT_FILENO;

chtype acsFor(std::uint8_t ch) {
    switch (ch) {
        case 16: return ACS_RARROW;
        case 24: return ACS_UARROW;
        case 25: return ACS_DARROW;
        case 179: return ACS_VLINE;
        case 192: return ACS_LLCORNER;
        case 196: return ACS_HLINE;
        case 217: return ACS_LRCORNER;
        case 219: case 220: case 223: return ACS_BLOCK;
        default: return ch >= 32 && ch < 127 ? ch : ' ';
    }
}

void onCrash(int sig) {
    static const char restore[] = "\033[0m\033[?25h\033[?1049l\r\n";
    [[maybe_unused]] auto n = write(STDOUT_FILENO, restore, sizeof restore - 1);
    if (g_have_termios) tcsetattr(kTtyFd, TCSANOW, &g_saved_termios);
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void installCrashHandlers() {
    struct sigaction sa{};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigaction(sig, &sa, nullptr);
}

TerminalBackend::TerminalBackend() {
    std::setlocale(LC_ALL, "");
    utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    if (tcgetattr(kTtyFd, &g_saved_termios) == 0) g_have_termios = true;
    initscr();
    active_ = true;
    set_escdelay(25);  // a lone Esc must act at once
    cbreak();
    // Ctrl-S must not freeze the screen: no flow control while we run
    // (Ctrl-S and Ctrl-Q are then keys no screen uses). curses keeps this
    // as its program mode and gives the shell its own modes back.
    if (struct termios t; tcgetattr(kTtyFd, &t) == 0) {
        t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        tcsetattr(kTtyFd, TCSANOW, &t);
        def_prog_mode();
    }
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    hasColor_ = has_colors();
    if (hasColor_) {
        start_color();
        // Every cell has a pair of its own; leaving pair 0 at the terminal's
        // defaults spares re-sending white on black after each refresh.
        use_default_colors();
        colors16_ = COLORS >= 16 && COLOR_PAIRS >= 129;
        for (short fg = 0; fg < (colors16_ ? 16 : 8); ++fg)
            for (short bg = 0; bg < 8; ++bg) {
                short f = static_cast<short>(kAnsi[fg & 7] + (fg >= 8 ? 8 : 0));
                init_pair(static_cast<short>(1 + fg * 8 + bg), f, kAnsi[bg]);
            }
    }
}

TerminalBackend::~TerminalBackend() { finish(nullptr); }

bool TerminalBackend::tooSmall() const { return LINES < kRows || COLS < kCols; }

void TerminalBackend::drawCell(int row, int col, const Cell& c) {
    const int fg = c.fg & 15;
    attr_t attr = A_NORMAL;
    short pair = 0;
    if (hasColor_) {
        pair = static_cast<short>(1 + (colors16_ ? fg : (fg & 7)) * 8 + (c.bg & 7));
        if (!colors16_ && fg >= 8) attr |= A_BOLD;
    } else if (c.bg != 0) {
        attr |= A_REVERSE;
    }
    if (c.fg & 16) attr |= A_BLINK;
    if (utf8_) {
        wchar_t w[2] = {static_cast<wchar_t>(kCp437[c.ch]), 0};
        cchar_t cc;
        setcchar(&cc, w, attr, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &cc);
    } else {
        mvaddch(row - 1, col - 1, acsFor(c.ch) | attr | COLOR_PAIR(pair));
    }
}

void TerminalBackend::fillBorder(int border) {
    // The margin outside the 80x25 screen shows the border colour.
    if (LINES == kRows && COLS == kCols) return;
    attr_t attr = hasColor_ ? COLOR_PAIR(1 + (border & 7)) : A_NORMAL;
    for (int y = 0; y < LINES; ++y)
        for (int x = (y < kRows ? kCols : 0); x < COLS; ++x) mvaddch(y, x, ' ' | attr);
}

void TerminalBackend::present(const Screen& scr) {
    last_ = &scr;
    if (!active_) return;
    if (tooSmall()) {
        if (valid_ || shownBorder_ != -2) {
            erase();
            std::string msg = "pennywit needs a terminal of at least 80x25 (this one is " +
                              std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
            mvaddnstr(0, 0, msg.c_str(), COLS);
            curs_set(0);
            refresh();
            valid_ = false;
            shownBorder_ = -2;
        }
        return;
    }
    if (!valid_ || shownBorder_ != scr.border()) {
        fillBorder(scr.border());
        shownBorder_ = scr.border();
    }
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            const Cell& cell = scr.at(r, c);
            Cell& old = shown_[static_cast<size_t>((r - 1) * kCols + (c - 1))];
            if (valid_ && old == cell) continue;
            drawCell(r, c, cell);
            old = cell;
        }
    valid_ = true;
    if (scr.cursorShown()) {
        curs_set(1);
        move(scr.cursorRow() - 1, std::min(scr.cursorCol(), kCols) - 1);
    } else {
        curs_set(0);
    }
    refresh();
}

void TerminalBackend::decode(int status, wint_t ch) {
    using namespace kstate;
    if (status == KEY_CODE_YES) {
        switch (ch) {
            case KEY_UP: queue_.push_back(keys::ext(scan::Up, CursorBlock)); return;
            case KEY_DOWN: queue_.push_back(keys::ext(scan::Down, CursorBlock)); return;
            case KEY_SR: queue_.push_back(keys::ext(scan::Up, CursorBlock | LShift)); return;
            case KEY_SF: queue_.push_back(keys::ext(scan::Down, CursorBlock | LShift)); return;
            case KEY_ENTER: queue_.push_back(keys::Enter); return;
            case KEY_BACKSPACE: queue_.push_back(keys::Backspace); return;
            case KEY_RESIZE:
                valid_ = false;
                if (last_) present(*last_);
                return;
            default: break;
        }
        // The database numbers modified function keys on from F12: F13-F16
        // Shift, F25-F28 Ctrl, F37-F40 Ctrl+Shift, F49-F52 Alt.
        constexpr std::pair<int, std::uint8_t> kFunctionBanks[] = {
            {1, 0}, {13, LShift}, {25, Ctrl}, {37, Ctrl | LShift}, {49, Alt}};
        for (int f = 0; f < 4; ++f)
            for (auto [base, state] : kFunctionBanks)
                if (ch == static_cast<wint_t>(KEY_F(base + f)))
                    return queue_.push_back(keys::ext(static_cast<std::uint8_t>(scan::F1 + f), state));
        // The keypad in application mode, by the final character it sends.
        constexpr std::pair<int, char32_t> kKeypadCodes[] = {
            {KEY_A1, 'w'}, {KEY_A3, 'y'}, {KEY_B2, 'u'}, {KEY_C1, 'q'}, {KEY_C3, 's'}};
        for (auto [code, final] : kKeypadCodes)
            if (ch == static_cast<wint_t>(code)) {
                if (auto k = keypadKey(final)) queue_.push_back(*k);
                return;
            }
        // Modified arrows have names such as kUP5 (Ctrl) and kDN3 (Alt).
        if (const char* name = keyname(static_cast<int>(ch))) {
            std::string_view n(name);
            constexpr std::pair<std::string_view, char32_t> kKeypadNames[] = {
                {"ka2", 'x'},   {"kb1", 't'},   {"kb3", 'v'},   {"kc2", 'r'},   {"kpZRO", 'p'}, {"kpDOT", 'n'},
                {"kpADD", 'k'}, {"kpSUB", 'm'}, {"kpMUL", 'j'}, {"kpDIV", 'o'}, {"kpCMA", 'l'}};
            for (auto [kn, final] : kKeypadNames)
                if (n == kn) {
                    if (auto k = keypadKey(final)) queue_.push_back(*k);
                    return;
                }
            const bool up = n.starts_with("kUP"), down = n.starts_with("kDN");
            if ((up || down) && n.size() == 4) {
                const int m = n[3] - '1';  // xterm modifier minus one: 1 Shift, 2 Alt, 4 Ctrl
                std::uint8_t state = CursorBlock;
                if (m & 1) state |= LShift;
                if (m & 2) state |= Alt;
                if (m & 4) state |= Ctrl;
                queue_.push_back(keys::ext(up ? scan::Up : scan::Down, state));
            }
        }
        return;
    }
    if (ch == '\r' || ch == '\n') return queue_.push_back(keys::Enter);
    if (ch == 27) return queue_.push_back(keys::Esc);
    if (ch == 127 || ch == 8) return queue_.push_back(keys::Backspace);
    if (ch >= 32 && ch < 127) return queue_.push_back(keys::chr(static_cast<char>(ch)));
    if (ch >= 128) {
        for (unsigned b = 128; b < 256; ++b)
            if (kCp437[b] == ch) return queue_.push_back(keys::chr(static_cast<char>(b)));
    }
}

bool TerminalBackend::readInput() {
    struct Token {
        int status;
        wint_t ch;
    };
    std::vector<Token> tokens;
    wint_t ch;
    int status;
    while ((status = get_wch(&ch)) != ERR) tokens.push_back({status, ch});
    if (tokens.empty()) return false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.status == KEY_CODE_YES || t.ch != 27) {
            decode(t.status, t.ch);
            continue;
        }
        // ESC in front of a key the database knows: that key with Alt.
        if (i + 1 < tokens.size() && tokens[i + 1].status == KEY_CODE_YES) {
            const size_t before = queue_.size();
            decode(tokens[i + 1].status, tokens[i + 1].ch);
            if (queue_.size() > before) queue_.back().state |= kstate::Alt;
            ++i;
            continue;
        }
        std::u32string after;
        for (size_t j = i + 1; j < tokens.size() && tokens[j].status != KEY_CODE_YES; ++j)
            after += static_cast<char32_t>(tokens[j].ch);
        const EscapeDecoding d = decodeEscape(after);
        if (d.key) queue_.push_back(*d.key);
        i += d.used;
    }
    return true;
}

std::optional<KeyEvent> TerminalBackend::nextKey(int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    // A resize or a key we do not know does not end a timed wait early.
    auto remaining = [&] {
        if (timeout_ms < 0) return -1;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return static_cast<int>(std::max<long long>(left.count(), 0));
    };
    for (;;) {
        if (!queue_.empty() && !tooSmall()) {
            KeyEvent k = queue_.front();
            queue_.pop_front();
            return k;
        }
        queue_.clear();  // keys typed at an unreadable screen are dropped
        if (terminationSignal()) return std::nullopt;
        const int wait = remaining();
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminationFd(), POLLIN, 0}};
        const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno == EINTR) {
            readInput();  // a resize arrives as a signal
            continue;
        }
        if (n <= 0) return std::nullopt;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The terminal is gone: nothing more can be typed.
            raise(SIGHUP);
            return std::nullopt;
        }
        if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) return std::nullopt;
        if (!readInput() && (fds[0].revents & POLLIN) && !isatty(STDIN_FILENO)) {
            // Readable yet nothing to read: a file or /dev/null at its end.
            // No key can come any more.
            endOfInput();
            return std::nullopt;
        }
        if (queue_.empty() && wait == 0) return std::nullopt;
    }
}

void TerminalBackend::suspend() {
    if (!active_) return;
    def_prog_mode();
    endwin();
}

void TerminalBackend::resume() {
    if (!active_) return;
    reset_prog_mode();
    // curses would send the keypad mode only at its next read, after the
    // first key had already come in cursor form (an arrow read as Esc).
    keypad(stdscr, TRUE);
    flushinp();
    queue_.clear();
    clearok(curscr, TRUE);
    valid_ = false;
    shownBorder_ = -1;
    if (last_) present(*last_);
}

namespace {
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

void TerminalBackend::finish(const Screen* keep) {
    if (!active_) return;
    curs_set(1);
    endwin();
    active_ = false;
    if (!keep) return;
    // Plain ANSI on the normal screen: colours by SGR, bright as 90-97 or bold.
    static constexpr int ansiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string out = "\033[0m\033[H\033[2J";
    int last = -1;
    for (int r = 1; r <= kRows; ++r) {
        out += "\033[" + std::to_string(r) + ";1H";
        for (int c = 1; c <= kCols; ++c) {
            if (r == kRows && c == kCols) break;  // the last cell would scroll
            const Cell& cell = keep->at(r, c);
            const int attr = (cell.fg & 31) * 8 + cell.bg;
            if (attr != last) {
                const int fg = cell.fg & 15;
                out += "\033[0;";
                if (fg >= 8) out += colors16_ ? std::to_string(90 + ansiOf[fg & 7]) : "1;" + std::to_string(30 + ansiOf[fg & 7]);
                else out += std::to_string(30 + ansiOf[fg]);
                out += ";" + std::to_string(40 + ansiOf[cell.bg & 7]);
                out += "m";
                last = attr;
            }
            if (utf8_) appendUtf8(out, kCp437[cell.ch]);
            else out += (cell.ch >= 32 && cell.ch < 127) ? static_cast<char>(cell.ch) : ' ';
        }
    }
    out += "\033[0m\033[" + std::to_string(keep->cursorRow()) + ";" + std::to_string(keep->cursorCol()) + "H";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

}  // namespace pw
