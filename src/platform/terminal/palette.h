#pragma once
// The old palette counts 1 blue, 4 red, 6 brown; ANSI counts 1 red, 4 blue.
// Both programs map their colours through this one table.
#include <array>

namespace pw {

// The ANSI colour of each of the palette's eight base colours.
inline constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// On a terminal without colours, the backgrounds shown in reverse video
// (white, magenta, red: the highlight bar, the selected box, the error
// screens); the others are plain.
constexpr bool reversedWithoutColour(int bg) { return bg == 7 || bg == 5 || bg == 4; }

}  // namespace pw
