#pragma once
// Reading the number a text begins with. One scanner; the named readers
// differ only in what they drop first and what they do with a sign or a
// number beyond the double range.
#include <string_view>

namespace pw {

struct LeadingNumber {
    double value = 0;       // 0 when the text begins with no digit
    bool digits = false;    // a digit was seen
    bool outOfRange = false;  // more than a double holds (value is then 0)
};

// Digits with at most one point (".5" is a half), after an optional sign
// when `sign` is set; anything else ends the number.
LeadingNumber leadingNumber(std::string_view text, bool sign = false);

// A typed numeric entry: its first 20 characters, only "0123456789." kept.
double typedNumber(std::string_view typed);
// A field of a typed date (month, day or year): a number beyond the double
// range raises the overflow.
double dateFieldNumber(std::string_view field);
// An answer read as it was typed, a leading sign allowed; anything else
// first reads as 0, and so does a number beyond the double range.
double answerNumber(std::string_view answer);

}  // namespace pw
