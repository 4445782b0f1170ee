/*
 * Follows printed output from lines and form feeds to a finished PDF. PrintedPages divides the
 * text into pages, a Stream records the same text together with each report's values, decode turns
 * the bytes back into a Document, and renderDocument draws the pages and adds a chart page for a
 * report with a table. The last tests take the axis and label helpers of the charts by themselves.
 * The PDF checks search the raw bytes, so they need the page and font dictionaries to be written
 * as uncompressed text.
 */
#include "platform/printing/pdf.h"
#include "pdfwriter/chart.h"
#include "pdfwriter/chartpage.h"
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
    // An empty page counts as 0, which tells {1, 0}, a page with an empty one after it, from {1}.
    for (const auto& page : p.pages()) out.push_back(page.size());
    return out;
}

// The page objects of a document ("/Type /Pages" is the tree, not a page).
int pageObjects(const std::string& pdf) {
    int n = 0;
    // The search text is also the start of "/Type /Pages", so each hit is compared over 12
    // characters, the length of that longer name, before it counts.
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
    // A form feed ends the current page, but the next one exists only once something is put on it:
    // 41 lines and a form feed give {41}, and a second form feed then adds a 0. A full page does
    // not wait for a form feed, so 67 lines give {66, 1}.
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
    // 81 characters go in; the 80 that stay are the a's and the b.
    p.line(std::string(79, 'a') + "bc");
    EXPECT_EQ(p.pages()[0][0], std::string(79, 'a') + "b");
}

// The pages reach the writer program whole: empty pages and lines, and
// every byte a line may hold (form feeds and line ends included).
TEST(PrintedPages, EncodedPagesReadBackEqual) {
    PrintedPages p;
    pw::doc::Stream s;
    // Each line and form feed goes to both the pages and the stream, so p is the expected result
    // of decoding s.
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
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    // 256 bytes in slices of 80 make four lines, the last of 16 bytes. With the empty line after
    // them the page has five.
    for (size_t at = 0; at < bytes.size(); at += 80) line(bytes.substr(at, 80));
    line("");
    formFeed();
    formFeed();
    for (int i = 0; i < 67; ++i) line("LINE " + std::to_string(i));
    const PrintedPages back = pw::doc::decode(s.bytes()).pages;
    EXPECT_EQ(back.pages(), p.pages());
    // The form feed at the start gives the first 0, the two in a row end the page of five and
    // leave an empty one, and the 67 lines spill one onto the last page.
    EXPECT_EQ(shape(back), (std::vector<size_t>{0, 5, 0, 66, 1}));
    EXPECT_TRUE(pw::doc::decode("").pages.empty());

    const std::string good = s.bytes();
    // Damaged input must throw and not yield part of a document. Among the cases are the good
    // stream without its last byte and with one byte too many.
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
    s.line("          LOAN SCHEDULE");
    s.input({"Amount Borrowed ", {true, "50000", ""}, ""});
    s.input({"Amount Invested each Period", {true, "25", ""}, "WEEKLY"});
    // The comma in this head, like the quotes and comma in the format below, must survive as plain
    // text and not split the value.
    s.columns({"YEAR", "BALANCE, DUE"});
    s.chart({"Balance due by year", false, 1, {1}});
    // A cell is a number flag, its text and its format. Numbers travel as text, so the digits come
    // back exactly as given.
    s.row({{true, "1992", "0"}, {true, "49749.68", "#,##0.00"}});
    s.row({{false, "M18005555EE", ""}, {true, "-2.07", "\"$\"#,##0.00"}});
    s.total({"TOTAL", {true, "1355.27", ""}, ""});
    s.message("*** THIS LOAN WILL NEVER BE PAID OFF ***");
    s.report("SECOND");
    const pw::doc::Document d = pw::doc::decode(s.bytes());
    // Stops the test when the count is wrong, because the lines below index into the reports.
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
    // Totals and messages share one list in the order they were sent, a message keeping its text
    // in label.
    ASSERT_EQ(r.after.size(), 2u);
    EXPECT_EQ(r.after[1].label, "*** THIS LOAN WILL NEVER BE PAID OFF ***");
    EXPECT_TRUE(d.reports[1].rows.empty());
    // Only one line was printed, so the value records must add nothing to the text pages.
    EXPECT_EQ(d.pages.pages().size(), 1u);
}

