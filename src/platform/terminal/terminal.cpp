#include "platform/terminal/terminal.h"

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

#include "platform/terminal/keydecode.h"
#include "platform/process/signals.h"
#include "platform/terminal/cp437.h"

namespace pw {

namespace {

struct termios g_saved_termios;
TerminalBackend* g_active = nullptr;  // for the waits outside ours
bool g_have_termios = false;
// curses sets the modes of the terminal it writes to.
constexpr int kTtyFd = STDOUT_FILENO;

// What puts the terminal back from a crash, in its own codes (attributes
// off, cursor shown, normal screen), worked out while it was safe to.
char g_crashRestore[256];
size_t g_crashRestoreLength = 0;

void prepareCrashRestore(const TermCaps& caps) {
    std::string restore = caps.sgr0 + caps.cnorm;
    if (const char* rmcup = tigetstr(const_cast<char*>("rmcup")); rmcup && rmcup != reinterpret_cast<char*>(-1))
        restore += rmcup;
    restore += "\r\n";
    g_crashRestoreLength = std::min(restore.size(), sizeof g_crashRestore);
    std::memcpy(g_crashRestore, restore.data(), g_crashRestoreLength);
}

void onCrash(int sig) {
    [[maybe_unused]] auto n = write(STDOUT_FILENO, g_crashRestore, g_crashRestoreLength);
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
    // The character set only: numbers are read and written the same way
    // whatever the user's locale says of decimal points.
    std::setlocale(LC_CTYPE, "");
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
        // The encoder moves down with a line feed (cud1) and back with a
        // return: the output must reach the terminal as sent.
        t.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONOCR | ONLRET);
        tcsetattr(kTtyFd, TCSANOW, &t);
        def_prog_mode();
    }
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    // No colour pairs: the encoder sets the colours itself from the
    // terminal's own capabilities, and curses draws nothing.
    prepareCrashRestore(encoder().caps());
    g_active = this;
    setStopFollower([] {
        if (g_active) g_active->followJobControl();
    });
}

TerminalBackend::~TerminalBackend() {
    finish(nullptr);
    if (g_active == this) {
        g_active = nullptr;
        setStopFollower(nullptr);
    }
}

bool TerminalBackend::tooSmall() const { return LINES < kRows || COLS < kCols; }

Encoder& TerminalBackend::encoder() {
    if (!encoder_) encoder_.emplace(TermCaps::current(), utf8_);
    return *encoder_;
}

void TerminalBackend::send(const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(kTtyFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone; the input side notices
        p += n;
        left -= static_cast<size_t>(n);
    }
}

