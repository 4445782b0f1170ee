#include "platform/terminal/terminal.h"

#include <curses.h>
#undef border  // a curses macro that hides Screen::border
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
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
volatile sig_atomic_t g_mouse = 0;  // mouse reporting was asked for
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
    // Mouse reporting is only ever on where the terminal reports in xterm's
    // way (kmous), so its off switch is xterm's.
    static const char noMouse[] = "\033[?1006l\033[?1000l";
    if (g_mouse) [[maybe_unused]] auto m = write(STDOUT_FILENO, noMouse, sizeof noMouse - 1);
    [[maybe_unused]] auto n = write(STDOUT_FILENO, g_crashRestore, g_crashRestoreLength);
    if (g_have_termios) tcsetattr(kTtyFd, TCSANOW, &g_saved_termios);
    signal(sig, SIG_DFL);
    raise(sig);
}

long baudOf(speed_t speed) {
    constexpr std::pair<speed_t, long> kSpeeds[] = {
        {B50, 50},       {B75, 75},       {B110, 110},     {B134, 134},     {B150, 150},       {B200, 200},
        {B300, 300},     {B600, 600},     {B1200, 1200},   {B1800, 1800},   {B2400, 2400},     {B4800, 4800},
        {B9600, 9600},   {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (auto [code, baud] : kSpeeds)
        if (code == speed) return baud;
    return speed == B0 ? 0 : 460800;
}

}  // namespace

void installCrashHandlers() {
    struct sigaction sa{};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigaction(sig, &sa, nullptr);
}

std::string tooSmallText(std::string_view program, int cols, int lines) {
    return std::string(program) + " needs a terminal of at least " + std::to_string(kCols) + "x" +
           std::to_string(kRows) + " (this one is " + std::to_string(cols) + "x" + std::to_string(lines) + ")";
}

std::vector<NoticeLine> smallWindowNotice(int cols, int lines) {
    std::vector<NoticeLine> out;
    if (cols <= 0 || lines <= 0) return out;
    const std::string paragraphs[] = {
        tooSmallText("pennywit", cols, lines) + ".",
        "It carries on by itself as soon as the window is that large.",
        "Esc or Ctrl-C leaves.",
    };
    const size_t width = static_cast<size_t>(cols);
    std::vector<std::vector<std::string>> wrapped;
    size_t total = 0;
    for (const std::string& p : paragraphs) {
        std::vector<std::string> rows;
        std::string row;
        for (size_t at = 0; at < p.size();) {
            const size_t end = std::min(p.find(' ', at), p.size());
            std::string word = p.substr(at, end - at);
            at = end + 1;
            // A word wider than the window is split where the edge falls.
            for (;;) {
                const size_t need = row.empty() ? word.size() : row.size() + 1 + word.size();
                if (need <= width) {
                    row += (row.empty() ? "" : " ") + word;
                    break;
                }
                if (!row.empty()) {
                    rows.push_back(row);
                    row.clear();
                    continue;
                }
                rows.push_back(word.substr(0, width));
                word.erase(0, width);
                if (word.empty()) break;
            }
        }
        if (!row.empty()) rows.push_back(row);
        total += rows.size();
        wrapped.push_back(std::move(rows));
    }
    // A blank line between the parts where the height allows it.
    const bool gaps = total + wrapped.size() - 1 <= static_cast<size_t>(lines);
    if (gaps) total += wrapped.size() - 1;
    int row = std::max(0, (lines - static_cast<int>(total)) / 2);
    for (const auto& rows : wrapped) {
        for (const std::string& text : rows) {
            if (row >= lines) return out;
            out.push_back({row++, (cols - static_cast<int>(text.size())) / 2, text});
        }
        if (gaps) ++row;
    }
    return out;
}

TerminalBackend::TerminalBackend(bool mouse) {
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
    if (struct termios t; tcgetattr(kTtyFd, &t) == 0) {
        const long baud = baudOf(cfgetospeed(&t));
        lineBytesPerSecond_ = baud / 10;  // a start and a stop bit a byte
        lineModelled_ = baud > 0 && baud < 38400;
    }
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    curs_set(0);
    // Home, End and Delete as the common terminals send them, where the
    // database names another form (tmux and screen send ESC [ 1 ~ for Home
    // to a pane of any type).
    constexpr std::pair<const char*, int> kEditingKeys[] = {
        {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
        {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
        {"\033[3~", KEY_DC}};
    for (auto [seq, code] : kEditingKeys)
        if (key_defined(seq) <= 0) define_key(seq, code);
    // Clicks and the wheel, reported as soon as they happen (no wait to
    // tell a click from a double click).
    const char* kmous = tigetstr(const_cast<char*>("kmous"));
    if (mouse && kmous && kmous != reinterpret_cast<char*>(-1) && *kmous) {
        mouseinterval(0);
        g_mouse = mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) != 0;
    }
    // No colour pairs: the encoder sets the colours itself from the
    // terminal's own capabilities, and curses draws nothing.
    prepareCrashRestore(encoder().caps());
    g_active = this;
    setStopFollower([] {
        if (g_active) g_active->followJobControl();
    });
    setScreenKeeper(STDIN_FILENO, [] { return g_active && g_active->active_ && !isendwin() && g_active->readInput(); });
}

TerminalBackend::~TerminalBackend() {
    finish(nullptr);
    if (g_active == this) {
        g_active = nullptr;
        setStopFollower(nullptr);
        setScreenKeeper(-1, nullptr);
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

int TerminalBackend::lineBusyMs() const {
    if (!lineModelled_) return 0;
    // A real line counts what it has yet to send; a pseudo-terminal says 0,
    // and its time is reckoned from the bytes written.
    long ms = 0;
    if (int queued = 0; ioctl(kTtyFd, TIOCOUTQ, &queued) == 0 && queued > 0)
        ms = queued * 1000L / lineBytesPerSecond_;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(lineFree_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::min<long>(std::max<long>(ms, left.count()), 60000));
}

void TerminalBackend::sent(size_t bytes) {
    if (!lineModelled_ || bytes == 0) return;
    const auto now = std::chrono::steady_clock::now();
    lineFree_ = std::max(lineFree_, now) +
                std::chrono::microseconds(static_cast<long long>(bytes) * 1000000 / lineBytesPerSecond_);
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
            curs_set(0);
            enc.message("", out);
            for (const NoticeLine& line : smallWindowNotice(COLS, LINES)) {
                out += enc.caps().moveTo(line.row, line.col);
                out += line.text;
            }
            send(out);
            valid_ = false;
            shownBorder_ = -2;
        }
        return;
    }
    // The terminal's cursor stands where the user is looking, shown only
    // while a line is typed; hidden, it is moved only where something waits
    // on it.
    const auto [cursorRow, cursorCol] = scr.cursorTarget();
    const bool placed = scr.cursorWanted();
    const int cursor = placed ? (cursorRow - 1) * 256 + cursorCol - 1 : -1;
    const bool visible = scr.cursorShown();
    if (!framePending_ && valid_ && shownScreen_ == &scr && shownVersion_ == scr.version() &&
        shownCursor_ == cursor && shownVisible_ == visible && shownBorder_ == scr.border() && shownLines_ == LINES &&
        shownCols_ == COLS)
        return;
    // On a slow line, only what it can take soon; the rest when it has room.
    size_t budget = SIZE_MAX;
    if (lineModelled_ && valid_) {
        const int busy = lineBusyMs();
        budget = busy >= kAheadMs ? 0 : static_cast<size_t>(lineBytesPerSecond_ * (kAheadMs - busy) / 1000 + 1);
    }
    framePending_ = budget == 0;
    if (framePending_) return;
    enc.setSize(LINES, COLS);
    const bool fresh = !valid_;
    // A screen drawn again (after a stop, Ctrl-L, a resize) leaves the
    // hidden cursor where it stood.
    const int wasRow = enc.cursorRow(), wasCol = enc.cursorCol();
    if (fresh) enc.invalidate();
    if (!visible && shownVisible_) curs_set(0);  // hidden before the cells change under it
    shownVisible_ = visible && shownVisible_;
    framePending_ = !enc.frame(scr, out, budget);
    valid_ = true;
    if (framePending_) {
        send(out);
        sent(out.size());
        return;
    }
    if (fresh || shownBorder_ != scr.border()) {
        enc.margin(scr.border(), out);
        shownBorder_ = scr.border();
    }
    if (placed) enc.placeCursor(cursorRow - 1, cursorCol - 1, out);
    else if (fresh && wasRow >= 0 && wasCol >= 0) enc.placeCursor(wasRow, wasCol, out);
    else if (fresh) enc.placeCursor(cursorRow - 1, cursorCol - 1, out);
    send(out);
    sent(out.size());
    if (visible) curs_set(1);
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
            // The line editor's keys.
            case KEY_LEFT: queue_.push_back(keys::Left); return;
            case KEY_RIGHT: queue_.push_back(keys::Right); return;
            case KEY_HOME: queue_.push_back(keys::Home); return;
            case KEY_END: queue_.push_back(keys::End); return;
            case KEY_DC: queue_.push_back(keys::Delete); return;
            case KEY_RESIZE: redrawAll(); return;
            case KEY_MOUSE: decodeMouse(); return;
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
    for (char c : {'A', 'E', 'K', 'U', 'W'})
        if (ch == static_cast<wint_t>(c & 31)) return queue_.push_back(keys::ctrl(c));
    if (ch >= 32 && ch < 127) return queue_.push_back(keys::chr(static_cast<char>(ch)));
    if (ch >= 128) {
        for (unsigned b = 128; b < 256; ++b)
            if (kCp437[b] == ch) return queue_.push_back(keys::chr(static_cast<char>(b)));
    }
}

void TerminalBackend::decodeMouse() {
    MEVENT ev;
    while (getmouse(&ev) == OK) {
        if (ev.bstate & BUTTON4_PRESSED) queue_.push_back(keys::wheel(true));
        else if (ev.bstate & BUTTON5_PRESSED) queue_.push_back(keys::wheel(false));
        else if ((ev.bstate & BUTTON1_PRESSED) && ev.y >= 0 && ev.y < kRows && ev.x >= 0 && ev.x < kCols)
            queue_.push_back(keys::click(ev.y + 1, ev.x + 1));
        else continue;
        // The keyboard's modifiers go with the event: Shift with the wheel
        // is not the Up or Down key.
        if (ev.bstate & BUTTON_SHIFT) queue_.back().state |= kstate::LShift;
        if (ev.bstate & BUTTON_CTRL) queue_.back().state |= kstate::Ctrl;
        if (ev.bstate & BUTTON_ALT) queue_.back().state |= kstate::Alt;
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
        // Keys typed at an unreadable screen are dropped, but for Esc, which
        // leaves as Ctrl-C does (the notice says so).
        if (tooSmall() && std::any_of(queue_.begin(), queue_.end(), [](const KeyEvent& k) { return k == keys::Esc; })) {
            queue_.clear();
            raise(SIGINT);
            continue;
        }
        queue_.clear();
        if (terminationSignal()) return std::nullopt;
        followJobControl();
        int wait = remaining();
        // The rest of a frame a slow line could not take at once goes out
        // as it makes room, unless a key comes first.
        bool frameDue = false;
        if (framePending_ && last_ && active_ && !isendwin()) {
            const int room = std::max(lineBusyMs() - kAheadMs / 2, 0);
            if (room == 0) {
                present(*last_);
                continue;
            }
            if (wait < 0 || room < wait) wait = room, frameDue = true;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminationFd(), POLLIN, 0}};
        const int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
        if (n == 0 && frameDue) continue;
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