TEST(RenderPdf, OnePageObjectPerPageInThePaperSize) {
    PrintedPages p;
    p.line("          LOAN SCHEDULE");
    p.formFeed();
    p.line("PAGE 2");
    p.formFeed();
    // The boxes are in points, 72 to the inch: Letter is 8.5 x 72 = 612 wide and 11 x 72 = 792
    // high. The A4 text stops short of the bracket, so further digits of the height are accepted.
    for (auto [paper, box] : {std::pair{Paper::Letter, "/MediaBox [ 0 0 612 792 ]"},
                              std::pair{Paper::A4, "/MediaBox [ 0 0 595.276 841.89"}}) {
        const std::string pdf = pw::renderDocument(p, paper);
        ASSERT_GT(pdf.size(), 200u);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        // The marker must lie within the last 8 bytes. The size check above has to come first, as
        // the subtraction would wrap around on a shorter string.
        EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos) << "not a whole document";
        EXPECT_EQ(pageObjects(pdf), 2);
        EXPECT_NE(pdf.find(box), std::string::npos) << box;
        // The base font, named and not embedded.
        EXPECT_NE(pdf.find("/BaseFont /Courier"), std::string::npos);
        EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
    }
}

TEST(RenderPdf, AnEmptyDocumentStillHasAPage) {
    // PrintedPages{} holds no page at all, so the single page has to come from the renderer.
    EXPECT_EQ(pageObjects(pw::renderDocument(PrintedPages{}, Paper::Letter)), 1);
}

// A run of reports as the printer hands them on: each report's records,
// its lines and form feeds among them.
struct Printed {
    int lines;
    bool table;  // rows and a chart of them
};
std::string run(const std::vector<Printed>& reports) {
    pw::doc::Stream s;
    for (const Printed& p : reports) {
        s.report("A REPORT    $PENNYWIT");
        s.heading("          A REPORT");
        s.columns({"YEAR", "BALANCE DUE"});
        if (p.table) s.chart({"Balance due by year", false, 1, {1}});
        // With a table, each line is paired with one row: i = 2 adds the year 1994 and 48200.5,
        // from 50000 - 2 * 900.
        for (int i = 0; i < p.lines; ++i) {
            s.line("LINE " + std::to_string(i));
            if (p.table)
                s.row({{true, std::to_string(1992 + i), "0"}, {true, std::to_string(50000 - i * 900) + ".5", "#,##0.00"}});
        }
        // Ends every report's last page, so the next report starts on a fresh one.
        s.formFeed();
    }
    return s.bytes();
}

