#include "platform/process/children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/ascii.h"
#include "platform/process/signals.h"

namespace pw {

namespace {

// Descriptors a child is handed beside 0-2 (an interpreter's start-up file).
constexpr int kMostInherited = 4;
int g_inherited[kMostInherited] = {-1, -1, -1, -1};

void inherit(int fd, bool on) {
    for (int& slot : g_inherited)
        if (on ? slot < 0 : slot == fd) {
            slot = on ? fd : -1;
            return;
        }
}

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

// Makes `group` the terminal's foreground group. From a background group
// that would stop us with SIGTTOU, which is blocked meanwhile.
void handTerminal(pid_t group) {
    if (tcgetpgrp(STDIN_FILENO) == group) return;
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// A child with job control may leave the terminal to its own group; reads
// from a background group would stop the calculator.
void takeTerminalBack(pid_t group) { handTerminal(group); }

void setModes(const struct termios& modes) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Stop and continue while the child has the terminal: we stop with it, as
// one job, leaving the terminal in the modes the shell gave it (those it
// had when the child started; a shell need not restore them itself), and
// afterwards the child gets the terminal back with the modes it had, and
// goes on.
void stopWithChild(pid_t pid, pid_t ourGroup, bool childStopped, const struct termios* shellModes) {
    if (!childStopped) {
        kill(-pid, SIGSTOP);
        int status = 0;
        while (waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {}
    }
    struct termios modes{};
    const bool haveModes = tcgetattr(STDIN_FILENO, &modes) == 0;
    if (shellModes) setModes(*shellModes);
    takeTerminalBack(ourGroup);
    stopNow();
    takeContinued();
    // Back in the foreground (the shell's fg): the terminal is the child's.
    if (haveModes) setModes(modes);
    handTerminal(pid);
    kill(-pid, SIGCONT);
}

void napMs(long ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

// Ends a child that must not go on (it stopped, or we are asked to end):
// a hang-up, woken if stopped, then a kill if it is still there after a
// short grace. The signals go to its process group when it has one of its
// own (an interactive shell takes one), so its jobs go too.
int endChild(pid_t pid, pid_t ourGroup) {
    const pid_t group = getpgid(pid);
    auto send = [&](int sig) {
        if (group > 0 && group != ourGroup) kill(-group, sig);
        kill(pid, sig);
    };
    send(SIGHUP);
    send(SIGCONT);
    int status = 0;
    for (long waited = 0; waited < 1000; waited += 10) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) return status;
        napMs(10);
    }
    send(SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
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
    // On our terminal the child is a job of its own: its own process group
    // in the foreground, so Ctrl-Z and Ctrl-C go to it alone, and a stop of
    // either of us can be followed.
    struct termios startModes{};
    const bool haveStartModes = foreground && tcgetattr(STDIN_FILENO, &startModes) == 0;
    const struct termios* shellModes = haveStartModes ? &startModes : nullptr;
    sigset_t ttou, beforeFork;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &beforeFork);

    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        out.error = errno;
        sigprocmask(SIG_SETMASK, &beforeFork, nullptr);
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
        if (foreground) {
            setpgid(0, 0);
            tcsetpgrp(STDIN_FILENO, getpid());
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        closeOnExecAbove2();
        for (const int fd : g_inherited)
            if (fd >= 0) fcntl(fd, F_SETFD, 0);
        execv(argv[0], argv.data());
        const int e = errno;
        [[maybe_unused]] auto n = write(errPipe[1], &e, sizeof e);
        _exit(127);
    }
    close(errPipe[1]);
    if (pid < 0) {
        out.error = errno;
        close(errPipe[0]);
        sigprocmask(SIG_SETMASK, &beforeFork, nullptr);
        restore();
        return out;
    }
    // Both sides set it, so it holds whichever runs first.
    if (foreground) {
        setpgid(pid, pid);
        tcsetpgrp(STDIN_FILENO, pid);
    }
    sigprocmask(SIG_SETMASK, &beforeFork, nullptr);
    // The pipe closes at the exec; a failed exec sends its errno first.
    int e = 0;
    ssize_t n;
    while ((n = read(errPipe[0], &e, sizeof e)) < 0 && errno == EINTR) {
    }
    close(errPipe[0]);
    // A child that stops (a shell's "suspend", a job control stop) would
    // leave us waiting for good with the terminal in its hands; so would a
    // termination request that waited for the child to end by itself.
    // With job control the stop is followed instead: we stop too, and both
    // go on when we are continued.
    int status = 0;
    for (;;) {
        if (terminationSignal()) {
            status = endChild(pid, group);
            break;
        }
        const bool jobs = foreground && jobControl();
        if (takeStopRequest() && jobs && canStop()) stopWithChild(pid, group, false, shellModes);
        if (takeContinued() && jobs && tcgetpgrp(STDIN_FILENO) == group) {
            // Continued after a stop we could not see (SIGSTOP): the
            // terminal goes back to the child, and so does its run.
            handTerminal(pid);
            kill(-pid, SIGCONT);
        }
        const pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r == pid && WIFSTOPPED(status)) {
            if (jobs && canStop()) {
                stopWithChild(pid, group, true, shellModes);
                continue;
            }
            if (foreground) takeTerminalBack(group);
            status = endChild(pid, group);
            break;
        }
        if (r == pid || errno != EINTR) break;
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

namespace {

// A word the shell reads back as it is.
std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

// "exit" in every mix of cases but its own: functions that leave the shell.
std::string exitFunctions() {
    std::string out;
    for (int mask = 1; mask < 16; ++mask) {
        std::string name = "exit";
        for (int i = 0; i < 4; ++i)
            if (mask & (1 << i)) name[static_cast<size_t>(i)] = static_cast<char>(capital(name[static_cast<size_t>(i)]));
        out += name + "() { exit \"$@\"; }\n";
    }
    return out;
}

}  // namespace

std::string temporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    struct stat st{};
    const bool usable = tmp && tmp[0] == '/' && stat(tmp, &st) == 0 && S_ISDIR(st.st_mode) &&
                        access(tmp, W_OK | X_OK) == 0;
    return usable ? tmp : "/tmp";
}

InterpreterSession::InterpreterSession(std::vector<std::string> interpreter) : argv_(std::move(interpreter)) {
    if (argv_.empty()) return;
    const std::string name = std::filesystem::path(argv_[0]).filename().string();
    const bool bash = name == "bash";
    // Only the shells that read such a file; the others are left alone.
    static constexpr std::string_view kPosix[] = {"sh", "dash", "ash", "ksh", "ksh93", "mksh", "pdksh", "posh", "yash"};
    bool posix = false;
    for (auto p : kPosix) posix = posix || name == p;
    if (!bash && !posix) return;

    // The file lives in memory and reaches the shell as a descriptor it
    // inherits (/dev/fd/N), sealed once written: there is no name in any
    // folder that another user could swap, and nothing can change it.
    const int fd = memfd_create("pennywit-shell", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return;  // the interpreter then simply runs without it
    const char* userEnv = std::getenv("ENV");
    if (userEnv) savedEnv_ = userEnv;
    const std::string path = "/dev/fd/" + std::to_string(fd);

    std::string text = "# Start-up of the command interpreter of pennywit (removed afterwards).\n";
    if (bash) {
        text += "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n";
    } else {
        // What the user's own ENV names is read as it would have been, and
        // the shell's children see the user's ENV, not this file.
        if (savedEnv_) {
            text += "ENV=" + shellQuoted(*savedEnv_) + "; export ENV\n";
            text += "if [ -r \"$ENV\" ]; then . \"$ENV\"; fi\n";
        } else {
            text += "unset ENV\n";
        }
    }
    text += exitFunctions();
    // The shell has its own copy open by now; the user's commands do not
    // get this one (a POSIX shell names only descriptors 0-9).
    if (bash || fd <= 9) text += "exec " + std::to_string(fd) + "<&-\n";
    const bool written = fchmod(fd, 0600) == 0 &&
                         ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) == 0;
    if (!written) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    file_ = path;
    inherit(fd_, true);
    if (bash) {
        argv_.insert(argv_.begin() + 1, {"--rcfile", file_.string()});
    } else {
        setenv("ENV", file_.c_str(), 1);
        envSet_ = true;
    }
}

InterpreterSession::~InterpreterSession() {
    if (envSet_) {
        if (savedEnv_) setenv("ENV", savedEnv_->c_str(), 1);
        else unsetenv("ENV");
    }
    if (fd_ >= 0) {
        inherit(fd_, false);
        ::close(fd_);
    }
}

bool isExecutable(const std::filesystem::path& p) {
    if (p.empty()) return false;
    struct stat st{};
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

#ifndef PENNYWIT_VIEWER_FROM_BIN
#define PENNYWIT_VIEWER_FROM_BIN "../libexec/pennywit"
#endif

std::filesystem::path findHelpViewer(const std::filesystem::path& program) {
    return findCompanion(program, "TOPICVUE");
}

std::vector<std::filesystem::path> companionPlaces(const std::filesystem::path& program, const std::string& name) {
    const auto dir = program.parent_path();
    return {dir / name, (dir / PENNYWIT_VIEWER_FROM_BIN / name).lexically_normal()};
}

std::filesystem::path findCompanion(const std::filesystem::path& program, const std::string& name) {
    const auto places = companionPlaces(program, name);
    for (const auto& p : places)
        if (isExecutable(p)) return p;
    return places.front();
}

namespace {

std::filesystem::path ownExecutable() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path ownCompanion(const std::string& name) {
    const auto self = ownExecutable();
    if (self.empty()) return {};
    return findCompanion(self, name);
}

std::filesystem::path Launcher::helpViewer() const {
    if (!viewer_.empty()) return viewer_;
    return ownCompanion("TOPICVUE");
}

std::vector<std::filesystem::path> Launcher::helpViewerPlaces() const {
    if (!viewer_.empty()) return {viewer_};
    const auto self = ownExecutable();
    if (self.empty()) return {};
    return companionPlaces(self, "TOPICVUE");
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
