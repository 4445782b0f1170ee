#include "common/parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/error.h"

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
    // strtod rather than from_chars: the same correctly rounded value, and
    // from_chars would bring the maths library in at every start for its
    // rounding-mode calls. The numeric locale is always "C" here.
    errno = 0;
    const double v = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(v) || v == 0)) {  // beyond a double, or below its least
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
