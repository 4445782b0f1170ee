// Every report of every category, to the screen and to the printer, against
// the pages and printer files it has always made: whatever carries the
// reports' values, the text must not change by a byte. The goldens were
// taken from the reports as they were before their values were handed on;
// PENNYWIT_UPDATE_GOLDENS=1 writes them afresh (then read the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "screen/report_cases.h"
#include "support/app.h"
#include "support/files.h"
#include "support/keys.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

fs::path goldenDir() { return fs::path(PENNYWIT_SOURCE_DIR) / "tests" / "screen" / "golden"; }

// The screen at every key the report waits for (once while it stands),
// then the printer file.
std::string transcript(const Report& r, char to) {
    App app;
    if (r.files) r.files(app.dir);
    r.start(app, to);
    std::string out, last;
    for (int k = 0; k < 80; ++k) {
        app.probe([&](const Screen& s) {
            std::string now;
            for (int row = 1; row <= 25; ++row) now += s.row(row) + "\n";
            if (now != last) out += "--- screen\n" + now;
            last = now;
        });
        app.key(keys::chr(' '));
    }
    app.run();
    out += "--- printer\n" + app.printed();
    return out;
}


// The text printer's file of a report (its golden) as the writer's
// records: its lines and form feeds, no values.
std::string goldenLines(const char* name) {
    std::string text = slurp(goldenDir() / (std::string(name) + ".printer.txt"));
    text.erase(0, text.find("--- printer\n") + 12);
    doc::Stream records;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        if (line == "\f") records.formFeed();
        else records.line(line);
        at = end + 2;
    }
    return records.bytes();
}

// The document the writer makes of records alone.
std::string writerPdf(const fs::path& dir, const std::string& records) {
    spit(dir / "records", records);
    const std::string command =
        std::string(PENNYWIT_PDF_WRITER) + " <" + (dir / "records").string() + " >" + (dir / "text.pdf").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    return slurp(dir / "text.pdf");
}

// A report printed to a PDF by the app.
std::string appPdf(App& app, const Report& r, bool charts) {
    app.printer.setTarget((app.dir / "R.pdf").string());
    app.printer.setPdfWriter(PENNYWIT_PDF_WRITER);
    app.printer.setCharts(charts);
    if (r.files) r.files(app.dir);
    r.start(app, 'P');
    app.run();
    return slurp(app.dir / "R.pdf");
}

// The page content streams of a document, in order.
std::vector<std::string> contentStreams(const std::string& pdf) {
    std::vector<std::string> out;
    for (size_t at = pdf.find("stream\r\n"); at != std::string::npos; at = pdf.find("stream\r\n", at)) {
        at += 8;
        const size_t end = pdf.find("endstream", at);
        if (end == std::string::npos) break;
        out.push_back(pdf.substr(at, end - at));
        at = end + 9;
    }
    return out;
}

// The PDF of a printed report is the writer's document of the printer
// file's lines: the lines the PDF is made of are the text's, byte for byte.
// Without charts it is that document itself.
TEST(ReportGoldens, ThePdfIsMadeOfThePrinterFilesLines) {
    for (const char* name : {"loan-monthly", "annuity-range-title", "retirement-lack-of-funds", "bonds-many-title",
                             "funds-long-title"}) {
        SCOPED_TRACE(name);
        App app;
        const std::string pdf = appPdf(app, report(name), false);
        EXPECT_TRUE(pdf == writerPdf(app.dir, goldenLines(name)));
    }
}

// With its chart page the text pages are still those of the printer
// file's lines: each text page's content, byte for byte, in order, and one
// page more where the report has a table over the years.
TEST(ReportGoldens, AChartPageLeavesTheTextPagesAsTheyWere) {
    for (auto [name, charted] : {std::pair{"loan-monthly", true}, std::pair{"annuity-range-title", true},
                                 std::pair{"retirement-lack-of-funds", true}, std::pair{"bonds-many-title", false},
                                 std::pair{"funds-long-title", true}}) {
        SCOPED_TRACE(name);
        App app;
        const std::vector<std::string> got = contentStreams(appPdf(app, report(name), true));
        const std::vector<std::string> text = contentStreams(writerPdf(app.dir, goldenLines(name)));
        ASSERT_FALSE(text.empty());
        // The chart page is the last: its report ends on the last text page.
        ASSERT_GE(got.size(), text.size());
        EXPECT_TRUE(std::equal(text.begin(), text.end(), got.begin()));
        EXPECT_EQ(got.size() - text.size(), charted ? 1u : 0u);
    }
}

TEST(ReportGoldens, ScreenPagesAndPrinterFilesAreAsTheyWere) {
    const bool update = std::getenv("PENNYWIT_UPDATE_GOLDENS") != nullptr;
    for (const Report& r : reports()) {
        for (char to : {'S', 'P'}) {
            const std::string name = std::string(r.name) + (to == 'S' ? ".screen" : ".printer") + ".txt";
            SCOPED_TRACE(name);
            const std::string got = transcript(r, to);
            if (update) {
                fs::create_directories(goldenDir());
                spit(goldenDir() / name, got);
                continue;
            }
            const std::string want = slurp(goldenDir() / name);
            ASSERT_FALSE(want.empty()) << "no golden " << name;
            EXPECT_TRUE(got == want) << "differs from " << (goldenDir() / name).string();
        }
    }
}

}  // namespace
}  // namespace pw::test
