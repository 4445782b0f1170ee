#include "platform/printing/pdf.h"
#include "pdfwriter/render.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using pw::Paper;
using pw::PrintedPages;

namespace {

// Each page's line count.
std::vector<size_t> shape(const PrintedPages& p) {
    std::vector<size_t> out;
    for (const auto& page : p.pages()) out.push_back(page.size());
    return out;
}

// The page objects of a document ("/Type /Pages" is the tree, not a page).
int pageObjects(const std::string& pdf) {
    int n = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

TEST(PrintedPages, FormFeedsAndFullPagesMakeThePages) {
    struct Case {
        const char* name;
        std::function<void(PrintedPages&)> print;
        std::vector<size_t> pages;
    };
    auto lines = [](PrintedPages& p, int n) {
        for (int i = 0; i < n; ++i) p.line("x");
    };
    const std::vector<Case> cases{
        {"nothing", [](PrintedPages&) {}, {}},
        {"a report ending in a form feed: no empty page after it",
         [&](PrintedPages& p) { lines(p, 41); p.formFeed(); }, {41}},
        {"no form feed at the end", [&](PrintedPages& p) { lines(p, 3); }, {3}},
        {"the next report starts on a new page",
         [&](PrintedPages& p) { lines(p, 41); p.formFeed(); lines(p, 2); p.formFeed(); }, {41, 2}},
        {"a report without a final form feed goes on on the same page",
         [&](PrintedPages& p) { lines(p, 3); lines(p, 2); p.formFeed(); }, {5}},
        {"two form feeds leave an empty page", [&](PrintedPages& p) { lines(p, 1); p.formFeed(); p.formFeed(); }, {1, 0}},
        {"a form feed first ejects an empty page", [&](PrintedPages& p) { p.formFeed(); lines(p, 1); }, {0, 1}},
        {"66 lines fill a page", [&](PrintedPages& p) { lines(p, 66); p.formFeed(); }, {66}},
        {"the 67th line goes to the next page", [&](PrintedPages& p) { lines(p, 67); p.formFeed(); }, {66, 1}},
        {"empty lines count", [](PrintedPages& p) { p.line(""); p.line(""); p.formFeed(); }, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedPages p;
        c.print(p);
        EXPECT_EQ(shape(p), c.pages);
    }
}

TEST(PrintedPages, ALineIsCutAtEightyColumns) {
    PrintedPages p;
    p.line(std::string(79, 'a') + "bc");
    EXPECT_EQ(p.pages()[0][0], std::string(79, 'a') + "b");
}

// The pages reach the writer program whole: empty pages and lines, and
// every byte a line may hold (form feeds and line ends included).
TEST(PrintedPages, EncodedPagesReadBackEqual) {
    PrintedPages p;
    p.formFeed();
    std::string bytes;
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    for (size_t at = 0; at < bytes.size(); at += 80) p.line(bytes.substr(at, 80));
    p.line("");
    p.formFeed();
    p.formFeed();
    for (int i = 0; i < 67; ++i) p.line("LINE " + std::to_string(i));
    const PrintedPages back = pw::decodePages(pw::encodePages(p));
    EXPECT_EQ(back.pages(), p.pages());
    EXPECT_EQ(shape(back), (std::vector<size_t>{0, 5, 0, 66, 1}));
    EXPECT_TRUE(pw::decodePages(pw::encodePages(PrintedPages{})).empty());

    const std::string good = pw::encodePages(p);
    for (const auto& bad : {std::string(""), std::string("x\n"), good.substr(0, good.size() - 1), good + "0",
                                  std::string("1\n67\n"), std::string("1\n1\n81\n") + std::string(81, 'a')}) {
        EXPECT_THROW(pw::decodePages(bad), std::runtime_error) << bad.substr(0, 20);
    }
}

TEST(RenderPdf, OnePageObjectPerPageInThePaperSize) {
    PrintedPages p;
    p.line("          LOAN SCHEDULE");
    p.formFeed();
    p.line("PAGE 2");
    p.formFeed();
    for (auto [paper, box] : {std::pair{Paper::Letter, "/MediaBox [ 0 0 612 792 ]"},
                              std::pair{Paper::A4, "/MediaBox [ 0 0 595.276 841.89"}}) {
        const std::string pdf = pw::renderDocument(p, paper);
        ASSERT_GT(pdf.size(), 200u);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "not a whole document";
        EXPECT_EQ(pageObjects(pdf), 2);
        EXPECT_NE(pdf.find(box), std::string::npos) << box;
        // The base font, named and not embedded.
        EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
        EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
    }
}

TEST(RenderPdf, AnEmptyDocumentStillHasAPage) {
    EXPECT_EQ(pageObjects(pw::renderDocument(PrintedPages{}, Paper::Letter)), 1);
}

}  // namespace
