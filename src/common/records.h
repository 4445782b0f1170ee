#pragma once
// Data-file records with numbers in the plain number form: the file layer
// quotes text and splits lines into fields; the number text is made and
// read here.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/numfmt.h"
#include "platform/files/files.h"

namespace pw {

struct RecordField {
    RecordField(float v) : field(Field::raw(plainNumber(v))) {}
    RecordField(double v) : field(Field::raw(plainNumber(v))) {}
    RecordField(std::string_view text) : field(text) {}
    RecordField(const char* text) : field(text) {}
    RecordField(const std::string& text) : field(text) {}
    Field field;
};

inline void writeRecord(DataFile& f, std::initializer_list<RecordField> fields) {
    std::vector<Field> out;
    out.reserve(fields.size());
    for (const auto& x : fields) out.push_back(x.field);
    f.writeRecord(out);
}
inline void writeRecord(DataFile&& f, std::initializer_list<RecordField> fields) { writeRecord(f, fields); }

// True for the text of a number field as writeRecord makes it: the plain
// form of a float or a double, either exponent letter.
bool plainForm(std::string_view text);

// True for a plain decimal number, as files edited by hand or made by other
// tools hold them: an optional sign, digits with at most one point (at
// least one digit), an optional exponent (E, e, D or d, optional sign,
// digits). "18.00", "+5", ".5", "1.5E2"; never "nan", "inf" or "0x1p4".
bool decimalForm(std::string_view text);

// The next field as a number. A field that is no plain decimal (other
// text, nan, inf, hexadecimal, a quoted field) or a number beyond the type
// refuses the file: error 13, naming it.
float readFloat(DataFile& f);
double readDouble(DataFile& f);

}  // namespace pw