void TerminalBackend::present(const Screen& scr) {
    last_ = &scr;
    if (!active_) return;
    // Back from a child program: curses takes the terminal back (alternate
    // screen, modes) at its next refresh; the screen is then ours to redraw.
    if (isendwin()) {
        refresh();
        valid_ = false;
    }
    // curses would refresh its own (empty) window at the next read.
    untouchwin(stdscr);
    Encoder& enc = encoder();
    std::string out;
    if (tooSmall()) {
        if (valid_ || shownBorder_ != -2) {
            std::string msg = "pennywit needs a terminal of at least 80x25 (this one is " +
                              std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
            if (msg.size() > static_cast<size_t>(COLS)) msg.resize(static_cast<size_t>(std::max(COLS, 0)));
            curs_set(0);
            enc.message(msg, out);
            send(out);
            valid_ = false;
            shownBorder_ = -2;
        }
        return;
    }
    // The terminal's cursor always stands where the user is looking, shown
    // only while a line is typed.
    const auto [cursorRow, cursorCol] = scr.cursorTarget();
    const int cursor = (cursorRow - 1) * 256 + cursorCol - 1;
    const bool visible = scr.cursorShown();
    if (valid_ && shownScreen_ == &scr && shownVersion_ == scr.version() && shownCursor_ == cursor &&
        shownVisible_ == visible && shownBorder_ == scr.border() && shownLines_ == LINES && shownCols_ == COLS)
        return;
    enc.setSize(LINES, COLS);
    if (!valid_) enc.invalidate();
    enc.frame(scr, out);
    if (!valid_ || shownBorder_ != scr.border()) {
        enc.margin(scr.border(), out);
        shownBorder_ = scr.border();
    }
    enc.placeCursor(cursorRow - 1, cursorCol - 1, out);
    if (!visible && shownVisible_) curs_set(0);  // hidden before the cells change under it
    send(out);
    if (visible) curs_set(1);
    valid_ = true;
    shownScreen_ = &scr;
    shownVersion_ = scr.version();
    shownCursor_ = cursor;
    shownVisible_ = visible;
    shownLines_ = LINES;
    shownCols_ = COLS;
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
            case KEY_RESIZE: redrawAll(); return;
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
            if ((up || down) && n.size() == 4 && n[3] >= '2' && n[3] <= '8') {
                // The digit is xterm's modifier parameter.
                const auto state = static_cast<std::uint8_t>(CursorBlock | modifierState(n[3] - '0'));
                queue_.push_back(keys::ext(up ? scan::Up : scan::Down, state));
            }
        }
        return;
    }
    // Ctrl-L draws the screen again, as in other full-screen programs; it is
    // no key of ours.
    if (ch == 12) return redrawAll();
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
        followJobControl();
        const int wait = remaining();
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminationFd(), POLLIN, 0}};
        const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (n < 0 && errno == EINTR) {
            readInput();  // a resize arrives as a signal
            continue;
        }
        // The check of a long computation: a resize meanwhile is seen here
        // too, so the screen is right again while the search goes on.
        if (n == 0 && wait == 0) {
            readInput();
            if (!queue_.empty()) continue;
        }
        if (n <= 0) return std::nullopt;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The terminal is gone: nothing more can be typed.
            raise(SIGHUP);
            return std::nullopt;
        }
        if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) {
            // A termination ends the wait; a stop or a continue is followed.
            drainWakeups();
            if (terminationSignal()) return std::nullopt;
            if (!(fds[0].revents & POLLIN)) continue;
        }
        if (!readInput() && (fds[0].revents & POLLIN) && !isatty(STDIN_FILENO)) {
            // Readable yet nothing to read: a file or /dev/null at its end.
            // No key can come any more.
            endOfInput();
            return std::nullopt;
        }
        if (queue_.empty() && wait == 0) return std::nullopt;
    }
}

void TerminalBackend::redrawAll() {
    valid_ = false;
    shownBorder_ = -1;
    if (last_) present(*last_);
}

void TerminalBackend::reenter() {
    reset_prog_mode();
    // curses would send the keypad mode only at its next read, after the
    // first key had already come in cursor form (an arrow read as Esc).
    keypad(stdscr, TRUE);
    clearok(curscr, TRUE);
    redrawAll();
}

void TerminalBackend::followJobControl() {
    if (!active_ || isendwin()) return;
    if (takeStopRequest() && canStop()) {
        // The shell gets its terminal back as it gave it, then we stop.
        def_prog_mode();
        endwin();
        stopNow();
    }
    if (takeContinued()) {
        // Stopped, by us or by SIGSTOP: whoever had the terminal meanwhile
        // may have changed its modes and what it shows.
        if (!isendwin()) endwin();
        reenter();
    }
}

// The typeahead check before a frame: keys already typed are read, without
// waiting, so the frame can show the screen after them.
bool TerminalBackend::keyWaiting() {
    if (!active_ || tooSmall() || terminationSignal()) return false;
    if (!queue_.empty()) return true;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) != 1 || !(fd.revents & POLLIN)) return false;
    readInput();
    return !queue_.empty();
}

void TerminalBackend::suspend(const Screen& scr, const Banner& banner) {
    if (!active_) return;
    def_prog_mode();
    endwin();
    if (banner.text.empty()) return;
    // Cleared in the current colours, as our own screen was, through the
    // terminal's own capabilities.
    Cell colours;
    colours.fg = static_cast<std::uint8_t>(scr.fg() & 31);
    colours.bg = static_cast<std::uint8_t>(scr.bg() & 7);
    std::string out;
    encoder().banner(colours, banner.row - 1, banner.col - 1, banner.text, out);
    send(out);
}

void TerminalBackend::resume() {
    if (!active_) return;
    flushinp();
    queue_.clear();
    reenter();
}

void TerminalBackend::finish(const Screen* keep) {
    if (!active_) return;
    curs_set(1);
    endwin();
    active_ = false;
    if (!keep) return;
    // On the normal screen, in the terminal's own colours around the grid.
    Encoder& enc = encoder();
    enc.setSize(LINES, COLS);
    enc.invalidate(true);
    std::string out;
    enc.frame(*keep, out);
    enc.reset(out);
    enc.placeCursor(keep->cursorRow() - 1, std::min(keep->cursorCol(), kCols) - 1, out);
    std::fflush(stdout);
    send(out);
}

}  // namespace pw
