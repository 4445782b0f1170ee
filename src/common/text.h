#pragma once
// Typed names as the data files keep them.
#include <string>

namespace pw {

// The letters a-z of s as capitals, whatever the locale: file names, fund
// names and serial numbers are kept so, whatever was typed, and a file
// written under one locale reads the same under another.
constexpr char32_t capital(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
inline std::string capitals(std::string s) {
    for (char& c : s) c = static_cast<char>(capital(static_cast<unsigned char>(c)));
    return s;
}

// A typed key as the letter of a choice: its capital, or 0 where it is no
// character of plain ASCII (and so no choice's letter).
constexpr char choiceLetter(char32_t c) { return c < 0x80 ? static_cast<char>(capital(c)) : 0; }

}  // namespace pw
