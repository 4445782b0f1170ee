#pragma once
// What the printer's commands and the document writer have in common: a
// child waited for without missing a termination or a stop, and the first
// line it wrote to its error output.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace pw {

using Clock = std::chrono::steady_clock;

// Milliseconds until `deadline`, 0 once it has passed.
int msLeft(Clock::time_point deadline);

// Waits up to `ms` for the child; true when it has been reaped. A
// termination request cuts the wait short; a stop request is followed
// meanwhile.
bool reapWithin(pid_t pid, long ms, int& status);

// The first line written to `fd` (a file read from its start), as plain
// text for the screen: anything but printable ASCII becomes "?".
std::string firstLine(int fd);

}  // namespace pw
