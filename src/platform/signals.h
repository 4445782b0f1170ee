#pragma once
// Termination requests (SIGINT, SIGTERM, SIGHUP) are recorded by a handler
// and acted on by the program's own orderly exit.
namespace pw {

// Installs the handlers; call after the terminal is initialised so ours win.
void installTerminationHandlers();
// 0, or the signal that asked the program to end.
int terminationSignal();
// A descriptor that becomes readable when a termination signal arrives, so a
// blocking wait can wake for it.
int terminationFd();

// Thrown to unwind to main when a termination signal has arrived.
struct Terminate {
    int signal;
};

}  // namespace pw
