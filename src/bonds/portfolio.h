#pragma once
// One bond record of a portfolio file: quoted serial number, face value
// (16 digits), purchase month and year (7 digits), CR LF.
#include <string>

namespace pw {
class DataFile;
}

namespace pw::bonds {

inline constexpr const char* kExtension = ".MNY";

struct Bond {
    std::string serial;
    double face = 0;
    float month = 0, year = 0;
};

// A serial number's double quote would end its field early; the record
// layer writes it as an apostrophe, so the record still reads back.
void writeBond(DataFile& f, const Bond& b);
// The next four fields; past the end of the file, error 62.
Bond readBond(DataFile& f);

}  // namespace pw::bonds
