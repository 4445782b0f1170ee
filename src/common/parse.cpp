/*
 * Reads numbers out of typed text in two stages. leadingNumber filters the text by its rule and
 * rebuilds the leading number in the spelling from_chars accepts; decimal then converts it and
 * tells too large from too small. readNumber sits on top and turns a number out of range into an
 * error where the rule asks for it.
 */
#include "common/parse.h"

#include <charconv>
#include <string>
#include <system_error>

#include "platform/error.h"

namespace pw {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the first significant digit, plus one: positive for
// a magnitude of 1 or more. Only its sign is needed, so a long exponent is
// cut short.
long order(std::string_view t) {
    std::size_t i = t.empty() || t[0] != '-' ? 0 : 1;
    long intDigits = 0, leadingZeros = 0;
    bool significant = false, point = false;
    for (; i < t.size() && (isDigit(t[i]) || t[i] == '.'); ++i) {
        if (t[i] == '.') {
            point = true;
        } else if (t[i] != '0' || significant) {
            significant = true;
            if (!point) ++intDigits;
        } else if (point) {
            ++leadingZeros;
        }
    }
    long e = 0;
    if (i < t.size()) {
        bool negative = false;
        if (++i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        // Growth ends once e has six digits, so a long exponent can't overflow the long.
        for (; i < t.size(); ++i)
            if (e < 100000) e = e * 10 + (t[i] - '0');
        if (negative) e = -e;
    }
    // 0.001 gives -2, 250 gives 3; 1e-400 gives 1 - 400 = -399, so it counts as small.
    return (intDigits > 0 ? intDigits : -leadingZeros) + e;
}

template <class T>
bool decimal(std::string_view text, T& out) {
    T v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars reports too large and too small alike; the order separates them, and only too
    // large returns false.
    if (ec == std::errc::result_out_of_range) {
        out = 0;
        return order(text) <= 0;
    }
    // Text not taken whole reads as 0 and still returns true.
    out = ec == std::errc() && end == text.data() + text.size() ? v : 0;
    return true;
}

}  // namespace

bool decimalValue(std::string_view text, float& out) { return decimal(text, out); }
bool decimalValue(std::string_view text, double& out) { return decimal(text, out); }

LeadingNumber leadingNumber(std::string_view text, const NumberRule& rule) {
    // What the rule leaves of the text.
    std::string t;
    // The cut comes before the filter, so dropped characters use up firstChars too. Under
    // kEntryRule "$1,234.50" becomes "1234.50".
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
        if (c == '.' && !point) point = true;
        else if (isDigit(c)) r.digits = true;
        else break;
        number += c;
    }
    // A lone sign or point stops here with value 0 and never reaches from_chars.
    if (!r.digits) return r;
    // "1.5D+3" is rebuilt as "1.5e+3", which reads as 1500.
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
