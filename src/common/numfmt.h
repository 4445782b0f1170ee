#pragma once
// The only place that turns numbers into text: the general number form, the
// print templates, cents rounding and whole dollars, never consulting the
// locale. Also the checked store of a formula's result into a 32-bit or
// 64-bit variable.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pw {

// General number form: sign character (blank or "-") and digits, 7
// significant digits for float, 16 for double, "E"/"D" exponents. No
// trailing blank; `numberWord` adds the blank written after a lone number.
std::string numberForm(float v);
std::string numberForm(double v);
inline std::string numberWord(float v) { return numberForm(v) + ' '; }
inline std::string numberWord(double v) { return numberForm(v) + ' '; }

// Plain number text: the general form without the sign blank of a
// non-negative value and without the trailing blank (used in data records
// and by the cents rounding).
std::string plainNumber(float v);
std::string plainNumber(double v);

// One value for a print template: a number, or text for a \  \ field.
using TemplateValue = std::variant<double, std::string_view>;
std::string printUsing(std::string_view tmpl, std::initializer_list<TemplateValue> values);

// A template's fields in order, as the documents show their values.
struct TemplateField {
    bool number = false;
    int places = 0;        // decimal places
    bool point = false;    // a point, with or without places ("######.")
    bool dollar = false;   // "$$"
    bool percent = false;  // a literal "%" right after it ("###.###_%")
};
std::vector<TemplateField> templateFields(std::string_view tmpl);
// A value as a number field of `places` decimal places rounds it, without
// blanks, "$" or the "%" of a value too wide: "437.50", "-2.07", "1235".
std::string fieldDecimal(double v, int places);

// Cents rounding, worked on the 7-digit text of the thousandths truncation.
float cents(float x);
// Rounded down to a whole number.
float wholeDollars(double x);

// Checked stores: non-finite raises error 11, out of range raises error 6.
float storeF(double v);
double storeD(double v);

}  // namespace pw
