#pragma once
// Printed reports as a PDF document, set in the PDF base font Courier,
// which every reader has, so no font is embedded.
#include <string>

#include "platform/printing/pages.h"

namespace pw {

// The whole document as bytes, made by the PDF writer program at `writer`
// (pennywit-pdf): the library it needs is loaded by that program only, not
// by the calculator at every start. Text is code page 437, as on the
// screen. Throws std::runtime_error when the writer cannot run or fails.
std::string renderPdf(const PrintedPages& pages, Paper paper, const std::string& writer);

}  // namespace pw
