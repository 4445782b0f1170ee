#pragma once
// One exception type for every error the error trap knows by number.
#include <stdexcept>
#include <string>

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

// `detail` says what failed (a file and the system's reason); it is shown
// only after a fatal stop, never on the recovery screens.
class AppError : public std::runtime_error {
public:
    explicit AppError(int number, std::string detail = {})
        : std::runtime_error(detail.empty() ? "error " + std::to_string(number) : detail),
          number_(number), detail_(std::move(detail)) {}
    int number() const noexcept { return number_; }
    const std::string& detail() const noexcept { return detail_; }

private:
    int number_;
    std::string detail_;
};

}  // namespace pw
