#include "platform/printing/command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/process/signals.h"

namespace pw {

namespace {

void napMs(long ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

}  // namespace

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

ErrorOutput::~ErrorOutput() {
    if (fd_ >= 0) ::close(fd_);
}

int ErrorOutput::open() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ended_ = false;
    kept_.clear();
    int p[2];
    if (pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    // Only our end reads without blocking; the command writes as it would
    // to any pipe.
    fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) & ~O_NONBLOCK);
    fd_ = p[0];
    return p[1];
}

void ErrorOutput::drain() {
    if (fd_ < 0 || ended_) return;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) ended_ = true;
        if (n <= 0) return;
        const size_t room = kKept - std::min(kKept, kept_.size());
        kept_.append(buf, std::min(room, static_cast<size_t>(n)));
    }
}

void ErrorOutput::close() {
    drain();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ended_ = true;
}

short waitOn(int fd, short events, Clock::time_point& deadline, ErrorOutput* errors) {
    bool watchScreen = screenInputFd() >= 0;
    for (;;) {
        // Time spent stopped is no time the device refused data.
        const auto before = Clock::now();
        if (followStops()) deadline += Clock::now() - before;
        if (terminationSignal()) return 0;
        pollfd fds[4] = {{fd, events, 0}, {terminationFd(), POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLIN, 0}};
        if (errors) fds[2].fd = errors->pollFd();
        if (watchScreen) fds[3].fd = screenInputFd();
        const int wait = msLeft(deadline);
        const int r = ::poll(fds, 4, wait);
        if (r < 0 && errno != EINTR) return POLLNVAL;
        if (r < 0) {
            // A resize comes as a signal: the screen is drawn again now,
            // and the wait goes on to the same deadline.
            keepScreen();
            continue;
        }
        if (errors && fds[2].revents) errors->drain();
        // A terminal with nothing to read (its end, a hang-up) is left to
        // the key waits; this one no longer looks at it.
        if (fds[3].revents && !keepScreen()) watchScreen = false;
        if (fds[0].revents) return fds[0].revents;
        if (r == 0 || msLeft(deadline) == 0) return 0;
        if (fds[1].revents) {
            if (terminationSignal()) return 0;
            // A stop or a continue: its flag says it, followed above.
            drainWakeups();
        }
    }
}

// The wait sleeps until the child ends (its pidfd turns readable), a
// signal of ours comes or the time is up; only a kernel without pidfds is
// polled.
bool reapWithin(pid_t pid, long ms, int& status, ErrorOutput* errors) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    long step = 1;
    bool reaped = false;
    for (;;) {
        if (terminationSignal()) break;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) {
            if (r != pid) status = 0;  // someone else reaped it; nothing to report
            reaped = true;
            break;
        }
        const int left = msLeft(deadline);
        if (left == 0) break;
        if (pidfd >= 0) {
            auto until = deadline;
            waitOn(pidfd, POLLIN, until, errors);
        } else {
            if (errors) errors->drain();
            napMs(std::min<long>(step, left));
            step = std::min(step * 2, 50L);
        }
        followStops();  // Ctrl-Z acts while a child keeps us waiting
    }
    if (pidfd >= 0) ::close(pidfd);
    return reaped;
}

std::string firstLine(std::string_view text) {
    text = text.substr(0, 512);
    std::string line;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            if (line.empty()) continue;  // skip leading empty lines
            break;
        }
        if (c == '\r') continue;
        if ((c & 0xC0) == 0x80) continue;  // the rest of a multi-byte character
        line += c >= 32 && c < 127 ? static_cast<char>(c) : c == '\t' ? ' ' : '?';
    }
    const auto last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

std::string firstLine(int fd) {
    char buf[512];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    return firstLine(std::string_view(buf, n > 0 ? static_cast<size_t>(n) : 0));
}

}  // namespace pw
