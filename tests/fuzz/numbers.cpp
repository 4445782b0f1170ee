// Numeric entry, the one reader of the number a text begins with under
// each entry's rule, and the number forms. A typed line reads as a
// non-negative number; the reader agrees with the C library on the same
// digits; each form has the digits that printf's exact expansion rounded
// half up gives; a float or double in the
// general or plain form reads back within 7 or 16 significant digits,
// through the entry reader where the form is one it can type (no sign, no
// exponent).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/parse.h"
#include "fuzz_check.h"
#include "common/error.h"

namespace {

double readBack(std::string s) {
    for (char& c : s)
        if (c == 'D') c = 'E';
    return std::strtod(s.c_str(), nullptr);
}

// |got - want| within half a unit of the last of `digits` significant
// digits, and the half ulp that reading the text back may add. Long double,
// so that a unit below the smallest subnormal double still counts.
bool withinDigits(double got, double want, int digits) {
    if (want == 0) return got == 0;
    const long double w = std::fabs(static_cast<long double>(want));
    const long double unit = std::pow(10.0L, std::floor(std::log10(w)) - digits + 1);
    const long double slack = std::fmax(w * 0x1p-52L, 0x1p-1074L);
    return std::fabs(static_cast<long double>(got) - want) <= unit * 0.5L + slack;
}

// The general form made another way: the exact expansion from printf's %e
// with every digit, rounded half up by hand, laid out as the form says.
template <class T>
std::string referenceForm(T v, int sig, char expChar) {
    if (v == 0) return " 0";
    static char buf[1200];
    std::snprintf(buf, sizeof buf, "%.800e", std::fabs(static_cast<double>(v)));
    std::string d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') d += *p;
    int e10 = std::atoi(p + 1);  // power of ten of d[0]
    bool up = d[static_cast<std::size_t>(sig)] >= '5';
    d.resize(static_cast<std::size_t>(sig));
    if (up) {
        int i = sig - 1;
        while (i >= 0 && d[static_cast<std::size_t>(i)] == '9') d[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++e10;
        } else {
            ++d[static_cast<std::size_t>(i)];
        }
    }
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    const int k = static_cast<int>(d.size());
    const int point = e10 + 1;  // k + e
    const int e = point - k;
    std::string s = v < 0 ? "-" : " ";
    if (std::abs(e) <= sig && point <= sig) {
        if (e >= 0) s += d + std::string(static_cast<std::size_t>(e), '0');
        else if (point > 0) s += d.substr(0, static_cast<std::size_t>(point)) + '.' + d.substr(static_cast<std::size_t>(point));
        else s += '.' + std::string(static_cast<std::size_t>(-point), '0') + d;
        return s;
    }
    s += d[0];
    if (k > 1) s += '.' + d.substr(1);
    char ex[8];
    std::snprintf(ex, sizeof ex, "%c%c%02d", expChar, e10 < 0 ? '-' : '+', std::abs(e10));
    return s + ex;
}

template <class T>
void checkForms(T v, int digits) {
    if (!std::isfinite(v)) return;
    const std::string general = pw::numberForm(v);
    const std::string plain = pw::plainNumber(v);
    const std::string other = referenceForm(v, digits, sizeof(T) == sizeof(float) ? 'E' : 'D');
    FUZZ_CHECK(general == other, "%.17g: form '%s', made another way '%s'", static_cast<double>(v), general.c_str(),
               other.c_str());
    FUZZ_CHECK(general.size() >= 2 && (general[0] == ' ' || general[0] == '-'), "form '%s'", general.c_str());
    FUZZ_CHECK(general == (v < 0 ? plain : ' ' + plain), "'%s' against '%s'", general.c_str(), plain.c_str());
    const double back = readBack(plain);
    // Rounded to 16 digits, the very largest doubles show a number past the
    // double range: reading that text back is an overflow, not a fault.
    if (std::isinf(back) && sizeof(T) == sizeof(double) && std::fabs(v) >= 1.797693134862315e308) return;
    FUZZ_CHECK(withinDigits(back, v, digits), "%.17g shown as '%s' reads %.17g", static_cast<double>(v),
               plain.c_str(), back);
    // Typed into an entry, the digits of a plain positive form mean the same.
    if (v > 0 && plain.find_first_of("ED") == std::string::npos && plain.size() <= 20) {
        const double typed = pw::typedNumber(plain);
        FUZZ_CHECK(typed == back, "'%s' typed reads %.17g", plain.c_str(), typed);
    }
    // Cents rounding and whole dollars stay numbers.
    if constexpr (sizeof(T) == sizeof(float)) {
        const float c = pw::cents(v);
        FUZZ_CHECK(!std::isnan(c), "cents(%.9g) is NaN", static_cast<double>(v));
        (void)pw::wholeDollars(v);
    }
    try {
        (void)pw::storeF(static_cast<double>(v));
    } catch (const pw::AppError&) {
    }
}

// The number `text` begins with under a rule, found another way: the text
// cut and filtered as the rule says, then the longest prefix of an optional
// sign, digits with one point and an exponent, read by strtod.
struct Reference {
    double value = 0;
    bool digits = false, range = false;
};
Reference reference(std::string_view text, const pw::NumberRule& rule) {
    std::string t;
    for (char c : text.substr(0, rule.firstChars))
        if (!(rule.dropBlanks && (c == ' ' || c == '\t')) &&
            (rule.keep.empty() || rule.keep.find(c) != std::string_view::npos))
            t += c;
    Reference r;
    std::size_t end = 0;
    if (rule.sign && !t.empty() && (t[0] == '+' || t[0] == '-')) ++end;
    bool point = false;
    while (end < t.size() && ((t[end] >= '0' && t[end] <= '9') || (t[end] == '.' && !point))) {
        if (t[end] == '.') point = true;
        else r.digits = true;
        ++end;
    }
    if (!r.digits) return r;
    std::string prefix = t.substr(0, end);
    if (rule.exponent && end < t.size() && std::string_view("EeDd").find(t[end]) != std::string_view::npos) {
        std::size_t j = end + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t first = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j > first) prefix += 'e' + t.substr(end + 1, j - end - 1);
    }
    // strtod takes "5." and ".5" as they are, and a sign.
    errno = 0;
    r.value = std::strtod(prefix.c_str(), nullptr);
    r.range = errno == ERANGE;
    return r;
}

