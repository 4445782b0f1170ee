#pragma once
// Code page 437, the character set of the screen and the reports: the
// Unicode character each code shows.
#include <array>

namespace pw {

inline constexpr std::array<unsigned, 256> kCp437 = {
#include "platform/terminal/cp437.inc"
};

}  // namespace pw
