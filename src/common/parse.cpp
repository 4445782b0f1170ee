#include "common/parse.h"

#include <charconv>
#include <string>

#include "platform/error.h"

namespace pw {

LeadingNumber leadingNumber(std::string_view text, bool sign) {
    LeadingNumber r;
    size_t end = 0;
    bool negative = false;
    if (sign && end < text.size() && (text[end] == '+' || text[end] == '-')) negative = text[end++] == '-';
    const size_t from = end;
    bool point = false;
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '.' && !point) point = true;
        else if (c >= '0' && c <= '9') r.digits = true;
        else break;
    }
    if (!r.digits) return r;
    std::string number(text.substr(from, end - from));
    if (number.front() == '.') number.insert(0, "0");
    double v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        r.outOfRange = true;
        return r;
    }
    r.value = negative ? -v : v;
    return r;
}

double typedNumber(std::string_view typed) {
    constexpr std::string_view kKept = "01234567890.";
    std::string kept;
    for (char c : typed.substr(0, 20))
        if (kKept.find(c) != std::string_view::npos) kept += c;
    return leadingNumber(kept).value;
}

double dateFieldNumber(std::string_view field) {
    const LeadingNumber n = leadingNumber(field);
    if (n.outOfRange) throw AppError(err::Overflow);
    return n.value;
}

double answerNumber(std::string_view answer) { return leadingNumber(answer, true).value; }

}  // namespace pw
