#pragma once
// Typed names as the data files keep them.
#include <cctype>
#include <string>

namespace pw {

// The letters of s as capitals: file names, fund names and serial numbers
// are kept so, whatever was typed.
inline std::string capitals(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace pw
