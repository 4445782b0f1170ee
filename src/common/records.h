#pragma once
// Data-file records with numbers in the plain number form: the file layer
// quotes text and writes lines; the number text is made here.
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

}  // namespace pw
