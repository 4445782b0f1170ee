#pragma once
// Signals that would end the program (SIGINT, SIGQUIT, SIGTERM, SIGHUP,
// SIGUSR1 and the like) are recorded by a handler and acted on by the
// program's own orderly exit, so the terminal is always restored. SIGPIPE
// is ignored: a write to a closed pipe fails instead.
#include <signal.h>
#include <spawn.h>

namespace pw {

// Installs the handlers; call after the terminal is initialised so ours win.
// A signal that was ignored when the program started stays ignored.
void installTerminationHandlers();
// 0, or the signal that asked the program to end.
int terminationSignal();
// A descriptor that becomes readable when a termination signal arrives, so a
// blocking wait can wake for it.
int terminationFd();
// The input has ended for good (no more keys can come): recorded as a
// termination with kEndOfInput in place of a signal number.
void endOfInput();
inline constexpr int kEndOfInput = -1;

// SIGPIPE ignored, so a write to a pipe whose reader has gone fails with
// EPIPE instead of ending the process. Every writer to a child's pipe asks
// for it: the printer's routines also run where the handlers are not
// installed (in the tests).
inline void ignoreBrokenPipes() {
    struct sigaction ign{};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGPIPE, &ign, nullptr);
}

// What a child started with posix_spawn gets: SIGPIPE back at its default
// (ignored signals survive exec) and no signal blocked. `flags` adds the
// caller's own POSIX_SPAWN_ flags.
inline void spawnWithDefaultSignals(posix_spawnattr_t& attr, short flags = 0) {
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | flags));
}

// Thrown to unwind to main when a termination signal has arrived.
struct Terminate {
    int signal;
};

}  // namespace pw
