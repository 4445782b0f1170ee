// Numeric entry, the readers of the number a text begins with, and the
// number forms. A typed line reads as a non-negative number; each reader
// agrees with the C library on the same digits; a float or double in the
// general or plain form reads back within 7 or 16 significant digits,
// through the entry reader where the form is one it can type (no sign, no
// exponent).
#include <cerrno>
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

template <class T>
void checkForms(T v, int digits) {
    if (!std::isfinite(v)) return;
    const std::string general = pw::numberForm(v);
    const std::string plain = pw::plainNumber(v);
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
        const double typed = pw::numericValue(plain);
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

// The number `text` begins with, found another way: the longest prefix of
// an optional sign, digits and one point, read by strtod.
struct Reference {
    double value = 0;
    bool digits = false, range = false;
};
Reference reference(std::string_view text, bool sign) {
    Reference r;
    std::size_t end = 0;
    if (sign && !text.empty() && (text[0] == '+' || text[0] == '-')) ++end;
    bool point = false;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || (text[end] == '.' && !point))) {
        if (text[end] == '.') point = true;
        else r.digits = true;
        ++end;
    }
    if (!r.digits) return r;
    std::string prefix(text.substr(0, end));
    // strtod takes "5." and ".5" as they are, and a sign.
    errno = 0;
    r.value = std::strtod(prefix.c_str(), nullptr);
    r.range = errno == ERANGE;
    return r;
}

void checkLeading(std::string_view text, bool sign) {
    const pw::LeadingNumber got = pw::leadingNumber(text, sign);
    const Reference want = reference(text, sign);
    FUZZ_CHECK(got.digits == want.digits, "'%.*s': digits %d", static_cast<int>(text.size()), text.data(), got.digits);
    if (!want.digits) {
        FUZZ_CHECK(got.value == 0 && !got.outOfRange, "'%.*s' without digits reads %.17g",
                   static_cast<int>(text.size()), text.data(), got.value);
        return;
    }
    if (got.outOfRange) {
        FUZZ_CHECK(want.range && got.value == 0, "'%.*s' out of range, strtod reads %.17g",
                   static_cast<int>(text.size()), text.data(), want.value);
        return;
    }
    FUZZ_CHECK(got.value == want.value || (want.range && std::fabs(want.value) < 1),
               "'%.*s' reads %.17g, strtod %.17g", static_cast<int>(text.size()), text.data(), got.value,
               want.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const double v = pw::numericValue(typed);
    FUZZ_CHECK(v >= 0 && std::isfinite(v), "'%.*s' reads %.17g", static_cast<int>(size), typed.data(), v);
    checkLeading(typed, false);
    checkLeading(typed, true);
    const double answer = pw::answerNumber(typed);
    FUZZ_CHECK(!std::isnan(answer), "answer '%.*s' is NaN", static_cast<int>(size), typed.data());
    try {
        (void)pw::dateFieldNumber(typed);
    } catch (const pw::AppError& e) {
        FUZZ_CHECK(e.number() == pw::err::Overflow, "error %d", e.number());
    }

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
