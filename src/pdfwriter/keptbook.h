#pragma once
// The zip of a run's workbook made of the kept sheets' parts as they were
// compressed and a workbook drawn of the new sheets alone: their parts
// numbered on from the kept ones, and the parts that list every sheet made
// again. Written out as it is made, so the writer holds no whole document.
#include <string>

#include "pdfwriter/workbook.h"

namespace pw {

// Joins `drawn` (a workbook of the new sheets of `added`, after a first,
// empty sheet that stands for the kept ones when `placeholder`) with the
// sheets `kept` holds, to `out`. Completes `added` with the new sheets'
// names as the workbook writes them, their defined names and their parts.
// Throws std::runtime_error when a zip cannot be read or written, or the
// drawn workbook is not what it is expected to be.
void writeJoinedBook(std::string& drawn, bool placeholder, const KeptSheets& kept, KeptSheets::Added& added, int out);

}  // namespace pw
