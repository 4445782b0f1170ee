// Terminal input split into key presses: a function key or Esc sequence is
// one press, so F1 or an arrow turns one page, never several.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "keys.h"

namespace {

TEST(Keys, EachPressIsOneKey) {
    struct Case {
        std::string_view bytes;
        std::size_t length;  // 0: wait for the rest
    };
    const std::array<Case, 20> cases{{
        {"", 0},
        {"a", 1},
        {"ab", 1},
        {"\r", 1},
        {"\x03", 1},            // Ctrl-C is just a key here
        {"\x1b", 0},            // Esc alone, or the start of a sequence
        {"\x1b\x1b", 1},        // Esc twice
        {"\x1bx", 2},           // Alt-x
        {"\x1bOP", 3},          // F1 (xterm)
        {"\x1bO", 0},
        {"\x1b[11~", 5},        // F1 (rxvt, screen)
        {"\x1b[11~\r", 5},      // F1 then Enter: two keys
        {"\x1b[1;5P", 6},       // Ctrl-F1
        {"\x1b[A", 3},          // Up
        {"\x1b[", 0},
        {"\x1b[1", 0},
        {"\x1b[[A", 4},         // F1 (Linux console)
        {"\x1b[[", 0},
        {"\xc3\xa9", 2},        // a UTF-8 letter
        {"\xc3", 0},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(topicvue::key_length(c.bytes), c.length);
    }
}

}  // namespace
