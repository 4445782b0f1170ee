#pragma once
// Typed names as the data files keep them.
#include <string>

#include "platform/ascii.h"

namespace pw {

// File names, fund names and serial numbers are kept in capitals()
// whatever was typed, so a file written under one locale reads the same
// under another.

// A typed key as the letter of a choice: its capital, or 0 where it is no
// character of plain ASCII (and so no choice's letter).
constexpr char choiceLetter(char32_t c) { return c < 0x80 ? static_cast<char>(capital(c)) : 0; }

}  // namespace pw
