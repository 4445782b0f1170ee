#include "bonds/portfolio.h"

#include "common/records.h"
#include "platform/files/files.h"

namespace pw::bonds {

void writeBond(DataFile& f, const Bond& b) { writeRecord(f, {b.serial, b.face, b.month, b.year}); }

Bond readBond(DataFile& f) {
    Bond b;
    b.serial = f.readText();
    b.face = f.readDouble();
    b.month = f.readFloat();
    b.year = f.readFloat();
    return b;
}

}  // namespace pw::bonds
