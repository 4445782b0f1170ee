#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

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

constexpr char reset_attributes[] = "\x1b[0m";
constexpr int caught_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Async-signal-safe: only tcsetattr and write.
void restore_terminal() {
    if (mode_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
    ssize_t ignored = write(STDOUT_FILENO, reset_attributes, sizeof reset_attributes - 1);
    (void)ignored;
}

extern "C" void on_signal(int signal_number) {
    restore_terminal();
    // SA_RESETHAND has put the default action back: die of the same signal.
    raise(signal_number);
}

// The calculator's table: the palette counts 1 blue, 4 red, 6 brown.
constexpr const auto& ansi_colour = pw::kAnsiColour;

bool has_16_colours(const char* term) {
    if (term == nullptr) return false;
    return std::strstr(term, "256color") != nullptr || std::strstr(term, "16color") != nullptr ||
           std::strstr(term, "direct") != nullptr;
}

}  // namespace

Terminal::Terminal() : bright_codes_(has_16_colours(std::getenv("TERM"))) {
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : caught_signals) sigaction(s, &action, nullptr);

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
    }
}

Terminal::~Terminal() {
    flush();
    restore_terminal();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : caught_signals) sigaction(s, &action, nullptr);
}

void Terminal::set_colours(int foreground, int background) {
    const int fg = ansi_colour[foreground & 7];
    out_ += "\x1b[0;";
    if ((foreground & 8) == 0)
        out_ += "3" + std::to_string(fg);
    else if (bright_codes_)
        out_ += "9" + std::to_string(fg);
    else
        out_ += "1;3" + std::to_string(fg);
    out_ += ";4" + std::to_string(ansi_colour[background & 7]) + "m";
}

void Terminal::clear() { out_ += "\x1b[H\x1b[2J"; }

void Terminal::locate(int row, int column) {
    out_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void Terminal::print(std::string_view text) { out_ += text; }

void Terminal::line_end() { out_ += "\r\n"; }

void Terminal::flush() {
    std::size_t done = 0;
    while (done < out_.size()) {
        ssize_t n = write(STDOUT_FILENO, out_.data() + done, out_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // output gone: nothing left to show it on
        done += static_cast<std::size_t>(n);
    }
    out_.clear();
}

// Reads what stdin has, waiting at most timeout_ms (-1: until something
// comes). Blocks in poll, so an idle viewer uses no CPU.
bool Terminal::fill(int timeout_ms) {
    for (;;) {
        struct pollfd in {STDIN_FILENO, POLLIN, 0};
        int ready = poll(&in, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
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
