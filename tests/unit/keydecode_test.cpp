/*
 * Runs decodeEscape over a table of character bursts as they stand after an Esc, and compares how
 * much each call takes and which key, if one, comes out. The Esc itself is neither in the text nor
 * in the count. The rows go from a lone Esc through Alt pairs, cursor keys, function keys and the
 * keypad to sequences no key sends, which must be taken without giving a key.
 */
#include <gtest/gtest.h>

#include "platform/terminal/keydecode.h"

namespace pw {
namespace {

TEST(DecodeEscape, SequencesTheDatabaseDidNotKnow) {
    using namespace kstate;
    const struct {
        const char* name;
        std::u32string after;
        // Characters of `after` taken; the others stay for the next read. "5rest" gives 1 and
        // leaves "rest", while "\r" gives 0 and is still to come as Enter.
        std::size_t used;
        // nullopt means that characters were taken and no key is reported, unlike keys::Esc with a
        // count of 0.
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
}

}  // namespace
}  // namespace pw
