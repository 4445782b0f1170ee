#pragma once
// The PDF writer's own work: printed pages to a document, through libharu.
#include <string>

#include "platform/printing/document.h"

namespace pw {

// The whole document as bytes. Throws std::runtime_error when the PDF
// library fails.
std::string renderDocument(const PrintedPages& pages, Paper paper);

}  // namespace pw
