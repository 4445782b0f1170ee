// The reports as data: a workbook and CSV files of the reports of one run,
// read back by readers that did not write them (tests/screen/
// check_documents.py: openpyxl, csv, zipfile) and held against the text
// printer's file of each report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen/report_cases.h"
#include "support/app.h"
#include "support/files.h"
#include "support/keys.h"

namespace pw::test {
namespace {

namespace fs = std::filesystem;

struct Printed {
    const char* name;
    int charts;
};
// One of each kind of table, the loan schedule twice (its sheet name
// repeats), a message below a table and one with a total.
const std::vector<Printed> kRun = {
    {"loan-annual", 2},     {"loan-monthly-range", 2},       {"annuity", 1}, {"fixed", 1},
    {"periodic", 1},        {"retirement-lack-of-funds", 1}, {"bonds", 0},   {"funds", 1},
    {"loan-never-paid-off", 2},
};

// The system's Python, where Debian's python3-openpyxl is.
const std::string kPython = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
bool haveReader() { return std::system((kPython + " -c 'import openpyxl' 2>/dev/null").c_str()) == 0; }

// Every report of the run to `target`, one after the other; and each to a
// text file of its own, whose names come back.
std::vector<std::string> printRun(App& app, const std::string& target) {
    app.printer.setTarget((app.dir / target).string());
    app.printer.setPdfWriter(PENNYWIT_PDF_WRITER);
    std::vector<std::string> texts;
    for (const Printed& p : kRun) {
        const Report& r = report(p.name);
        if (r.files) r.files(app.dir);
        r.start(app, 'P');
        app.key(keys::Esc);  // back to the main menu
        App text;
        if (r.files) r.files(text.dir);
        r.start(text, 'P');
        text.run();
        texts.push_back((app.dir / (std::string(p.name) + ".txt")).string());
        spit(texts.back(), text.printed());
    }
    app.run();
    return texts;
}

int check(const std::string& mode, const fs::path& document, const std::vector<std::string>& args) {
    std::string command = kPython + " " + std::string(PENNYWIT_SOURCE_DIR) + "/tests/screen/check_documents.py " + mode +
                          " " + document.string();
    for (const auto& a : args) command += " " + a;
    return std::system(command.c_str());
}

TEST(ReportDocuments, TheWorkbookHoldsEachReportsValuesAsTheTextShowsThem) {
    if (!haveReader()) GTEST_SKIP() << "python3-openpyxl is not installed";
    App app;
    const auto texts = printRun(app, "plan.xlsx");
    std::vector<std::string> args;
    for (size_t k = 0; k < texts.size(); ++k) args.push_back(texts[k] + ":" + std::to_string(kRun[k].charts));
    EXPECT_EQ(check("xlsx", app.dir / "plan.xlsx", args), 0);
    // Nothing left beside it.
    for (const auto& e : fs::directory_iterator(app.dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Over a run the writer draws each report once: the run's workbook is,
// part for part, what drawing every report of it at once makes, past ten
// sheets, with charts of each kind and names that repeat.
TEST(ReportDocuments, TheRunsWorkbookIsWhatDrawingTheWholeRunMakes) {
    App app;
    // Beside the writer, the writer of old draws the whole run from the
    // same records.
    const fs::path writer = app.dir / "writer", whole = app.dir / "whole.xlsx";
    std::ofstream(writer) << "#!/bin/sh\n"
                          << PENNYWIT_PDF_WRITER << " \"$1\" \"$2\" </proc/self/fd/0 >" << whole.string()
                          << " || exit 8\nexec " << PENNYWIT_PDF_WRITER << " \"$@\"\n";
    fs::permissions(writer, fs::perms::owner_all);
    app.printer.setTarget((app.dir / "plan.xlsx").string());
    app.printer.setPdfWriter(writer.string());
    for (int round = 0; round < 2; ++round) {
        for (const Printed& p : kRun) {
            const Report& r = report(p.name);
            if (r.files) r.files(app.dir);
            r.start(app, 'P');
            app.key(keys::Esc);
        }
    }
    app.run();
    EXPECT_EQ(check("parts", app.dir / "plan.xlsx", {whole.string()}), 0);
}

TEST(ReportDocuments, EachReportsTableIsACsvFileOfItsOwn) {
    App app;
    const auto texts = printRun(app, "plan.csv");
    EXPECT_EQ(check("csv", app.dir / "plan.csv", texts), 0);
    EXPECT_FALSE(fs::exists(app.dir / ("plan-" + std::to_string(kRun.size() + 1) + ".csv")));
    // UTF-8, RFC 4180: a header row, CR LF line ends; a head holding a
    // comma would be quoted.
    const std::string first = slurp(app.dir / "plan.csv");
    EXPECT_EQ(first.substr(0, first.find("\r\n")), "YEAR,INTEREST PAID,PRINCIPAL PAID,BALANCE DUE");
    EXPECT_NE(first.find("\r\n1992,2622.37,121.85,49878.11\r\n"), std::string::npos) << first.substr(0, 200);
}

// A workbook or CSV file that cannot be written is a printer that cannot be
// reached: the printer-error screen, and once the folder is there a key
// prints the report again whole.
TEST(ReportDocuments, ATargetThatCannotBeWrittenShowsThePrinterError) {
    for (const char* name : {"plan.xlsx", "plan.csv"}) {
        SCOPED_TRACE(name);
        App app;
        const fs::path folder = app.dir / "missing";
        app.printer.setTarget((folder / name).string());
        app.printer.setPdfWriter(PENNYWIT_PDF_WRITER);
        report("annuity").start(app, 'P');
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = s.row(12, 33, 13) == "PRINTER ERROR";
            fs::create_directory(folder);
        });
        app.key(keys::chr(' '));
        app.run();
        EXPECT_TRUE(seen);
        const std::string bytes = slurp(folder / name);
        if (std::string(name) == "plan.csv") {
            EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "END OF YEAR,BALANCE REMAINING,ANNUAL INTEREST");
            EXPECT_NE(bytes.find("\r\n10,-1.23,191.04\r\n"), std::string::npos) << bytes;
        } else {
            EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4", 4));
        }
        EXPECT_FALSE(fs::exists(folder / "plan-2.csv"));
    }
}

}  // namespace
}  // namespace pw::test