void checkLeading(std::string_view text, const pw::NumberRule& rule, const char* which) {
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), 80));
    const pw::LeadingNumber got = pw::leadingNumber(text, rule);
    const Reference want = reference(text, rule);
    FUZZ_CHECK(got.digits == want.digits, "%s '%.*s': digits %d", which, n, text.data(), got.digits);
    if (!want.digits) {
        FUZZ_CHECK(got.value == 0 && !got.outOfRange, "%s '%.*s' without digits reads %.17g", which, n, text.data(),
                   got.value);
        return;
    }
    if (got.outOfRange) {
        FUZZ_CHECK(want.range && std::isinf(want.value) && got.value == 0, "%s '%.*s' out of range, strtod %.17g",
                   which, n, text.data(), want.value);
        try {
            (void)pw::readNumber(text, rule);
            FUZZ_CHECK(!rule.overflowStops, "%s '%.*s' beyond a double reads", which, n, text.data());
        } catch (const pw::AppError& e) {
            FUZZ_CHECK(rule.overflowStops && e.number() == pw::err::Overflow, "%s: error %d", which, e.number());
        }
        return;
    }
    // Below the least double strtod may keep a sign or a last subnormal
    // step of its own; both are 0 or all but 0.
    FUZZ_CHECK(got.value == want.value || (want.range && std::fabs(want.value) < 1 && std::fabs(got.value) < 1e-300),
               "%s '%.*s' reads %.17g, strtod %.17g", which, n, text.data(), got.value, want.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const double v = pw::typedNumber(typed);
    FUZZ_CHECK(v >= 0 && std::isfinite(v), "'%.*s' reads %.17g", static_cast<int>(size), typed.data(), v);
    FUZZ_CHECK(v == pw::leadingNumber(typed, pw::kEntryRule).value, "entry '%.*s'", static_cast<int>(size),
               typed.data());
    checkLeading(typed, pw::kEntryRule, "entry");
    checkLeading(typed, pw::kDateFieldRule, "date field");
    checkLeading(typed, pw::kAnswerRule, "answer");

    // The same bytes as numbers of both widths.
    if (size >= sizeof(float)) {
        float f;
        std::memcpy(&f, data, sizeof f);
        checkForms(f, 7);
    }
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        checkForms(d, 16);
    }
    checkForms(static_cast<float>(v), 7);
    checkForms(v, 16);
    return 0;
}
