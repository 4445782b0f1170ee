// Every report of every category, to the screen and to the printer, against
// the pages and printer files it has always made: whatever carries the
// reports' values, the text must not change by a byte. The goldens were
// taken from the reports as they were before their values were handed on;
// PENNYWIT_UPDATE_GOLDENS=1 writes them afresh (then read the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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


// The PDF of a printed report is the writer's document of the printer
// file's lines: the lines the PDF is made of are the text's, byte for byte.
TEST(ReportGoldens, ThePdfIsMadeOfThePrinterFilesLines) {
    for (const char* name : {"loan-monthly", "annuity-range-title", "retirement-lack-of-funds", "bonds-many-title",
                             "funds-long-title"}) {
        SCOPED_TRACE(name);
        const Report& r = report(name);
        App app;
        app.printer.setTarget((app.dir / "R.pdf").string());
        app.printer.setPdfWriter(PENNYWIT_PDF_WRITER);
        if (r.files) r.files(app.dir);
        r.start(app, 'P');
        app.run();
        // The text printer's file of the same report, as the writer's records.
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
        spit(app.dir / "records", records.bytes());
        const std::string command = std::string(PENNYWIT_PDF_WRITER) + " <" + (app.dir / "records").string() + " >" +
                                    (app.dir / "text.pdf").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_TRUE(slurp(app.dir / "R.pdf") == slurp(app.dir / "text.pdf"));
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
