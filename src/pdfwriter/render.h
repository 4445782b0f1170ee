#pragma once
// The PDF writer's own work: printed pages to a document, through libharu.
#include <string>
#include <string_view>

#include "platform/printing/document.h"

namespace pw {

// The whole document as bytes. Throws std::runtime_error when the PDF
// library fails.
std::string renderDocument(const PrintedPages& pages, Paper paper);
// The same with a chart page after the text of each report that has a
// table and a chart of it.
std::string renderDocument(const doc::Document& document, Paper paper);

// Code page 437 text in the base fonts' set.
std::string winAnsi(std::string_view cp437);

}  // namespace pw
