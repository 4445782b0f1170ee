#include "common/records.h"

#include "common/parse.h"
#include "common/error.h"

namespace pw {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from i on, at least `least`; returns where they end.
std::size_t digitsFrom(std::string_view t, std::size_t i, std::size_t least, std::size_t& count) {
    count = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++count;
    return count >= least ? i : std::string_view::npos;
}

// At least one digit, the last not 0 (the form keeps no trailing zeros).
bool fraction(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (!isDigit(c)) return false;
    return t.back() != '0';
}

template <class T>
T readNumberField(DataFile& f) {
    const DataFile::RawField field = f.readRaw();
    std::string_view digits = field.text;
    T v = 0;
    if (!field.quoted && decimalForm(digits)) {
        // As decimalValue takes it: no "+", "e" for every exponent letter.
        if (digits[0] == '+') digits.remove_prefix(1);
        std::string text(digits);
        for (char& c : text)
            if (c == 'D' || c == 'd') c = 'e';
        if (decimalValue(text, v)) return v;
    }
    throw AppError(ioerr::BadNumber, f.name() + ": not a number this program writes: \"" + field.text +
                                         "\"; the file is left as it was");
}

}  // namespace

bool plainForm(std::string_view t) {
    if (!t.empty() && t[0] == '-') {
        t.remove_prefix(1);
        if (t == "0") return false;  // zero has no sign
    }
    if (t == "0") return true;
    if (t.empty()) return false;
    const std::size_t exp = t.find_first_of("ED");
    if (exp != std::string_view::npos) {
        // Scientific: one digit 1-9, its other digits after a point, then
        // the signed power of ten in two or three digits.
        const std::string_view mant = t.substr(0, exp), power = t.substr(exp + 1);
        if (mant.empty() || mant[0] < '1' || mant[0] > '9') return false;
        if (mant.size() > 1 && (mant[1] != '.' || !fraction(mant.substr(2)))) return false;
        if (power.size() < 3 || power.size() > 4 || (power[0] != '+' && power[0] != '-')) return false;
        std::size_t n = 0;
        if (digitsFrom(power, 1, 2, n) != power.size()) return false;
        return power.size() == 3 || power[1] != '0';
    }
    // Fixed: whole digits without a leading 0, or none before a point; the
    // decimals end in a digit other than 0.
    std::size_t n = 0;
    const std::size_t end = digitsFrom(t, 0, 0, n);
    if (n > 0 && t[0] == '0') return false;
    if (end == t.size()) return n > 0;
    return t[end] == '.' && fraction(t.substr(end + 1));
}

bool decimalForm(std::string_view t) {
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
    std::size_t whole = 0, decimals = 0;
    std::size_t i = digitsFrom(t, 0, 0, whole);
    if (i < t.size() && t[i] == '.') i = digitsFrom(t, i + 1, 0, decimals);
    if (whole + decimals == 0) return false;
    if (i == t.size()) return true;
    if (std::string_view("EeDd").find(t[i]) == std::string_view::npos) return false;
    if (++i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t power = 0;
    return digitsFrom(t, i, 1, power) == t.size();
}

float readFloat(DataFile& f) { return readNumberField<float>(f); }
double readDouble(DataFile& f) { return readNumberField<double>(f); }

}  // namespace pw
