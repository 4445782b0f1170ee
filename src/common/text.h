#pragma once
// Typed names as the data files keep them.
#include <string>

namespace pw {

// The letters a-z of s as capitals, whatever the locale: file names, fund
// names and serial numbers are kept so, whatever was typed, and a file
// written under one locale reads the same under another.
inline std::string capitals(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace pw
