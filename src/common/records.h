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

// The next field as a number written by writeRecord. A field the writer
// never makes (other text, nan, inf, hexadecimal, a quoted field, a number
// beyond the type) refuses the file: error 13, naming it.
float readFloat(DataFile& f);
double readDouble(DataFile& f);

}  // namespace pw
