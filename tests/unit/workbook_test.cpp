#include "pdfwriter/workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sheet is named after its report: at most 31 characters, what comes
// before "$PENNYWIT", numbered from the second of a name on, in any case.
TEST(SheetName, AfterTheReportShortAndNumberedOnRepeat) {
    std::vector<std::string> taken;
    const std::string loan = "LOAN SCHEDULE               $PENNYWIT              ";
    EXPECT_EQ(pw::sheetName(loan, taken), "LOAN SCHEDULE");
    EXPECT_EQ(pw::sheetName(loan, taken), "LOAN SCHEDULE (2)");
    EXPECT_EQ(pw::sheetName(loan, taken), "LOAN SCHEDULE (3)");
    const std::string longName = "A REPORT WITH A NAME FAR LONGER THAN A SHEET TAKES";
    EXPECT_EQ(pw::sheetName(longName, taken), "A REPORT WITH A NAME FAR LONGER");
    const std::string second = pw::sheetName(longName, taken);
    EXPECT_EQ(second, "A REPORT WITH A NAME FAR LO (2)");
    EXPECT_LE(second.size(), 31u);
    taken.push_back("Savings");
    EXPECT_EQ(pw::sheetName("SAVINGS", taken), "SAVINGS (2)");
    EXPECT_EQ(pw::sheetName("  [A]:B*C?/D\\  ", taken), "A  B C  D");
    EXPECT_EQ(pw::sheetName("", taken), "REPORT");
}

// A workbook comes out whole even of reports without a table.
TEST(RenderWorkbook, AZipOfOneSheetPerReport) {
    std::vector<pw::doc::Report> reports(2);
    reports[0].name = "LOAN SCHEDULE";
    reports[0].heads = {"YEAR", "BALANCE DUE"};
    reports[0].rows = {{{true, "1992", "0"}, {true, "49749.68", "#,##0.00"}}};
    reports[0].charts = {{"Balance due by year", false, 1, {1}}};
    reports[1].name = "LOAN SCHEDULE";
    const std::string book = pw::renderWorkbook(reports);
    EXPECT_EQ(book.substr(0, 4), std::string("PK\3\4", 4));
    EXPECT_NE(book.find("xl/worksheets/sheet2.xml"), std::string::npos);
    EXPECT_NE(book.find("xl/charts/chart1.xml"), std::string::npos);
    EXPECT_EQ(book.find("xl/charts/chart2.xml"), std::string::npos);
    // A chart series out of the table is refused, not written.
    reports[0].charts = {{"Out of the table", false, 1, {5}}};
    EXPECT_THROW(pw::renderWorkbook(reports), std::runtime_error);
}

}  // namespace
