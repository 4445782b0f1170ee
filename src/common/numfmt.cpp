#include "common/numfmt.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <stdexcept>

#include "common/error.h"

namespace pw {

namespace {

// Decimal digits of a positive value: value = 0.d[0..n) x 10^point, no
// leading or trailing zeros (n == 0 means the value is zero).
struct Digits {
    // Longest exact expansion is a subnormal double: 1074 places after the point.
    char d[1100];
    int n = 0;
    int point = 0;
};

// The exact expansion of a finite a > 0. a = M x 2^q has exactly -q decimal
// places when q < 0, so fixed notation with that many places is exact and
// no rounding ever reaches the digits we look at.
void exactDigits(double a, Digits& out) {
    // Read off the bits (the significand with its hidden bit, and the
    // power of two of its last place) rather than through frexp.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
    const int q = (biased ? biased : 1) - 1075 + std::countr_zero(m);
    const int places = q < 0 ? -q : 0;

    // to_chars, not printf: the same exact digits, and never a comma for
    // the point whatever the numeric locale says.
    const auto [end, ec] = std::to_chars(out.d, out.d + sizeof out.d, a, std::chars_format::fixed, places);
    if (ec != std::errc()) throw std::logic_error("no room for the digits of a double");
    // Compact in place: drop the point and the leading zeros.
    int n = 0;
    int point = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const char* p = out.d; p != end; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenDigit && *p == '0') {
            if (seenPoint) --point;
            continue;
        }
        seenDigit = true;
        out.d[n++] = *p;
        if (!seenPoint) ++point;
    }
    while (n > 0 && out.d[n - 1] == '0') --n;
    out.n = n;
    out.point = point;
}

// Keep `keep` leading digits; half up on the first dropped digit of the exact
// expansion (to_chars alone would round half to even).
void roundHalfUp(Digits& x, int keep) {
    if (keep >= x.n) return;
    if (keep < 0) {
        x.n = 0;
        return;
    }
    const bool up = x.d[keep] >= '5';
    x.n = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && x.d[i] == '9') --i;
        if (i < 0) {
            x.d[0] = '1';
            x.n = 1;
            ++x.point;
        } else {
            ++x.d[i];
            x.n = i + 1;
        }
    } else {
        while (x.n > 0 && x.d[x.n - 1] == '0') --x.n;
    }
}

std::string nonFinite(double v) {
    // Checked stores keep these out of every variable; show them plainly.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    return v < 0 ? "-inf" : "inf";
}

// General form without the sign character.
std::string magnitudeForm(double v, int sig, char expChar) {
    if (v == 0) return "0";
    Digits x;
    exactDigits(std::fabs(v), x);
    roundHalfUp(x, sig);
    const int k = x.n;
    const int p = x.point;  // k + e
    const int e = p - k;
    std::string s;
    s.reserve(24);
    if (std::abs(e) <= sig && p <= sig) {
        if (e >= 0) {
            s.append(x.d, k);
            s.append(e, '0');
        } else if (p > 0) {
            s.append(x.d, p);
            s += '.';
            s.append(x.d + p, k - p);
        } else {
            s += '.';
            s.append(-p, '0');
            s.append(x.d, k);
        }
        return s;
    }
    s += x.d[0];
    if (k > 1) {
        s += '.';
        s.append(x.d + 1, k - 1);
    }
    s += expChar;
    const int ex = p - 1;
    s += ex < 0 ? '-' : '+';
    char buf[8];
    const int ax = std::abs(ex);
    if (ax < 10) s += '0';
    s.append(buf, std::to_chars(buf, buf + sizeof buf, ax).ptr);
    return s;
}

std::string form(double v, int sig, char expChar, bool signBlank) {
    if (!std::isfinite(v)) return (signBlank && !(v < 0) ? " " : "") + nonFinite(v);
    std::string body = magnitudeForm(v, sig, expChar);
    if (v < 0) return '-' + body;
    return signBlank ? ' ' + body : body;
}

struct NumberField {
    int intHashes = 0;
    bool dollar = false;
    bool point = false;
    int places = 0;
};

void writeNumber(std::string& out, const NumberField& f, double v) {
    const int width = f.intHashes + (f.dollar ? 2 : 0) + (f.point ? 1 + f.places : 0);
    if (!std::isfinite(v)) {
        out += '%';
        out += nonFinite(v);
        return;
    }
    const bool neg = v < 0;
    Digits x;
    if (v != 0) {
        exactDigits(std::fabs(v), x);
        roundHalfUp(x, x.point + f.places);
    }
    auto digitAt = [&x](int i) { return i >= 0 && i < x.n ? x.d[i] : '0'; };

    const int intLen = x.n > 0 && x.point > 0 ? x.point : 0;
    const int fixedLen = (neg ? 1 : 0) + (f.dollar ? 1 : 0) + (f.point ? 1 + f.places : 0);
    // A 0 before the point only when there is a position for it (or nothing
    // else would be written).
    bool leadingZero = false;
    if (intLen == 0) leadingZero = !f.point || fixedLen + 1 <= width || fixedLen > width;
    const int len = fixedLen + intLen + (leadingZero ? 1 : 0);

    if (len > width) {
        out += '%';
    } else {
        out.append(width - len, ' ');
    }
    if (neg) out += '-';
    if (f.dollar) out += '$';
    for (int i = 0; i < intLen; ++i) out += digitAt(i);
    if (leadingZero) out += '0';
    if (f.point) {
        out += '.';
        for (int i = 0; i < f.places; ++i) out += digitAt(x.point + i);
    }
}

