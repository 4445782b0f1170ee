#include "platform/children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace pw {

namespace {

// Descriptors above 2 (open data files, a printer pipe) must not reach the
// child; the error pipe is close-on-exec already.
void closeOnExecAbove2() {
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
    const long max = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 65536); ++fd) {
        int flags = fcntl(fd, F_GETFD);
        if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

// A child with job control may leave the terminal to its own group; reads
// from a background group would stop the calculator.
void takeTerminalBack(pid_t group) {
    if (tcgetpgrp(STDIN_FILENO) == group) return;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

ChildOutcome runChild(const std::vector<std::string>& args) {
    ChildOutcome out;
    if (args.empty()) {
        out.error = EINVAL;
        return out;
    }
    // Built before the fork: the child only makes system calls.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    struct sigaction ignore{}, oldInt{}, oldQuit{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
    auto restore = [&] {
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGQUIT, &oldQuit, nullptr);
    };

    const pid_t group = getpgrp();
    const bool foreground = isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == group;

    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        out.error = errno;
        restore();
        return out;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Ignored signals survive exec: give the child the defaults.
        struct sigaction dfl{};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGPIPE}) sigaction(sig, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        closeOnExecAbove2();
        execv(argv[0], argv.data());
        const int e = errno;
        [[maybe_unused]] auto n = write(errPipe[1], &e, sizeof e);
        _exit(127);
    }
    close(errPipe[1]);
    if (pid < 0) {
        out.error = errno;
        close(errPipe[0]);
        restore();
        return out;
    }
    // The pipe closes at the exec; a failed exec sends its errno first.
    int e = 0;
    ssize_t n;
    while ((n = read(errPipe[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    close(errPipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof e)) {
        out.error = e;
    } else {
        out.started = true;
        out.status = status;
    }
    if (foreground) takeTerminalBack(group);
    restore();
    return out;
}

bool isExecutable(const std::filesystem::path& p) {
    if (p.empty()) return false;
    struct stat st{};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

#ifndef PENNYWIT_VIEWER_FROM_BIN
#define PENNYWIT_VIEWER_FROM_BIN "../lib/pennywit"
#endif

std::filesystem::path findHelpViewer(const std::filesystem::path& program) {
    const auto dir = program.parent_path();
    const auto beside = dir / "TOPICVUE";
    if (isExecutable(beside)) return beside;
    const auto installed = (dir / PENNYWIT_VIEWER_FROM_BIN / "TOPICVUE").lexically_normal();
    if (isExecutable(installed)) return installed;
    return beside;
}

std::filesystem::path Launcher::helpViewer() const {
    if (!viewer_.empty()) return viewer_;
    // The real file, whatever link the program was started through.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return findHelpViewer(self);
}

std::vector<std::string> Launcher::commandInterpreter() const {
    if (!shell_.empty()) return shell_;
    // A relative $SHELL would name a program in whatever directory the user
    // stands in; only an absolute one is taken.
    if (const char* sh = std::getenv("SHELL"); sh && sh[0] == '/' && isExecutable(sh)) return {sh};
    return {"/bin/sh"};
}

ChildOutcome Launcher::run(const std::vector<std::string>& argv) const {
    return runner_ ? runner_(argv) : runChild(argv);
}


}  // namespace pw
