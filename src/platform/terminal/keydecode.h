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
    bool complete = true;         // false: the sequence runs past what came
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

// The state bits of xterm's modifier parameter (1 + 1 Shift, 2 Alt, 4 Ctrl),
// as in ESC [ 1 ; 5 A or the database's kUP5.
std::uint8_t modifierState(int param);

// Raw terminal input split into key presses, for a program that reads the
// bytes itself: how many make up the first key, or 0 while they are only
// the start of one (a lone Esc, an unfinished sequence or UTF-8
// character). Esc twice is two presses here.
std::size_t keyLength(std::string_view input);

}  // namespace pw
