#pragma once
// Reading the number a typed text begins with. One reader; the entries
// differ only in its rule: which characters count, whether a sign and an
// exponent are read, and whether a number beyond the double range stops
// the calculation. Never consults the locale.
#include <cstddef>
#include <string_view>

#include "common/decimal.h"

namespace pw {

struct NumberRule {
    std::size_t firstChars = std::string_view::npos;  // only these count
    std::string_view keep = {};  // when given, every other character is dropped first
    bool dropBlanks = false;     // blanks and tabs anywhere are dropped first
    bool sign = false;           // an optional + or - before the digits
    bool exponent = false;       // E, e, D or d, an optional sign and digits
    bool overflowStops = false;  // beyond the double range: error 6, not 0
};

// A numeric entry: the first 20 characters, only "01234567890." kept;
// digits with at most one point.
inline constexpr NumberRule kEntryRule{20, "01234567890.", false, false, false, false};
// A field of a typed date (month, day or year): digits with at most one point.
inline constexpr NumberRule kDateFieldRule{std::string_view::npos, {}, false, false, false, true};
// The numeric value of an answer to a question (month and year answers):
// blanks skipped, sign, point and exponent allowed, no filter.
inline constexpr NumberRule kAnswerRule{std::string_view::npos, {}, true, true, true, true};

struct LeadingNumber {
    double value = 0;         // 0 when the text begins with no digit
    bool digits = false;      // a digit was seen
    bool outOfRange = false;  // more than a double holds (value is then 0)
};

// Digits with at most one point (".5" is a half, a second point ends the
// number), as the rule allows with a sign before and an exponent after;
// anything else ends the number. A number below the least double reads as 0.
LeadingNumber leadingNumber(std::string_view text, const NumberRule& rule);

// The value by the rule; beyond the double range 0, or error 6 when the
// rule says so.
double readNumber(std::string_view text, const NumberRule& rule);

inline double typedNumber(std::string_view typed) { return readNumber(typed, kEntryRule); }
inline double dateFieldNumber(std::string_view field) { return readNumber(field, kDateFieldRule); }
inline double answerNumber(std::string_view answer) { return readNumber(answer, kAnswerRule); }

}  // namespace pw
