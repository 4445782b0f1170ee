/*
 * Maps platform fault kinds to error numbers through one constant table, searched front to back;
 * AppError's constructor from a PlatformError gets its number here.
 */
#include "common/error.h"

namespace pw {

namespace {

// What the error screens show for each thing the platform reports.
struct FaultNumber {
    Fault kind;
    int number;
};
constexpr FaultNumber kFaultNumbers[] = {
    {Fault::DeviceTimeout, err::DeviceTimeout},
    {Fault::DeviceFault, err::DeviceFault},
    {Fault::OutOfPaper, err::OutOfPaper},
    {Fault::NotFound, err::FileNotFound},
    {Fault::DiskFull, err::DiskFull},
    {Fault::BadName, err::BadFileName},
    {Fault::NotReady, err::DiskNotReady},
    {Fault::NotOpen, ioerr::FileNotOpen},
    {Fault::WrongMode, ioerr::BadFileMode},
    {Fault::DeviceIO, ioerr::DeviceIO},
    {Fault::PastEnd, ioerr::InputPastEnd},
    {Fault::Refused, ioerr::PathAccess},
    {Fault::Internal, err::Internal},
};

}  // namespace

int errorNumberOf(Fault kind) {
    for (const auto& f : kFaultNumbers)
        if (f.kind == kind) return f.number;
    // A kind with no row counts as a fault of the program itself, 51, so the caller gets a number
    // either way.
    return err::Internal;
}

}  // namespace pw
