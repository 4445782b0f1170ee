/*
 * Writes and reads one bond record; both functions must keep the same field order, since fields
 * are recognised by position.
 */
#include "bonds/portfolio.h"

#include "common/records.h"
#include "platform/files/files.h"

namespace pw::bonds {

void writeBond(DataFile& f, const Bond& b) { writeRecord(f, {b.serial, b.face, b.month, b.year}); }

Bond readBond(DataFile& f) {
    Bond b;
    b.serial = f.readText();
    b.face = readDouble(f);
    b.month = readFloat(f);
    b.year = readFloat(f);
    return b;
}

}  // namespace pw::bonds
