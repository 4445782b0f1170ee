/*
 * Records SIGINT, SIGTERM or SIGHUP in a flag and writes a byte to a pipe, so a poll on its read
 * end wakes.
 */
#include "platform/signals.h"

#include <fcntl.h>
#include <initializer_list>
#include <signal.h>
#include <unistd.h>

namespace pw {
namespace {
volatile sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

void onTerminate(int sig) {
    g_signal = sig;
    if (g_pipe[1] >= 0) {
        char c = 1;
        [[maybe_unused]] auto n = write(g_pipe[1], &c, 1);
    }
}
}  // namespace

void installTerminationHandlers() {
    // A repeated call keeps the existing pipe.
    if (g_pipe[0] < 0 && pipe(g_pipe) == 0) {
        for (int fd : g_pipe) {
            // Non-blocking, so a full pipe cannot hang the handler; the flag is already set by
            // then.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction sa{};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int terminationSignal() { return g_signal; }
int terminationFd() { return g_pipe[0]; }

}  // namespace pw