// Each report knows the page its text ends on; the chart page of one with
// a table comes after it, and only there.
TEST(RenderPdf, AChartPageAfterEachReportWithATable) {
    struct Case {
        const char* name;
        std::vector<Printed> reports;
        std::vector<size_t> ends;  // the pages when each report's records end
        int pages;
    };
    // The ends count text pages only. 70 lines fill pages 1 and 2 and the next report ends on page
    // 3, giving {2, 3}; one chart makes 4 page objects. In the third case 2 lines take page 1 and
    // 67 lines take pages 2 and 3, and two charts make 5.
    const std::vector<Case> cases{
        {"one page and its chart", {{3, true}}, {1}, 2},
        {"a long report, then one without a table", {{70, true}, {2, false}}, {2, 3}, 4},
        {"two with tables", {{2, true}, {67, true}}, {1, 3}, 5},
        {"no table, no chart", {{2, false}}, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pw::doc::Document d = pw::doc::decode(run(c.reports));
        std::vector<size_t> ends;
        for (const auto& r : d.reports) ends.push_back(r.pages);
        EXPECT_EQ(ends, c.ends);
        const std::string pdf = pw::renderDocument(d, Paper::Letter);
        EXPECT_EQ(pageObjects(pdf), c.pages);
        // Helvetica may appear only when there are more PDF pages than text pages, that is, when a
        // chart was drawn.
        EXPECT_EQ(pdf.find("/BaseFont /Helvetica") != std::string::npos, c.pages > int(d.pages.pages().size()));
    }
    // The lines alone make the document they always made.
    const pw::doc::Document d = pw::doc::decode(run({{3, true}, {2, false}}));
    // Holds the text pages but no reports, so although the first report had a table, the result
    // must equal, byte for byte, the rendering of the pages alone.
    pw::doc::Document lines;
    lines.pages = d.pages;
    EXPECT_TRUE(pw::renderDocument(lines, Paper::A4) == pw::renderDocument(d.pages, Paper::A4));
}

// Round steps from 0 past the highest value (and below the lowest), and
// their labels in dollars or percent.
TEST(ChartAxis, RoundStepsAndMoneyLabels) {
    struct Case {
        double low, high;
        std::vector<double> steps;
    };
    // The steps run to the first one at or past each end: 49878.11 stops at 50000, while -915.56
    // needs a whole step down to -100000. With both ends at 0 the axis still runs from 0 to 1.
    for (const Case& c : std::vector<Case>{{0, 49878.11, {0, 10000, 20000, 30000, 40000, 50000}},
                                           {0, 457.37, {0, 100, 200, 300, 400, 500}},
                                           {-915.56, 403095.56, {-100000, 0, 100000, 200000, 300000, 400000, 500000}},
                                           {0, 12, {0, 2.5, 5, 7.5, 10, 12.5}},
                                           {0, 0, {0, 0.2, 0.4, 0.6, 0.8, 1}}}) {
        SCOPED_TRACE(c.high);
        const std::vector<double> got = pw::axisSteps(c.low, c.high);
        ASSERT_EQ(got.size(), c.steps.size());
        // Compared with a margin, because steps such as 0.6 have no exact binary value.
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.steps[k], 1e-9);
    }
    EXPECT_EQ(pw::axisLabel(50000, 10000, false), "$50,000");
    EXPECT_EQ(pw::axisLabel(1250000, 250000, false), "$1,250,000");
    // The minus sign goes before the dollar sign.
    EXPECT_EQ(pw::axisLabel(-100000, 100000, false), "-$100,000");
    EXPECT_EQ(pw::axisLabel(0, 100, false), "$0");
    EXPECT_EQ(pw::axisLabel(7.5, 2.5, true), "7.5%");
    EXPECT_EQ(pw::axisLabel(0.4, 0.2, false), "$0.4");
}

// What a chart says of its values: the head and unit of its axis, months
// as month and year.
TEST(ChartAxis, TitlesUnitsAndMonths) {
    pw::doc::Report r;
    r.heads = {"YEAR", "MONTH", "INTEREST PAID", "RATE"};
    // The second row has text where the first has a month and an amount, which tries the helpers
    // on cells that are not numbers.
    r.rows = {{{true, "1992", "0"}, {true, "3", "0"}, {true, "437.50", "#,##0.00"}, {true, "10.5", "0.0\"%\""}},
              {{true, "1992", "0"}, {false, "M", ""}, {false, "********", ""}, {true, "9", "0\"%\""}}};
    // both and rate differ only in their series, so the percent sign has to come from the column
    // named, here one whose cell formats carry it. Series count columns from 0, making 2 INTEREST
    // PAID.
    const pw::doc::Chart money{"", false, 1, {2}, 12}, both{"", false, 1, {2, 2}}, rate{"", false, 1, {3}};
    EXPECT_EQ(pw::axisTitle(r, money), "INTEREST PAID ($)");
    // With more than one series no single head fits, so the title falls back to AMOUNT.
    EXPECT_EQ(pw::axisTitle(r, both), "AMOUNT ($)");
    EXPECT_EQ(pw::axisTitle(r, rate), "RATE (%)");
    EXPECT_FALSE(pw::percentAxis(r, money));
    EXPECT_TRUE(pw::percentAxis(r, rate));
    EXPECT_TRUE(pw::monthlyTable(r));
    EXPECT_EQ(pw::categoryLabel(r, r.rows[0]), "Mar 1992");
    // A month cell that is not a number is used as the label itself, without the year.
    EXPECT_EQ(pw::categoryLabel(r, r.rows[1]), "M");
    const auto values = pw::seriesValues(r, 2);
    // One entry per row, valued or not, so that values stay in step with the rows.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], 437.5);
    EXPECT_FALSE(values[1]) << "a row that shows no number has no value";
    // The same row now has 3 under AGE. It is no longer read as March, and the label is the first
    // cell alone.
    r.heads[1] = "AGE";
    EXPECT_EQ(pw::categoryLabel(r, r.rows[0]), "1992");
}

}  // namespace
