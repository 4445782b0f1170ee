#include "common/decimal.h"

#include <charconv>
#include <system_error>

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
        for (; i < t.size(); ++i)
            if (e < 100000) e = e * 10 + (t[i] - '0');
        if (negative) e = -e;
    }
    return (intDigits > 0 ? intDigits : -leadingZeros) + e;
}

template <class T>
bool decimal(std::string_view text, T& out) {
    T v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        out = 0;
        return order(text) <= 0;
    }
    out = ec == std::errc() && end == text.data() + text.size() ? v : 0;
    return true;
}

}  // namespace

bool decimalValue(std::string_view text, float& out) { return decimal(text, out); }
bool decimalValue(std::string_view text, double& out) { return decimal(text, out); }

}  // namespace pw
