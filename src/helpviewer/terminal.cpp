#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "keys.h"
#include "platform/terminal/palette.h"

namespace topicvue {

namespace {

// Saved for the signal handlers, which may run at any point.
struct termios saved_mode;
volatile sig_atomic_t mode_saved = 0;

// The terminal's own "attributes off", copied out for the signal handlers.
char reset_attributes[64];
std::size_t reset_length = 0;
constexpr int caught_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Async-signal-safe: only tcsetattr and write.
void restore_terminal() {
    if (mode_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    ssize_t ignored = write(STDOUT_FILENO, reset_attributes, reset_length);
    (void)ignored;
}

// Continued after a stop (the calculator behind us was stopped with us):
// the page is drawn again once the wait notices.
volatile sig_atomic_t continued = 0;
extern "C" void on_continue(int) { continued = 1; }

extern "C" void on_signal(int signal_number) {
    restore_terminal();
    // SA_RESETHAND has put the default action back: die of the same signal.
    raise(signal_number);
}

// The calculator's table: the palette counts 1 blue, 4 red, 6 brown.
constexpr const auto& ansi_colour = pw::kAnsiColour;

// tputs writes here: it takes the padding out of a capability.
std::string* tputs_target = nullptr;
int tputs_char(int c) {
    tputs_target->push_back(static_cast<char>(c));
    return c;
}
std::string padded(const char* s) {
    std::string out;
    tputs_target = &out;
    tputs(s, 1, tputs_char);
    tputs_target = nullptr;
    return out;
}

// A capability of the terminal in use, or empty; the template as stored
// (raw), or ready to send.
std::string raw_capability(const char* name) {
    const char* s = tigetstr(const_cast<char*>(name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}
std::string capability(const char* name) {
    const std::string s = raw_capability(name);
    return s.empty() ? s : padded(s.c_str());
}

std::string with(const std::string& cap, int a, int b = 0) {
    if (cap.empty()) return {};
    const char* s = tiparm(cap.c_str(), a, b);
    return s ? padded(s) : "";
}

// What the viewer draws with, read once from the database.
struct Caps {
    std::string cup, clear, home, ed, sgr0, bold, rev, setaf, setab, setf, setb;
    int colours = 0;
};
Caps caps;

void read_caps() {
    caps.cup = raw_capability("cup");
    caps.clear = capability("clear");
    caps.home = capability("home");
    caps.ed = capability("ed");
    caps.sgr0 = capability("sgr0");
    caps.bold = capability("bold");
    caps.rev = capability("rev");
    caps.setaf = raw_capability("setaf");
    caps.setab = raw_capability("setab");
    caps.setf = raw_capability("setf");
    caps.setb = raw_capability("setb");
    caps.colours = tigetnum(const_cast<char*>("colors"));
    reset_length = std::min(caps.sgr0.size(), sizeof reset_attributes);
    std::memcpy(reset_attributes, caps.sgr0.data(), reset_length);
}

}  // namespace

std::string Terminal::unusable() {
    if (!isatty(STDOUT_FILENO)) return "TOPICVUE needs a terminal: its standard output is not one";
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return "TOPICVUE needs a terminal: TERM is not set";
    int status = 0;
    if (setupterm(term, STDOUT_FILENO, &status) != 0) {  // OK
        if (cur_term) del_curterm(cur_term);
        return std::string("TOPICVUE does not know the terminal type '") + term + "' (TERM)";
    }
    if (raw_capability("cup").empty()) {
        del_curterm(cur_term);
        return std::string("TOPICVUE needs a terminal with cursor addressing (TERM=") + term + " has none)";
    }
    int rows = 0, cols = 0;
    if (struct winsize ws {}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    }
    if (rows <= 0 || cols <= 0) {
        rows = tigetnum(const_cast<char*>("lines"));
        cols = tigetnum(const_cast<char*>("cols"));
    }
    if (rows < 25 || cols < 80) {
        del_curterm(cur_term);
        return "TOPICVUE needs a terminal of at least 80x25 (this one is " + std::to_string(cols) + "x" +
               std::to_string(rows) + ")";
    }
    return {};
}

Terminal::Terminal() {
    read_caps();
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : caught_signals) sigaction(s, &action, nullptr);
    action.sa_handler = on_continue;
    action.sa_flags = 0;
    sigaction(SIGCONT, &action, nullptr);

    if (tcgetattr(STDIN_FILENO, &saved_mode) == 0) {
        mode_saved = 1;
        struct termios raw = saved_mode;
        // No echo, no line editing; Ctrl-C is just a key here and must not
        // reach the calculator waiting behind us.
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        raw_mode_ = raw;
        raw_ = true;
    }
}

Terminal::~Terminal() {
    flush();
    restore_terminal();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : caught_signals) sigaction(s, &action, nullptr);
    sigaction(SIGCONT, &action, nullptr);
    if (cur_term) del_curterm(cur_term);
}

// In colours where the terminal has them (bright as the upper eight, else
// bold), else through its attributes: bold for bright, reverse video for
// a coloured background, so the notice still stands out.
void Terminal::set_colours(int foreground, int background) {
    out_ += caps.sgr0;
    const bool bright = (foreground & 8) != 0;
    const int fg = foreground & 7, bg = background & 7;
    if (caps.colours >= 8 && !caps.setaf.empty() && !caps.setab.empty()) {
        if (bright && caps.colours >= 16) {
            out_ += with(caps.setaf, ansi_colour[fg] + 8);
        } else {
            if (bright) out_ += caps.bold;
            out_ += with(caps.setaf, ansi_colour[fg]);
        }
        out_ += with(caps.setab, ansi_colour[bg]);
    } else if (caps.colours >= 8 && !caps.setf.empty() && !caps.setb.empty()) {
        if (bright) out_ += caps.bold;
        out_ += with(caps.setf, fg) + with(caps.setb, bg);
    } else {
        if (bright) out_ += caps.bold;
        if (pw::reversedWithoutColour(bg)) out_ += caps.rev;
    }
}

void Terminal::clear() {
    page_.clear();
    if (!caps.clear.empty()) out_ += caps.clear;
    else out_ += (caps.home.empty() ? with(caps.cup, 0, 0) : caps.home) + caps.ed;
}

void Terminal::locate(int row, int column) { out_ += with(caps.cup, row - 1, column - 1); }

void Terminal::print(std::string_view text) { out_ += text; }

void Terminal::line_end() { out_ += "\r\n"; }

void Terminal::flush() {
    page_ += out_;
    std::size_t done = 0;
    while (done < out_.size()) {
        ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // output gone: nothing left to show it on
        done += static_cast<std::size_t>(n);
    }
    out_.clear();
}

// Whoever had the terminal while we were stopped may have changed its modes
// and what it shows.
void Terminal::redraw() {
    continued = 0;
    if (raw_) tcsetattr(STDIN_FILENO, TCSANOW, &raw_mode_);
    const std::string page = page_;
    out_ = caps.sgr0;
    clear();
    out_ += page;
    flush();
}

// Reads what stdin has, waiting at most timeout_ms (-1: until something
// comes). Blocks in poll, so an idle viewer uses no CPU.
bool Terminal::fill(int timeout_ms) {
    for (;;) {
        struct pollfd in {STDIN_FILENO, POLLIN, 0};
        int ready = poll(&in, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) {
            if (continued) redraw();
            continue;
        }
        if (ready == 0) return true;  // quiet: the caller takes what it has
        if (ready < 0 || (in.revents & POLLNVAL)) return false;
        char buffer[64];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;  // end of input or hang-up
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

bool Terminal::wait_key() {
    flush();
    for (;;) {
        if (std::size_t n = key_length(pending_); n > 0) {
            pending_.erase(0, n);
            return true;
        }
        if (pending_.empty()) {
            if (!fill(-1)) return false;
            continue;
        }
        // The start of a longer key: the rest follows at once or not at all.
        // Whatever came is one key (a lone Esc, say), even if input ends.
        const std::size_t before = pending_.size();
        fill(50);
        if (pending_.size() == before) {
            pending_.clear();
            return true;
        }
    }
}

}  // namespace topicvue
