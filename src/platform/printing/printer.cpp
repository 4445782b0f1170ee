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

// Waits up to `ms` for the child; true when it has been reaped. A
// termination request cuts the wait short.
bool reapWithin(pid_t pid, long ms, int& status) {
    long waited = 0, step = 1;
    for (;;) {
        if (terminationSignal()) return false;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {
            status = 0;  // someone else reaped it; nothing to report
            return true;
        }
        if (waited >= ms) return false;
        napMs(step);
        waited += step;
        step = std::min(step * 2, 50L);
    }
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

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The job is the command's input; its own output would land on the
    // screen, so it goes nowhere unless the command redirects it itself.
    posix_spawn_file_actions_adddup2(&actions, p[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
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
        throw PlatformError(Fault::DeviceFault, target_ + ": " + std::strerror(rc));
    }
    fcntl(p[1], F_SETFL, fcntl(p[1], F_GETFL) | O_NONBLOCK);
    fd_ = p[1];
    child_ = pid;
}

std::string Printer::endJob(bool kill) {
    std::string why;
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
    return why;
}

void Printer::failJob(Fault kind, const std::string& why, bool stalled) {
    endJob(stalled || child_ > 0);
    throw PlatformError(kind, target_ + ": " + why);
}

void Printer::send(std::string_view data) {
    if (fd_ < 0) openJob();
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
    send("\f\r\n");
}

void Printer::endIfTerminating() {
    if (int sig = terminationSignal()) {
        endJob(true);
        throw Terminate{sig};
    }
}

void Printer::awaitTaken() {
    // What a command has not read when it goes is lost: a command that
    // ends early (head -c 200) has failed, whatever its exit status.
    using Clock = std::chrono::steady_clock;
    int left = 0, before = -1;
    auto since = Clock::now();
    long step = 1;
    while (::ioctl(fd_, FIONREAD, &left) == 0 && left > 0) {
        pollfd pfd{fd_, POLLOUT, 0};
        if (::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLERR))
            failJob(Fault::DeviceTimeout, "command ended before taking all the output", false);
        if (left != before) {
            before = left;
            since = Clock::now();
            step = 1;
        } else if (Clock::now() - since > timeout_) {
            failJob(Fault::DeviceTimeout, "not taking data", true);
        }
        endIfTerminating();
        napMs(step);
        step = std::min(step * 2, 20L);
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
