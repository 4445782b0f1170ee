/*
 * Follows printed output from lines and form feeds to pages, through a byte stream and back, and
 * on to a PDF. PrintedPages builds pages directly, while a Stream takes similar calls and yields
 * bytes that decode turns into a document holding both pages and report values. The page tests
 * compare line counts per page, where an empty page counts as 0 and so differs from no page. The
 * PDF tests search the finished bytes as plain text, so they rely on the exact spelling and
 * spacing of the dictionary entries.
 */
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
    // The search text is also the start of "/Type /Pages", so each hit is compared over 12
    // characters and the page tree is left out of the count.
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
    // The cases capture this helper by reference, so it has to be declared before them and outlive
    // them.
    auto lines = [](PrintedPages& p, int n) {
        for (int i = 0; i < n; ++i) p.line("x");
    };
    // A form feed ends the current page, but the next page exists only once something is printed
    // or ejected on it. Hence 41 lines and a form feed give {41}, while one line and two form
    // feeds give {1, 0}.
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
    // 81 characters, one too many: the b lands in column 80 and the c is dropped.
    p.line(std::string(79, 'a') + "bc");
    EXPECT_EQ(p.pages()[0][0], std::string(79, 'a') + "b");
}

// The pages reach the writer program whole: empty pages and lines, and
// every byte a line may hold (form feeds and line ends included).
TEST(PrintedPages, EncodedPagesReadBackEqual) {
    PrintedPages p;
    pw::doc::Stream s;
    // Each call goes to both objects, so p holds the pages that the decoded stream must equal.
    auto line = [&](std::string_view text) {
        p.line(text);
        s.line(text);
    };
    auto formFeed = [&] {
        p.formFeed();
        s.formFeed();
    };
    formFeed();
    std::string bytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    // 256 bytes in pieces of 80 make four lines, the last of 16 bytes; with the empty line below,
    // that page has 5.
    for (size_t at = 0; at < bytes.size(); at += 80) line(bytes.substr(at, 80));
    line("");
    formFeed();
    formFeed();
    for (int i = 0; i < 67; ++i) line("LINE " + std::to_string(i));
    const PrintedPages back = pw::doc::decode(s.bytes()).pages;
    EXPECT_EQ(back.pages(), p.pages());
    EXPECT_EQ(shape(back), (std::vector<size_t>{0, 5, 0, 66, 1}));
    EXPECT_TRUE(pw::doc::decode("").pages.empty());

    const std::string good = s.bytes();
    // The stream must be used up exactly: a valid one with its last byte missing, or with one byte
    // added, has to throw just like the malformed short ones.
    for (const auto& bad : {std::string("x\n"), good.substr(0, good.size() - 1), good + "0", std::string("L2\n1\na"),
                            std::string("L1\n2\na"), std::string("F1\n0\n"), std::string("T2\n1\nn1\n1")}) {
        EXPECT_THROW(pw::doc::decode(bad), std::runtime_error) << bad.substr(0, 20);
    }
}

// A report's values come back as they went: inputs before the table,
// totals and messages after it, cells with their formats.
TEST(ReportStream, ValuesReadBackEqual) {
    pw::doc::Stream s;
    s.report("LOAN SCHEDULE    $PENNYWIT");
    s.heading("          LOAN SCHEDULE");
    // Same text as the heading, but this call prints: it alone accounts for the single page
    // expected at the end.
    s.line("          LOAN SCHEDULE");
    s.input({"Amount Borrowed ", {true, "50000", ""}, ""});
    s.input({"Amount Invested each Period", {true, "25", ""}, "WEEKLY"});
    // The comma inside a column head must not split it in two.
    s.columns({"YEAR", "BALANCE, DUE"});
    s.chart({"Balance due by year", false, 1, {1}});
    s.row({{true, "1992", "0"}, {true, "49749.68", "#,##0.00"}});
    s.row({{false, "M18005555EE", ""}, {true, "-2.07", "\"$\"#,##0.00"}});
    s.total({"TOTAL", {true, "1355.27", ""}, ""});
    s.message("*** THIS LOAN WILL NEVER BE PAID OFF ***");
    // Opens a second report that receives no values; it must still come back, with no rows.
    s.report("SECOND");
    const pw::doc::Document d = pw::doc::decode(s.bytes());
    ASSERT_EQ(d.reports.size(), 2u);
    const pw::doc::Report& r = d.reports[0];
    EXPECT_EQ(r.name, "LOAN SCHEDULE    $PENNYWIT");
    EXPECT_EQ(r.heading, "          LOAN SCHEDULE");
    ASSERT_EQ(r.inputs.size(), 2u);
    EXPECT_EQ(r.inputs[1].unit, "WEEKLY");
    EXPECT_TRUE(r.inputs[0].value.number);
    EXPECT_EQ(r.heads, (std::vector<std::string>{"YEAR", "BALANCE, DUE"}));
    ASSERT_EQ(r.charts.size(), 1u);
    EXPECT_EQ(r.charts[0].series, std::vector<int>{1});
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][1].text, "-2.07");
    EXPECT_EQ(r.rows[1][1].format, "\"$\"#,##0.00");
    EXPECT_FALSE(r.rows[1][0].number);
    ASSERT_EQ(r.after.size(), 2u);
    // Totals and messages share one list in the order written, so the message follows the total at
    // index 1.
    EXPECT_EQ(r.after[1].label, "*** THIS LOAN WILL NEVER BE PAID OFF ***");
    EXPECT_TRUE(d.reports[1].rows.empty());
    EXPECT_EQ(d.pages.pages().size(), 1u);
}

TEST(RenderPdf, OnePageObjectPerPageInThePaperSize) {
    PrintedPages p;
    p.line("          LOAN SCHEDULE");
    p.formFeed();
    p.line("PAGE 2");
    p.formFeed();
    // The A4 text leaves off the closing bracket, so further decimals of the height would still
    // match.
    for (auto [paper, box] : {std::pair{Paper::Letter, "/MediaBox [ 0 0 612 792 ]"},
                              std::pair{Paper::A4, "/MediaBox [ 0 0 595.276 841.89"}}) {
        const std::string pdf = pw::renderDocument(p, paper);
        // Must come before the search below: on a document under 8 bytes, size() - 8 would wrap
        // around to a huge position.
        ASSERT_GT(pdf.size(), 200u);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        // Starting 8 bytes from the end leaves room for the 5 characters of the marker and up to 3
        // bytes after it.
        EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "not a whole document";
        EXPECT_EQ(pageObjects(pdf), 2);
        EXPECT_NE(pdf.find(box), std::string::npos) << box;
        // The base font, named and not embedded.
        EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
        EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
    }
}

TEST(RenderPdf, AnEmptyDocumentStillHasAPage) {
    // PrintedPages{} holds no pages at all, so the one counted here is supplied by the rendering.
    EXPECT_EQ(pageObjects(pw::renderDocument(PrintedPages{}, Paper::Letter)), 1);
}

}  // namespace
