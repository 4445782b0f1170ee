#include "platform/process/signals.h"

#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <unistd.h>

namespace pw {
namespace {
volatile sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

void record(int sig) {
    if (g_signal == 0) g_signal = sig;
    if (g_pipe[1] >= 0) {
        char c = 1;
        [[maybe_unused]] auto n = write(g_pipe[1], &c, 1);
    }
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
    if (g_pipe[0] < 0 && pipe(g_pipe) == 0) {
        for (int fd : g_pipe) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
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

}  // namespace pw
