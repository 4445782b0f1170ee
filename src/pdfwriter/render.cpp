/*
 * Draws printed text pages and reports' chart pages into one PDF with libharu and returns its
 * bytes. Text is converted from code page 437 line by line and set in Courier on a fixed grid, and
 * each chart page is slotted in by the number of text pages before it. libharu reports errors
 * through a callback that stores the first one, and renderDocument checks that store between steps
 * and throws.
 */
#include "pdfwriter/render.h"
#include "pdfwriter/properties.h"
#include "pdfwriter/chartpage.h"
#include "platform/terminal/cp437.h"

#include <hpdf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace pw {

namespace {

constexpr double kFontSize = 10;     // Courier: 6 points a column
constexpr double kColumnWidth = 6;
constexpr double kTopMargin = 36;    // half an inch above and below
constexpr double kBottomMargin = 36;

// Lets unique_ptr free the document when a check throws as well as on return.
struct DocDeleter {
    void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};

// Keeps the first error, as later ones may only follow from it. It returns normally rather than
// throw through the library's C code; check() throws afterwards.
void onError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    auto* first = static_cast<std::pair<HPDF_STATUS, HPDF_STATUS>*>(data);
    if (first->first == 0) *first = {error, detail};
}

}  // namespace

// The base fonts know the Windows Latin 1 set, which holds the letters of
// code page 437 but none of its box or block glyphs.
std::string winAnsi(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    // One byte comes out for each one in, so columns hold. The unsigned type keeps bytes from 0x80
    // up from becoming negative indexes.
    for (unsigned char c : cp437) {
        const unsigned u = kCp437[c];
        // In these ranges the code point is also the WinAnsi byte: 0x82 is U+00E9 and comes out as
        // 0xE9, while a box line such as U+2500 becomes a question mark. No zero byte comes out,
        // so c_str() later gives the whole line.
        if ((u >= 0x20 && u < 0x7f) || (u >= 0xa0 && u <= 0xff)) out += static_cast<char>(u);
        else if (u == 0x0192) out += static_cast<char>(0x83);  // florin
        else out += '?';
    }
    return out;
}

std::string renderDocument(const PrintedPages& printed, Paper paper) {
    doc::Document d;
    d.pages = printed;
    return renderDocument(d, paper);
}

std::string renderDocument(const doc::Document& document, Paper paper) {
    // The library holds this pair's address, so it is declared before the document and outlives
    // it.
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
    PdfFonts chartFonts;
    // Adds the chart pages of reports whose text ends after `after` pages, in report order. The
    // Helvetica fonts are fetched at the first chart, so a document without charts does not load
    // them.
    auto chartPages = [&](size_t after) {
        for (const doc::Report& r : document.reports) {
            if (r.pages != after || !hasChartPage(r)) continue;
            if (!chartFonts.regular) {
                chartFonts = {HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding"),
                              HPDF_GetFont(doc.get(), "Helvetica-Bold", "WinAnsiEncoding")};
                check();
            }
            addChartPage(doc.get(), paper, r, chartFonts);
            check();
        }
    };

    // Each report's chart page after the page its text ends on.
    const std::vector<PrintedPages::Page> blank(1);
    const bool charts = std::any_of(document.reports.begin(), document.reports.end(), hasChartPage);
    // With neither text nor charts, one empty page is drawn. With charts alone the list stays
    // empty, and the call for 0 below draws them all that belong before any text.
    const auto& pages = document.pages.empty() && !charts ? blank : document.pages.pages();
    chartPages(0);
    std::string text;
    for (size_t at = 0; at < pages.size(); ++at) {
        const auto& lines = pages[at];
        HPDF_Page page = HPDF_AddPage(doc.get());
        HPDF_Page_SetSize(page, paper == Paper::A4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER,
                          HPDF_PAGE_PORTRAIT);
        const double width = HPDF_Page_GetWidth(page), height = HPDF_Page_GetHeight(page);
        // Letter leaves 720 of its 792 points for the lines; A4 is taller, so the same number of
        // lines stands further apart.
        const double pitch = (height - kTopMargin - kBottomMargin) / PrintedPages::kLines;
        // Centred, on a whole column, so the text keeps its columns when a
        // reader lays the page out as fixed-pitch text.
        const double left =
            std::round((width - PrintedPages::kColumns * kColumnWidth) / 2 / kColumnWidth) * kColumnWidth;
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, kFontSize);
        for (size_t i = 0; i < lines.size(); ++i) {
            text = winAnsi(lines[i]);
            if (text.find_first_not_of(' ') == std::string::npos) continue;
            // PDF heights count up from the bottom edge. Line i fills the slot ending i + 1
            // pitches below the top margin, and its baseline sits a quarter pitch above the slot's
            // end, leaving room for descenders.
            const double baseline = height - kTopMargin - pitch * static_cast<double>(i + 1) + 0.25 * pitch;
            HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(baseline), text.c_str());
        }
        HPDF_Page_EndText(page);
        check();
        // `at` is an index while a report's `pages` is a count, hence the one added.
        chartPages(at + 1);
    }

    HPDF_SaveToStream(doc.get());
    check();
    std::string bytes(HPDF_GetStreamSize(doc.get()), '\0');
    // Passed in as the room in the buffer and set by the read to the bytes delivered, to which the
    // string is then cut.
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
