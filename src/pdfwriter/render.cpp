#include "pdfwriter/render.h"
#include "pdfwriter/properties.h"
#include "platform/terminal/cp437.h"

#include <hpdf.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace pw {

namespace {

// The base fonts know the Windows Latin 1 set, which holds the letters of
// code page 437 but none of its box or block glyphs.
char toWinAnsi(unsigned char c) {
    const unsigned u = kCp437[c];
    if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff)) return static_cast<char>(u);
    if (u == 0x0192) return static_cast<char>(0x83);  // florin
    return '?';
}

constexpr double kFontSize = 10;     // Courier: 6 points a column
constexpr double kColumnWidth = 6;
constexpr double kTopMargin = 36;    // half an inch above and below
constexpr double kBottomMargin = 36;

struct DocDeleter {
    void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};

void onError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* first = static_cast<std::pair<HPDF_STATUS, HPDF_STATUS>*>(data);
    if (first->first == 0) *first = {error, detail};
}

}  // namespace

std::string renderDocument(const PrintedPages& printed, Paper paper) {
    std::pair<HPDF_STATUS, HPDF_STATUS> error{0, 0};
    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocDeleter> doc(HPDF_New(onError, &error));
    if (!doc) throw std::runtime_error("PDF library: out of memory");
    auto check = [&] {
        if (error.first != 0)
            throw std::runtime_error("PDF library error " + std::to_string(error.first) + "/" +
                                     std::to_string(error.second));
    };
    HPDF_SetCompressionMode(doc.get(), HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_CREATOR, kDocumentCreator);
    HPDF_SetInfoAttr(doc.get(), HPDF_INFO_TITLE, kDocumentTitle);
    HPDF_Font font = HPDF_GetFont(doc.get(), "Courier", "WinAnsiEncoding");
    check();

    const std::vector<PrintedPages::Page> blank(1);
    const auto& pages = printed.empty() ? blank : printed.pages();
    std::string text;
    for (const auto& lines : pages) {
        HPDF_Page page = HPDF_AddPage(doc.get());
        HPDF_Page_SetSize(page, paper == Paper::A4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER,
                          HPDF_PAGE_PORTRAIT);
        const double width = HPDF_Page_GetWidth(page), height = HPDF_Page_GetHeight(page);
        const double pitch = (height - kTopMargin - kBottomMargin) / PrintedPages::kLines;
        // Centred, on a whole column, so the text keeps its columns when a
        // reader lays the page out as fixed-pitch text.
        const double left =
            std::round((width - PrintedPages::kColumns * kColumnWidth) / 2 / kColumnWidth) * kColumnWidth;
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, kFontSize);
        for (size_t i = 0; i < lines.size(); ++i) {
            text.clear();
            for (unsigned char c : lines[i]) text += toWinAnsi(c);
            if (text.find_first_not_of(' ') == std::string::npos) continue;
            const double baseline = height - kTopMargin - pitch * static_cast<double>(i + 1) + 0.25 * pitch;
            HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(baseline), text.c_str());
        }
        HPDF_Page_EndText(page);
        check();
    }

    HPDF_SaveToStream(doc.get());
    check();
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc.get());
    HPDF_ReadFromStream(doc.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    // Reading to the end of the stream reports "end of stream"; that is not
    // a failure.
    if (error.first != 0 && error.first != HPDF_STREAM_EOF) check();
    bytes.resize(size);
    return bytes;
}

}  // namespace pw
