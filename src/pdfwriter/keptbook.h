#pragma once
// The zip of a run's workbook made again without compressing anything
// again: the parts of a drawn workbook as they are, the kept sheets' own
// parts in place of their stand-ins'.
#include <string>
#include <vector>

#include "pdfwriter/workbook.h"

namespace pw {

// Copies the zip `drawn` to `joined`, a kept sheet's
// part for each part of the same name, and adds the new sheets' parts
// (those that are not kept) to `fresh`, with their data. Throws
// std::runtime_error when a zip cannot be read or written, or the stand-ins
// do not make the parts that are kept.
void joinParts(std::string& drawn, std::string& joined, const KeptSheets& kept, std::vector<ZipEntry>& fresh);

}  // namespace pw
