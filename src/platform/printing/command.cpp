#include "platform/printing/command.h"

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

// The wait sleeps until the child ends (its pidfd turns readable), a
// signal of ours comes or the time is up; only a kernel without pidfds is
// polled.
bool reapWithin(pid_t pid, long ms, int& status) {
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
            pollfd fds[] = {{pidfd, POLLIN, 0}, {terminationFd(), POLLIN, 0}};
            ::poll(fds, 2, left);
        } else {
            napMs(std::min<long>(step, left));
            step = std::min(step * 2, 50L);
        }
        followStops();  // Ctrl-Z acts while a child keeps us waiting
    }
    if (pidfd >= 0) ::close(pidfd);
    return reaped;
}

std::string firstLine(int fd) {
    char buf[512];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    std::string line;
    for (ssize_t k = 0; k < n; ++k) {
        const auto c = static_cast<unsigned char>(buf[k]);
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

}  // namespace pw
