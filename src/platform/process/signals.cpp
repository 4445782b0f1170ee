#include "platform/process/signals.h"

#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pw {
namespace {
volatile sig_atomic_t g_signal = 0;
volatile sig_atomic_t g_stop = 0, g_continued = 0;
bool g_jobControl = false;
void (*g_follower)() = nullptr;
bool (*g_keeper)() = nullptr;
int g_keeperFd = -1;
int g_pipe[2] = {-1, -1};

void wake() {
    if (g_pipe[1] >= 0) {
        const int saved = errno;
        char c = 1;
        [[maybe_unused]] auto n = write(g_pipe[1], &c, 1);
        errno = saved;
    }
}

void record(int sig) {
    if (g_signal == 0) g_signal = sig;
    wake();
}

void onStop(int) {
    g_stop = 1;
    wake();
}

void onContinue(int) {
    g_continued = 1;
    wake();
}

void makeWakePipe() {
    if (g_pipe[0] >= 0 || pipe(g_pipe) != 0) return;
    for (int fd : g_pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

// The process group and session of a process, from /proc/PID/stat.
bool groupOf(pid_t pid, pid_t& ppid, pid_t& pgrp, pid_t& sid) {
    char path[32], buf[512];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return false;
    buf[n] = 0;
    // The name may hold blanks and parentheses: the fields follow the last ')'.
    const char* p = std::strrchr(buf, ')');
    int pp = 0, pg = 0, si = 0;
    char state = 0;
    if (!p || std::sscanf(p + 1, " %c %d %d %d", &state, &pp, &pg, &si) != 4) return false;
    ppid = pp;
    pgrp = pg;
    sid = si;
    return true;
}

void onTerminate(int sig) { record(sig); }

// Every signal whose default action ends the process and that is not the
// program's own fault (those are the crash handlers' business).
bool endsTheProgram(int sig) {
    switch (sig) {
        case SIGHUP: case SIGINT: case SIGQUIT: case SIGTERM: case SIGUSR1: case SIGUSR2:
        case SIGALRM: case SIGVTALRM: case SIGPROF: case SIGIO: case SIGPWR: case SIGXCPU:
        case SIGXFSZ:
#ifdef SIGSTKFLT
        case SIGSTKFLT:
#endif
            return true;
        default: return sig >= SIGRTMIN && sig <= SIGRTMAX;
    }
}
}  // namespace

void installTerminationHandlers() {
    makeWakePipe();
    struct sigaction sa{};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!endsTheProgram(sig)) continue;
        struct sigaction old{};
        if (sigaction(sig, nullptr, &old) != 0) continue;
        if (old.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup
        // curses has its own handlers for the usual four; any other signal
        // with a handler already (a profiler's SIGPROF) is left to it.
        const bool usual = sig == SIGHUP || sig == SIGINT || sig == SIGQUIT || sig == SIGTERM;
        if (!usual && (old.sa_flags & SA_SIGINFO || old.sa_handler != SIG_DFL)) continue;
        sigaction(sig, &sa, nullptr);
    }
    // Children get SIGPIPE back at its default (ignored signals survive exec).
    ignoreBrokenPipes();
}

int terminationSignal() { return g_signal; }
int terminationFd() { return g_pipe[0]; }
void endOfInput() { record(kEndOfInput); }

void installJobControlHandlers() {
    makeWakePipe();
    struct sigaction sa{};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onContinue;
    sigaction(SIGCONT, &sa, nullptr);
    struct sigaction old{};
    if (sigaction(SIGTSTP, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
    sa.sa_handler = onStop;
    sigaction(SIGTSTP, &sa, nullptr);
    g_jobControl = true;
}

bool jobControl() { return g_jobControl; }

bool takeStopRequest() {
    const bool was = g_stop != 0;
    g_stop = 0;
    return was;
}

bool takeContinued() {
    const bool was = g_continued != 0;
    g_continued = 0;
    return was;
}

bool canStop() {
    if (!g_jobControl) return false;
    // Not orphaned while one of the group has its parent in another group
    // of the same session (the shell that will continue it). Our own
    // parent first; else every process of the group.
    const pid_t group = getpgrp(), session = getsid(0);
    auto outsideParent = [&](pid_t ppid) {
        return ppid > 0 && getpgid(ppid) != group && getsid(ppid) == session;
    };
    if (outsideParent(getppid())) return true;
    DIR* dir = opendir("/proc");
    if (!dir) return false;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end) continue;
        pid_t ppid = 0, pgrp = 0, sid = 0;
        if (groupOf(static_cast<pid_t>(pid), ppid, pgrp, sid) && pgrp == group && outsideParent(ppid)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

void stopNow() {
    struct sigaction dfl{}, mine{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &mine);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    kill(getpid(), SIGTSTP);
    // Here once continued.
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGTSTP, &mine, nullptr);
    g_stop = 0;
}

void setStopFollower(void (*follow)()) { g_follower = follow; }

bool followStops() {
    if (!g_follower || !(g_stop || g_continued)) return false;
    // Taken now, so the waits that sleep on the wake descriptor sleep
    // again; a termination stays in its own flag.
    drainWakeups();
    g_follower();
    return true;
}

void setScreenKeeper(int fd, bool (*keep)()) {
    g_keeper = keep;
    g_keeperFd = keep ? fd : -1;
}

int screenInputFd() { return g_keeperFd; }

bool keepScreen() { return g_keeper && g_keeper(); }

void drainWakeups() {
    if (g_pipe[0] < 0) return;
    char buf[64];
    while (read(g_pipe[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace pw
