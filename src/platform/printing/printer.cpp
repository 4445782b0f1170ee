#include "platform/printing/printer.h"

#include "platform/process/children.h"
#include "platform/fault.h"
#include "platform/files/replace_file.h"
#include "platform/process/signals.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace pw {

namespace {

bool isPipe(const std::string& target) { return !target.empty() && target[0] == '|'; }

bool deviceFull(int e) { return e == ENOSPC || e == EDQUOT; }

void napMs(long ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// Waits up to `ms` for the child; true when it has been reaped. A
// termination request cuts the wait short. The wait sleeps until the child
// ends (its pidfd turns readable), a termination signal comes or the time
// is up; only a kernel without pidfds is polled.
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
    }
    if (pidfd >= 0) ::close(pidfd);
    return reaped;
}

// The first line of what a command wrote to its error output, as plain
// text for the screen (anything but printable ASCII becomes "?").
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

std::string statusText(int status) {
    if (WIFEXITED(status)) return "command exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("command killed by signal ") + strsignal(WTERMSIG(status));
    return "command failed";
}

}  // namespace

Printer::Printer(std::string target) : target_(std::move(target)) {}

Printer::~Printer() { discard(); }

bool Printer::isPdf(std::string_view target) {
    if (target.size() < 5 || isPipe(std::string(target))) return false;
    std::string ext(target.substr(target.size() - 4));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pdf";
}

void Printer::setTarget(std::string target) {
    discard();
    target_ = std::move(target);
    done_ = {};  // a new document
}

namespace {

// A document that cannot be written is a printer that cannot be reached.
[[noreturn]] void throwPdfError(const std::string& target, int e, const std::string& why) {
    throw PlatformError(deviceFull(e) ? Fault::OutOfPaper : Fault::DeviceFault, target + ": " + why);
}

}  // namespace

void Printer::openPdfJob() {
    // The temporary file is made now, so a path that cannot be written
    // fails at the first line, as a text file does.
    try {
        pdfJob_ = std::make_unique<FileReplacement>(target_);
    } catch (const FileReplacement::Error& e) {
        throwPdfError(target_, e.error(), e.what());
    }
    job_ = done_;
}

void Printer::closePdfJob() {
    std::unique_ptr<FileReplacement> file = std::move(pdfJob_);
    PrintedPages document = std::move(job_);
    job_ = {};
    try {
        file->write(renderPdf(document, paper_, pdfWriter_.empty() ? ownCompanion("pennywit-pdf").string() : pdfWriter_));
        file->commit();
    } catch (const FileReplacement::Error& e) {
        throwPdfError(target_, e.error(), e.what());
    } catch (const std::exception& e) {
        throw PlatformError(Fault::DeviceFault, target_ + ": " + e.what());
    }
    done_ = std::move(document);
}

