#pragma once
// A PDF as a reader that did not write it sees it (libqpdf).
#include <string>
#include <vector>

namespace pw::test {

// The content of each page, in order, as it draws; empty when the reader
// finds fault with the document.
std::vector<std::string> pdfPageContents(const std::string& pdf);

}  // namespace pw::test
