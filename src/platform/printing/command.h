#pragma once
// What the printer's commands and the document writer have in common: a
// child waited for without missing a termination or a stop, and the first
// line it wrote to its error output.
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace pw {

using Clock = std::chrono::steady_clock;

// Milliseconds until `deadline`, 0 once it has passed.
int msLeft(Clock::time_point deadline);

// What a command writes to its error output, read from a pipe during
// every wait on the command: the first 4 KiB are kept (its reason), the
// rest is read and thrown away, so a command that says a lot neither
// blocks on a full pipe nor fills our memory.
class ErrorOutput {
public:
    static constexpr size_t kKept = 4096;
    ErrorOutput() = default;
    ~ErrorOutput();
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    // A fresh pipe; returns the end the command writes to (close-on-exec,
    // for the caller to hand over and close), or -1.
    int open();
    // Reads what is waiting, without blocking.
    void drain();
    // Reads the rest without waiting, then closes the pipe.
    void close();
    // The descriptor to poll while the pipe can still bring more, else -1.
    int pollFd() const { return ended_ ? -1 : fd_; }
    const std::string& kept() const { return kept_; }

private:
    int fd_ = -1;
    bool ended_ = false;
    std::string kept_;
};

// Sleeps until `fd` reports one of `events`, the deadline passes, or a
// termination or a stop request comes (a stop is followed). Meanwhile the
// command's error output is drained and the screen kept (keepScreen: a
// resize or Ctrl-L redraws at once, a key is kept for later). Returns what
// `fd` reported (POLLNVAL also when the wait itself failed), 0 when it did
// not wake the wait. A signal never starts the time again; a stop moves the
// deadline on by the time spent stopped.
short waitOn(int fd, short events, Clock::time_point& deadline, ErrorOutput* errors = nullptr);

// Waits up to `ms` for the child; true when it has been reaped. A
// termination request cuts the wait short; a stop request is followed
// meanwhile; `errors`, if any, is drained.
bool reapWithin(pid_t pid, long ms, int& status, ErrorOutput* errors = nullptr);

// The first line of `text` (what a program wrote to its error output), as
// plain text for the screen: anything but printable ASCII becomes "?".
std::string firstLine(std::string_view text);
// The same of a file read from its start.
std::string firstLine(int fd);

}  // namespace pw