void Printer::openJob() {
    complaint_.clear();
    if (isPdf(target_)) return openPdfJob();
    if (!isPipe(target_)) {
        // Non-blocking, so a device or FIFO that stops taking data times out
        // instead of hanging; a regular file is not affected.
        int fd;
        do fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            int e = errno;
            throw PlatformError(deviceFull(e) ? Fault::OutOfPaper : Fault::DeviceFault, target_ + ": " + std::strerror(e));
        }
        fd_ = fd;
        return;
    }

    ignoreBrokenPipes();  // a command that stops reading fails our writes instead
    std::string command = target_.substr(1);
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0)
        throw PlatformError(Fault::DeviceFault, target_ + ": " + std::strerror(errno));
    // A pipe of one page turns writable again only once the command has
    // read all of it, so the wait for the end of a job can sleep on it.
    onePage_ = ::fcntl(p[1], F_SETPIPE_SZ, 1) > 0 && ::fcntl(p[1], F_GETPIPE_SZ) == ::sysconf(_SC_PAGESIZE);
    // What the command says on its error output is kept, so a failure can
    // show why (memory, not a pipe: it may say a lot and never block on it).
    errors_ = ::memfd_create("printer-errors", MFD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The job is the command's input; its own output would land on the
    // screen, so it goes nowhere unless the command redirects it itself.
    posix_spawn_file_actions_adddup2(&actions, p[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (errors_ >= 0) posix_spawn_file_actions_adddup2(&actions, errors_, 2);
    else posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Its own process group, so a stalled job can be ended whole.
    posix_spawnattr_setpgroup(&attr, 0);
    spawnWithDefaultSignals(attr, POSIX_SPAWN_SETPGROUP);

    char sh[] = "/bin/sh", dashc[] = "-c";
    char* argv[] = {sh, dashc, command.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(p[0]);
    if (rc != 0) {
        ::close(p[1]);
        endJob(true);
        throw PlatformError(Fault::DeviceFault, target_ + ": " + std::strerror(rc));
    }
    fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
    fd_ = p[1];
    child_ = pid;
}

std::string Printer::endJob(bool kill, bool failed) {
    std::string why;
    lineEndOwed_ = false;
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && errno != EINTR && !isPipe(target_)) why = std::strerror(errno);
        fd_ = -1;
    }
    if (child_ > 0) {
        int status = 0;
        bool reaped = !kill && reapWithin(child_, static_cast<long>(timeout_.count()), status);
        if (!reaped) {
            ::kill(-child_, SIGTERM);
            if (!reapWithin(child_, 1000, status)) {
                ::kill(-child_, SIGKILL);
                while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {}
            }
            if (!kill) why = "command did not finish";
        } else if (status != 0) {
            why = statusText(status);
        }
        child_ = -1;
    }
    if (errors_ >= 0) {
        if (failed || !why.empty()) complaint_ = firstLine(errors_);
        ::close(errors_);
        errors_ = -1;
    }
    return why;
}

void Printer::failJob(Fault kind, const std::string& why, bool stalled) {
    endJob(stalled || child_ > 0, true);
    throw PlatformError(kind, target_ + ": " + why);
}

void Printer::send(std::string_view data) {
    if (fd_ < 0) openJob();
    if (lineEndOwed_) {
        lineEndOwed_ = false;
        send("\r\n");
    }
    while (!data.empty()) {
        ssize_t n = ::write(fd_, data.data(), data.size());
        if (n >= 0) {
            data.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        int e = errno;
        if (e == EINTR) continue;
        if (e == EAGAIN || e == EWOULDBLOCK) {
            pollfd pfd{fd_, POLLOUT, 0};
            int r = ::poll(&pfd, 1, static_cast<int>(timeout_.count()));
            if (r == 0) failJob(Fault::DeviceTimeout, "not taking data", true);
            if (r < 0 && errno != EINTR) failJob(Fault::DeviceFault, std::strerror(errno), false);
            endIfTerminating();
            continue;
        }
        if (e == EPIPE) failJob(Fault::DeviceTimeout, "command stopped reading", false);
        failJob(deviceFull(e) ? Fault::OutOfPaper : Fault::DeviceFault, std::strerror(e), false);
    }
}

void Printer::printLine(std::string_view text) {
    if (isPdf(target_)) {
        if (!pdfJob_) openPdfJob();
        job_.line(text);
        return;
    }
    std::string line(text);
    line += "\r\n";
    send(line);
}

void Printer::eject() {
    if (isPdf(target_)) {
        if (!pdfJob_) openPdfJob();
        job_.formFeed();
        return;
    }
    // A command gets the line end of a form feed only when more follows:
    // after the last one it would start a page of its own.
    if (isPipe(target_)) {
        send("\f");
        lineEndOwed_ = true;
        return;
    }
    send("\f\r\n");
}

void Printer::endIfTerminating() {
    if (int sig = terminationSignal()) {
        endJob(true);
        throw Terminate{sig};
    }
    followStops();  // Ctrl-Z acts while a command keeps us waiting
}

void Printer::awaitTaken() {
    // What a command has not read when it goes is lost: a command that
    // ends early (head -c 200) has failed, whatever its exit status. The
    // wait sleeps until the pipe is empty (a one-page pipe turns writable
    // then), its reader is gone, a termination signal comes or the command
    // has read nothing for the timeout.
    int left = 0, before = -1;
    auto since = Clock::now();
    while (::ioctl(fd_, FIONREAD, &left) == 0 && left > 0) {
        if (left != before) {
            before = left;
            since = Clock::now();
        }
        int wait = msLeft(since + timeout_);
        if (wait == 0) failJob(Fault::DeviceTimeout, "not taking data", true);
        if (!onePage_) wait = std::min(wait, 20);  // no wake-up when it drains: look again
        pollfd fds[] = {{fd_, POLLOUT, 0}, {terminationFd(), POLLIN, 0}};
        const int r = ::poll(fds, 2, wait);
        endIfTerminating();
        if (r > 0 && (fds[0].revents & POLLERR) && ::ioctl(fd_, FIONREAD, &left) == 0 && left > 0)
            failJob(Fault::DeviceTimeout, "command ended before taking all the output", false);
    }
}

void Printer::close() {
    if (pdfJob_) return closePdfJob();
    bool command = child_ > 0;
    if (command && fd_ >= 0) awaitTaken();
    std::string why = endJob(false);
    endIfTerminating();
    if (!why.empty()) throw PlatformError(command ? Fault::DeviceTimeout : Fault::DeviceFault, target_ + ": " + why);
}

void Printer::discard() noexcept {
    pdfJob_.reset();  // removes its temporary file
    job_ = {};
    endJob(false);
}

}  // namespace pw
