#include <gtest/gtest.h>

#include "platform/terminal/keydecode.h"

namespace pw {
namespace {

TEST(DecodeEscape, SequencesTheDatabaseDidNotKnow) {
    using namespace kstate;
    const struct {
        const char* name;
        std::u32string after;
        std::size_t used;
        std::optional<KeyEvent> key;
    } cases[] = {
        {"lone Esc", U"", 0, keys::Esc},
        {"Esc then Enter in one burst", U"\r", 0, keys::Esc},
        {"Alt+x is no Esc", U"x", 1, std::nullopt},
        {"Alt+5 types nothing", U"5rest", 1, std::nullopt},
        {"Alt+Esc", U"\x1b", 1, KeyEvent{27, scan::Esc, Alt}},
        {"unknown CSI swallowed", U"[99~", 4, std::nullopt},
        {"CSI Up", U"[A", 2, keys::Up},
        {"CSI Ctrl+Down", U"[1;5B", 5, keys::ext(scan::Down, CursorBlock | Ctrl)},
        {"CSI Shift+Up", U"[1;2A", 5, keys::ext(scan::Up, CursorBlock | LShift)},
        {"old F2", U"[12~", 4, keys::F2},
        {"old Alt+F4", U"[14;3~", 6, keys::ext(scan::F4, Alt)},
        {"SS3 F3", U"OR", 2, keys::F3},
        // A control key is no final: ESC O was Alt+O, and the key is its own.
        {"Alt+O then Enter", U"O\r", 1, std::nullopt},
        {"Alt+O then Backspace", U"O\x7f", 1, std::nullopt},
        {"Alt+O then Esc", U"O\x1b", 1, std::nullopt},
        {"Linux console F2", U"[[B", 3, keys::F2},
        {"Linux console F5", U"[[E", 3, std::nullopt},
        {"ESC [ [ then Enter", U"[[\r", 2, std::nullopt},
        {"SS3 Shift+F1", U"O2P", 3, keys::ext(scan::F1, LShift)},
        {"keypad 8 is Up with Num Lock", U"Ox", 2, KeyEvent{'8', scan::Up, NumLock}},
        {"keypad 2 is Down with Num Lock", U"Or", 2, KeyEvent{'2', scan::Down, NumLock}},
        {"keypad 5", U"Ou", 2, KeyEvent{'5', 0, NumLock}},
        {"keypad point", U"On", 2, KeyEvent{'.', 0, NumLock}},
        {"keypad Enter", U"OM", 2, keys::Enter},
        {"cut-off CSI", U"[1;", 3, std::nullopt},
        // What no key sends is read to its end and dropped, whatever its
        // numbers (they must not overflow) or markers.
        {"huge modifier", U"[1;333333333333~", 16, std::nullopt},
        {"huge modifier on an arrow", U"[1;333333333333A", 16, std::nullopt},
        {"huge first number", U"[99999999999999999999;2A", 24, std::nullopt},
        {"modifier beyond the known ones", U"[1;17A", 6, std::nullopt},
        {"private marker", U"[?1;2A", 6, std::nullopt},
        {"marker after the numbers", U"[12>~", 5, std::nullopt},
        {"third parameter", U"[1;2;5A", 7, std::nullopt},
        {"third parameter on a function key", U"[12;1;3~", 8, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EscapeDecoding d = decodeEscape(c.after);
        EXPECT_EQ(d.used, c.used);
        EXPECT_EQ(d.key, c.key);
    }
    // Cut off: the back end waits for no more, but a reader of raw bytes does.
    for (std::u32string cut : {U"[", U"[1;", U"O", U"O5", U"[["}) {
        SCOPED_TRACE(std::string(cut.begin(), cut.end()));
        EXPECT_FALSE(decodeEscape(cut).complete);
    }
    EXPECT_TRUE(decodeEscape(U"[A").complete);
}

// Raw input split into key presses (the help viewer reads its keys so): a
// function key or Esc sequence is one press, so F1 or an arrow turns one
// page, never several.
TEST(KeyLength, EachPressIsOneKey) {
    const struct {
        std::string_view bytes;
        std::size_t length;  // 0: wait for the rest
    } cases[] = {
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
        {"\x1bO\r", 2},         // Alt-O, then Enter of its own
        {"\x1bO\x1a", 2},       // Alt-O, then Ctrl-Z of its own
        {"\x1b\r", 1},          // Esc, then Enter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(keyLength(c.bytes), c.length);
    }
}

}  // namespace
}  // namespace pw
