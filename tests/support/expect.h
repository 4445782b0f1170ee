#pragma once
// Assertions and text helpers every test file uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"

namespace pw::test {

// The number of the error `fn` raises, as the error screens know it (a
// platform fault by its number); 0 when it raises none.
inline int errorNumber(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const AppError& e) {
        return e.number();
    } catch (const PlatformError& e) {
        return errorNumberOf(e.kind());
    }
    return 0;
}

#define EXPECT_APP_ERROR(number, statement) \
    EXPECT_EQ(::pw::test::errorNumber([&] { statement; }), (number))

// `text` padded with blanks (or cut) to `width`.
inline std::string padded(std::string_view text, size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}
inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Row 25 at a report's page pause on the screen.
inline const std::string kPagePause = "Press any key for more or press <ESC> to exit...                                ";

// Lines of printed output, split at CR LF (a form feed stays at the start
// of the line after it); fails the test when a line ends otherwise.
std::vector<std::string> printedLines(const std::string& printed);

}  // namespace pw::test