// One piece of a template, from position i: a literal character (plain,
// or the one after "_"), a text field (\ \, as wide as it is written) or a
// number field (#, $$#, with or without a point and places).
struct Piece {
    enum Kind { Literal, Text, Number } kind = Literal;
    std::size_t end = 0;  // where the next piece starts
    char literal = 0;
    std::size_t width = 0;  // of a text field
    NumberField number;
};

Piece pieceAt(std::string_view tmpl, std::size_t i) {
    const std::size_t n = tmpl.size();
    const char c = tmpl[i];
    Piece p;
    if (c == '_') {
        if (i + 1 < n) ++i;
        p.literal = tmpl[i];
        p.end = i + 1;
        return p;
    }
    if (c == '\\') {
        std::size_t j = i + 1;
        while (j < n && tmpl[j] == ' ') ++j;
        if (j < n && tmpl[j] == '\\') {
            p.kind = Piece::Text;
            p.width = j - i + 1;
            p.end = j + 1;
            return p;
        }
    }
    const bool dollar = c == '$' && i + 2 < n && tmpl[i + 1] == '$' && tmpl[i + 2] == '#';
    if (c == '#' || dollar) {
        p.kind = Piece::Number;
        NumberField& f = p.number;
        f.dollar = dollar;
        std::size_t j = dollar ? i + 2 : i;
        while (j < n && tmpl[j] == '#') ++j, ++f.intHashes;
        if (j < n && tmpl[j] == '.') {
            f.point = true;
            ++j;
            while (j < n && tmpl[j] == '#') ++j, ++f.places;
        }
        p.end = j;
        return p;
    }
    p.literal = c;
    p.end = i + 1;
    return p;
}

[[noreturn]] void templateMisuse(std::string_view tmpl, const char* what) {
    throw std::invalid_argument(std::string(what) + " in template \"" + std::string(tmpl) + '"');
}

}  // namespace

std::string numberForm(float v) { return form(v, 7, 'E', true); }
std::string numberForm(double v) { return form(v, 16, 'D', true); }
std::string plainNumber(float v) { return form(v, 7, 'E', false); }
std::string plainNumber(double v) { return form(v, 16, 'D', false); }

std::string printUsing(std::string_view tmpl, std::initializer_list<TemplateValue> values) {
    std::string out;
    out.reserve(tmpl.size() + 8);
    auto next = values.begin();
    std::size_t lastFieldEnd = std::string::npos;
    const std::size_t n = tmpl.size();
    std::size_t i = 0;

    // A field without a value ends the line right after the previous field.
    auto endLine = [&]() {
        if (lastFieldEnd != std::string::npos) out.resize(lastFieldEnd);
        return out;
    };

    while (i < n) {
        const Piece p = pieceAt(tmpl, i);
        i = p.end;
        if (p.kind == Piece::Literal) {
            out += p.literal;
            continue;
        }
        if (next == values.end()) return endLine();
        if (p.kind == Piece::Text) {
            const auto* s = std::get_if<std::string_view>(&*next++);
            if (!s) templateMisuse(tmpl, "number given for a text field");
            const std::string_view shown = s->substr(0, p.width);
            out += shown;
            out.append(p.width - shown.size(), ' ');
        } else {
            const auto* v = std::get_if<double>(&*next++);
            if (!v) templateMisuse(tmpl, "text given for a number field");
            writeNumber(out, p.number, *v);
        }
        lastFieldEnd = out.size();
    }
    if (next != values.end()) templateMisuse(tmpl, "more values than fields");
    return out;
}

std::vector<TemplateField> templateFields(std::string_view tmpl) {
    std::vector<TemplateField> out;
    for (std::size_t i = 0; i < tmpl.size();) {
        const Piece p = pieceAt(tmpl, i);
        i = p.end;
        if (p.kind == Piece::Text) out.push_back({});
        if (p.kind != Piece::Number) continue;
        TemplateField f;
        f.number = true;
        f.dollar = p.number.dollar;
        f.point = p.number.point;
        f.places = p.number.places;
        f.percent = tmpl.substr(p.end, 2) == "_%";
        out.push_back(f);
    }
    return out;
}

std::string fieldDecimal(double v, int places) {
    NumberField f;
    f.intHashes = 48;
    f.point = places > 0;
    f.places = places;
    std::string out;
    writeNumber(out, f, v);
    out.erase(0, out.find_first_not_of(' '));
    return out;
}

float cents(float x) {
    const double xd = x;
    const auto t = static_cast<float>(std::floor(xd * 1000.0) / 1000.0);
    const std::string s = plainNumber(t);
    const auto dot = s.find('.');
    const bool up = dot != std::string::npos && s.find('E') == std::string::npos &&
                    s.size() - dot - 1 == 3 && s[dot + 3] >= '5';
    // The cut to the cent is a 32-bit value, and so is the cent added to it:
    // 367.9599 comes out as 367.96002, not 367.95999, which the balances
    // carried from month to month depend on.
    const float r = static_cast<float>(std::floor(xd * 100.0) / 100.0);
    if (!up) return r;
    return static_cast<float>(static_cast<double>(r) + 0.01f);
}

float wholeDollars(double x) { return storeF(std::floor(x)); }

float storeF(double v) {
    if (!std::isfinite(v)) throw AppError(err::DivisionByZero);
    // Halfway between FLT_MAX and 2^128: from here on the float would be infinite.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (std::fabs(v) >= kFloatOverflow) throw AppError(err::Overflow);
    return static_cast<float>(v);
}

double storeD(double v) {
    if (!std::isfinite(v)) throw AppError(err::DivisionByZero);
    return v;
}

}  // namespace pw
