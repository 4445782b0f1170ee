#pragma once
// One exception type for every error the error trap knows by number, and
// the numbers of what the platform reports.
#include <stdexcept>
#include <string>

#include "platform/fault.h"

namespace pw {

namespace err {
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int DeviceTimeout = 24;
inline constexpr int DeviceFault = 25;
inline constexpr int OutOfPaper = 27;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int BadFileName = 64;
inline constexpr int DiskNotReady = 71;
inline constexpr int Internal = 51;  // a fault of the program itself
}  // namespace err

// File errors beyond those the error trap recovers from; all are fatal.
namespace ioerr {
inline constexpr int BadNumber = 13;      // a number field holds what the writer never writes
inline constexpr int FileNotOpen = 52;    // a closed file was used
inline constexpr int BadFileMode = 54;    // read from a file open for writing, or the reverse
inline constexpr int DeviceIO = 57;       // the system failed to read or write
inline constexpr int InputPastEnd = 62;   // a record ends before all its fields were read
inline constexpr int PathAccess = 75;     // refused: permissions, a directory in the way ...
}  // namespace ioerr

// The number the error screens know a platform fault by.
int errorNumberOf(Fault kind);

// `detail` says what failed (a file and the system's reason); it is shown
// only after a fatal stop, never on the recovery screens.
class AppError : public std::runtime_error {
public:
    explicit AppError(int number, std::string detail = {})
        : std::runtime_error(detail.empty() ? "error " + std::to_string(number) : detail),
          number_(number), detail_(std::move(detail)) {}
    // A platform fault as the error trap takes it.
    explicit AppError(const PlatformError& e) : AppError(errorNumberOf(e.kind()), e.detail()) {}
    int number() const noexcept { return number_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    int number_;
    std::string detail_;
};

}  // namespace pw
