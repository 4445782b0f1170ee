#pragma once
// Printed reports as a document, made by the document writer program
// (pennywit-pdf): a PDF of the pages a line printer would have made, set in
// the PDF base font Courier, which every reader has, so no font is
// embedded; or a workbook of the reports' values. The libraries it needs
// are loaded by that program only, not by the calculator at every start.
#include <string>

#include "platform/printing/document.h"

namespace pw {

class FileReplacement;

enum class DocumentKind { Pdf, Workbook };

// Runs the writer at `writer` on the report records that `records` holds
// (a file, read from its start), and hands the document it makes to `out`
// a block at a time, so the document never sits in this process. Text is
// code page 437, as on the screen. `kept` (or -1) is a file the writer
// keeps what it has drawn in, for the run: with it, each call draws only
// the records added since. Throws std::runtime_error when the writer cannot
// run or fails, and what `out.write` throws.
void writeDocument(int records, DocumentKind kind, Paper paper, const std::string& writer, FileReplacement& out,
                   int kept = -1);

}  // namespace pw
