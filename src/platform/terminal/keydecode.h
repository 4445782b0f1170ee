#pragma once
// Key sequences the terminal database did not know, decoded by hand: what
// follows an ESC in one burst of input.
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/terminal/backend.h"

namespace pw {

struct EscapeDecoding {
    std::size_t used;             // characters after the ESC that belong to it
    std::optional<KeyEvent> key;  // nothing: a chord no screen knows, dropped
};

// `after` holds the characters (as code points) that arrived right behind
// an ESC. A lone ESC is the Esc key; ESC with a printable character is an
// Alt chord, and an unknown sequence is swallowed whole, so neither is
// mistaken for Esc.
EscapeDecoding decodeEscape(std::u32string_view after);

// Keys of the numeric keypad in application mode, by their final character
// in ESC O x (also used for the terminal database's keypad names): the
// digits with Num Lock, so 8 and 2 carry the Up and Down scan codes.
std::optional<KeyEvent> keypadKey(char32_t final);

}  // namespace pw
