#pragma once
// Capitals of plain ASCII, whatever the locale: names on the command line,
// in data files and on the screen compare and are kept the same under any
// locale. Both programs use it.
#include <string>

namespace pw {

constexpr char32_t capital(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
inline std::string capitals(std::string s) {
    for (char& c : s) c = static_cast<char>(capital(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace pw
