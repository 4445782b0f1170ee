/*
 * Filters a typed text by its rule, then scans sign, digits, point and exponent into a string that
 * decimalValue converts. readNumber turns an out-of-range result into an error where the rule asks
 * for it.
 */
#include "common/parse.h"

#include <string>

#include "common/error.h"

namespace pw {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

LeadingNumber leadingNumber(std::string_view text, const NumberRule& rule) {
    // What the rule leaves of the text.
    std::string t;
    // The cut to firstChars comes before the filter, so dropped characters use up places too;
    // under kEntryRule "$1,250.50" leaves "1250.50".
    for (char c : text.substr(0, rule.firstChars)) {
        if (rule.dropBlanks && (c == ' ' || c == '\t')) continue;
        if (!rule.keep.empty() && rule.keep.find(c) == std::string_view::npos) continue;
        t += c;
    }
    LeadingNumber r;
    std::size_t i = 0;
    // The number as from_chars takes it: "-" only, "e" for every exponent.
    std::string number;
    if (rule.sign && i < t.size() && (t[i] == '+' || t[i] == '-'))
        if (t[i++] == '-') number += '-';
    bool point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        // A second point fails both tests and ends the number: "1.2.3" gives 1.2.
        if (c == '.' && !point) point = true;
        else if (isDigit(c)) r.digits = true;
        else break;
        number += c;
    }
    // A lone sign or point stops here with value 0 and is not reported as out of range.
    if (!r.digits) return r;
    if (rule.exponent && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponent += t[j++];
        const std::size_t first = j;
        while (j < t.size() && isDigit(t[j])) exponent += t[j++];
        // "1e" and "1e+" are the 1 alone.
        if (j > first) number += exponent;
    }
    r.outOfRange = !decimalValue(number, r.value);
    return r;
}

double readNumber(std::string_view text, const NumberRule& rule) {
    const LeadingNumber n = leadingNumber(text, rule);
    if (n.outOfRange && rule.overflowStops) throw AppError(err::Overflow, "number out of range: " + std::string(text));
    return n.value;
}

}  // namespace pw
