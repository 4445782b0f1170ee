// Built as C++17: the library's headers do not build as C++20 with every
// compiler.
#include "unit/pdf_reader.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <exception>

namespace pw::test {

// The pages are returned only if the whole document was read without an exception or a warning.
std::vector<std::string> pdfPageContents(const std::string& pdf) {
    QPDF q;
    // Keeps warnings from being printed; they are still collected for anyWarnings.
    q.setSuppressWarnings(true);
    try {
        q.processMemoryFile("document", pdf.data(), pdf.size());
        std::vector<std::string> pages;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(q).getAllPages()) {
            std::string content;
            for (QPDFObjectHandle s : page.getPageContents()) {
                const auto data = s.getStreamData(qpdf_dl_generalized);
                content.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            }
            pages.push_back(content);
        }
        // Asked after the loop, since decoding the page streams can raise warnings of its own.
        if (q.anyWarnings()) return {};
        return pages;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace pw::test
