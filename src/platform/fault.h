#pragma once
// What went wrong below the calculator, as a kind. The numbers the error
// screens know each kind by are the calculator's own (common/error.h).
#include <stdexcept>
#include <string>

namespace pw {

enum class Fault {
    DeviceTimeout,  // a printer command that stalls, stops reading or ends early
    DeviceFault,    // a printer that cannot be reached or written
    OutOfPaper,     // a printer device that is full
    NotFound,       // no such file
    DiskFull,
    BadName,        // not a name a data file may have
    NotReady,       // a drive that is not mapped, or whose directory is missing
    NotOpen,        // a closed file was used
    WrongMode,      // read from a file open for writing, or the reverse
    DeviceIO,       // the system failed to read or write
    PastEnd,        // a record ends before all its fields were read
    Refused,        // permissions, a directory in the way ...
    Internal,       // a fault of the program itself
};

// `detail` says what failed (a file and the system's reason).
class PlatformError : public std::runtime_error {
public:
    PlatformError(Fault kind, std::string detail)
        : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}
    Fault kind() const noexcept { return kind_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    Fault kind_;
    std::string detail_;
};

}  // namespace pw
