// Splitting terminal input into keys. A function key arrives as several
// bytes; it must count as one key press, or one F1 would turn several pages.
#pragma once

#include <cstddef>
#include <string_view>

namespace topicvue {

// Number of bytes that make up the first key of `input`, or 0 when the
// bytes so far are only the start of a longer key (a lone Esc, an
// unfinished escape sequence or UTF-8 character). The caller waits briefly
// for the rest and, when nothing more comes, takes what it has as one key.
std::size_t key_length(std::string_view input);

}  // namespace topicvue
