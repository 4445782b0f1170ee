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

// Job control. A stop request (Ctrl-Z, SIGTSTP) and a continue (SIGCONT)
// are recorded and wake terminationFd() too: the program stops at its next
// wait, once it has given the terminal back, and draws its screen again when
// it is continued. A SIGTSTP ignored at start stays ignored. Installed
// after the terminal is initialised, so these handlers replace its own.
void installJobControlHandlers();
// The handlers are installed and a stop request can come.
bool jobControl();
// Each takes its flag: true once per request or continue.
bool takeStopRequest();
bool takeContinued();
// Whether a stop would hold. Where no process could continue us (an
// orphaned process group, as under a shell without job control) the
// system throws the stop away, and the program should go on as it is.
bool canStop();
// Stops the process as job control expects (SIGTSTP at its default);
// returns once it is continued.
void stopNow();
// Empties the wake descriptor; the flags say what woke it.
void drainWakeups();
// A wait of its own that may run long (a printer command that does not
// take its data) follows a stop or a continue there too: the terminal's
// back end says what following means.
void setStopFollower(void (*follow)());
bool followStops();  // calls it when a stop or a continue is pending; true then
// Such a wait keeps the screen too: the back end names the descriptor its
// input comes from and what to do when input is there or a signal cut the
// wait short (a resize or Ctrl-L draws the screen again at once, keys are
// kept for later). The keeper returns false when there was nothing to read.
void setScreenKeeper(int fd, bool (*keep)());
int screenInputFd();  // -1 without a keeper
bool keepScreen();    // false without a keeper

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
