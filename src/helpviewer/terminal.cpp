#include "terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "platform/process/signals.h"
#include "platform/terminal/keydecode.h"
#include "platform/terminal/terminal.h"

namespace topicvue {

namespace {
// The terminal drawn on, whose modes are set: the keys come from it too
// unless stdin was redirected.
constexpr int kTty = STDOUT_FILENO;
}  // namespace

std::string Terminal::unusable() { return pw::terminalUnusable("TOPICVUE", {.input = false, .size = true}); }

Terminal::Terminal() {
    std::setlocale(LC_CTYPE, "");
    const char* term = std::getenv("TERM");
    auto caps = pw::TermCaps::named(term ? term : "");
    if (!caps) throw std::runtime_error("the terminal type is no longer in the database");
    encoder_.emplace(std::move(*caps), std::string_view(nl_langinfo(CODESET)) == "UTF-8");
    // Termination (a hang-up, kill) ends the wait, and main leaves in the
    // orderly way; Ctrl-Z stops the viewer as any program.
    pw::installTerminationHandlers();
    pw::installJobControlHandlers();
    haveFound_ = tcgetattr(kTty, &found_) == 0;
    enterRaw();
}

Terminal::~Terminal() {
    // What the viewer did last (a page-end clears the screen) is shown too.
    present();
    std::string out;
    encoder_->reset(out);
    // The shell's prompt comes below the page, not behind the key prompt.
    if (screen_.cursorCol() > 1) out += "\r\n";
    send(out);
    leaveRaw();
}

void Terminal::enterRaw() {
    if (!haveFound_) return;
    struct termios raw = found_;
    // No echo, no line editing. Ctrl-C and Ctrl-\ are keys here, as any
    // other, and must not reach the calculator waiting behind us; Ctrl-Z
    // still stops.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    raw.c_lflag |= ISIG;
    raw.c_cc[VINTR] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    // The encoder's line feeds and returns must reach the terminal as sent.
    raw.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONOCR | ONLRET);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(kTty, TCSANOW, &raw);
}

void Terminal::leaveRaw() {
    if (haveFound_) tcsetattr(kTty, TCSANOW, &found_);
}

void Terminal::setColours(int foreground, int background) { screen_.color(foreground, background); }

void Terminal::clear() { screen_.clear(); }

void Terminal::locate(int row, int column) { screen_.locate(row, column); }

void Terminal::print(std::string_view text) { screen_.print(text); }

// Down to the next row, as a terminal's return and line feed: a page fills
// all 25 rows, where the grid's own line end keeps row 25 for a key line.
void Terminal::lineEnd() { screen_.locate(std::min(screen_.cursorRow() + 1, pw::kRows), 1); }

void Terminal::send(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // output gone: nothing left to show it on
        done += static_cast<std::size_t>(n);
    }
}

// The page as it stands, the cursor behind the last text written.
void Terminal::present() {
    pw::Encoder& enc = *encoder_;
    if (struct winsize ws{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        enc.setSize(ws.ws_row, ws.ws_col);
    std::string out;
    enc.frame(screen_, out);
    enc.placeCursor(screen_.cursorRow() - 1, std::min(screen_.cursorCol(), pw::kCols) - 1, out);
    send(out);
}

void Terminal::followJobControl() {
    if (pw::takeStopRequest() && pw::canStop()) {
        std::string out;
        encoder_->reset(out);
        send(out);
        leaveRaw();
        pw::stopNow();
    }
    if (pw::takeContinued()) {
        // Whoever had the terminal meanwhile may have changed its modes and
        // what it shows: the page again, from one clear.
        enterRaw();
        encoder_->invalidate();
        present();
    }
}

// Reads what stdin has, waiting at most timeoutMs (-1: until something
// comes). Blocks in poll, so an idle viewer uses no CPU.
bool Terminal::fill(int timeoutMs) {
    for (;;) {
        if (pw::terminationSignal()) return false;
        followJobControl();
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {pw::terminationFd(), POLLIN, 0}};
        const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (ready == 0) return true;  // quiet: the caller takes what it has
        if (fds[1].fd >= 0 && (fds[1].revents & POLLIN)) {
            pw::drainWakeups();
            if (!fds[0].revents) continue;
        }
        if (fds[0].revents & POLLNVAL) return false;
        char buffer[64];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;  // end of input or hang-up
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

bool Terminal::waitKey() {
    present();
    for (;;) {
        if (std::size_t n = pw::keyLength(pending_); n > 0) {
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
        if (!fill(50) && pw::terminationSignal()) return false;
        if (pending_.size() == before) {
            pending_.clear();
            return true;
        }
    }
}

}  // namespace topicvue
