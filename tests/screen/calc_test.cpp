// `pennywit calc` against the screens: the same worked examples typed into
// the dialogs and given as options show the same lines; the loan schedule
// as the printer gets it; the strict reading of the inputs.
#include <iostream>
#include <sstream>

#include "app/calc.h"
#include "screen/calc_cases.h"
#include "support/app.h"
#include "support/expect.h"

namespace pw::test {
namespace {

struct CalcRun {
    int status;
    std::string out, err;
};

// The command as main runs it, its output caught.
CalcRun calc(const std::vector<std::string>& words) {
    std::vector<const char*> args{"calc"};
    for (const auto& w : words) args.push_back(w.c_str());
    std::ostringstream out, err;
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = runCalc(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The frequency menus' choices, each position by Down and Enter.
void chooseFrequencies(App& app, const std::vector<int>& positions) {
    for (int p : positions) {
        for (int k = 1; k < p; ++k) app.key(keys::Down);
        app.key(keys::Enter);
    }
}

TEST(CalcAgainstTheScreens, WorkedExamplesShowTheSameLines) {
    for (const CalcCase& c : calcCases()) {
        SCOPED_TRACE(c.name);
        App app;
        const int col = c.col ? c.col : c.letter ? 29 : 10;
        if (c.letter) app.open(c.letter, c.selection);
        else app.keys_({keys::Enter, keys::F2});
        chooseFrequencies(app, c.frequencies);
        app.type(c.typed).run();
        for (size_t k = 0; k < c.lines.size(); ++k) {
            const int row = c.rows.empty() ? c.firstRow + static_cast<int>(k) : c.rows[k];
            EXPECT_EQ(app.text(row, col, static_cast<int>(c.lines[k].size())), c.lines[k]) << "row " << row;
        }
        const CalcRun r = calc(c.words);
        EXPECT_EQ(r.status, c.status) << r.err;
        // A message that stands for the answer goes to standard error alone.
        EXPECT_EQ(linesOf(c.status == 0 ? r.out : r.err), c.lines);
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(CalcAgainstTheScreens, ASchedulesLinesAreWhatThePrinterGetsWithoutItsEjects) {
    const std::vector<std::string> loan{"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30",
                                        "--first-month", "1", "--first-year", "1992"};
    auto with = [](std::vector<std::string> words, std::initializer_list<std::string> more) {
        words.insert(words.end(), more);
        return words;
    };
    const struct {
        const char* name;
        char letter;
        int selection;
        std::string typed;  // to the printer
        std::vector<std::string> words;
        std::vector<int> frequencies = {};
    } cases[] = {
        {"loan, annual", 'L', 8, "p1" "10.5\r50000\r30\r1\r1992\r\r\r", loan},
        {"loan, monthly", 'L', 8, "p2" "10.5\r50000\r30\r1\r1992\r\r\r", with(loan, {"--monthly"})},
        {"loan, a range with a title", 'L', 8, "p1" "10.5\r50000\r30\r7\r1992\rn\r1995\r1999\ry\rMY LOAN\r",
         {"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30", "--first-month", "7",
          "--first-year", "1992", "--from", "1995", "--to", "1999", "--title", "MY LOAN"}},
        {"annuity", 'A', 5, "p30000\r10\r8.25\r\r\r",
         {"annuity", "schedule", "--amount", "30000", "--years", "10", "--rate", "8.25"}},
        {"annuity, a range", 'A', 5, "p30000\r10\r8.25\rn\r3\r5\r\r",
         {"annuity", "schedule", "--amount", "30000", "--years", "10", "--rate", "8.25", "--from", "3", "--to", "5"}},
        {"fixed", 'F', 5, "p25000\r6\r12.25\r\r\r",
         {"fixed", "schedule", "--compounding", "annually", "--amount", "25000", "--years", "6", "--rate", "12.25"},
         {1}},
        {"fixed, a part year at the end, a range with a title", 'F', 5, "p25000\r5.5\r12.25\rn\r2\r5\ry\rMY GROWTH\r",
         {"fixed", "schedule", "--compounding", "monthly", "--amount", "25000", "--years", "5.5", "--rate", "12.25",
          "--from", "2", "--to", "5", "--title", "MY GROWTH"},
         {4}},
        {"periodic", 'P', 5, "p2000\r20\r7.81\r\r\r",
         {"periodic", "schedule", "--deposits", "annually", "--compounding", "monthly", "--deposit", "2000", "--years",
          "20", "--rate", "7.81"},
         {1, 4}},
        {"periodic, a half year at the end, a title", 'P', 5, "p100\r2.5\r12\r\ry\rHALF A YEAR MORE\r",
         {"periodic", "schedule", "--deposits", "quarterly", "--compounding", "monthly", "--deposit", "100", "--years",
          "2.5", "--rate", "12", "--title", "HALF A YEAR MORE"},
         {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        app.open(c.letter, c.selection);
        chooseFrequencies(app, c.frequencies);
        app.type(c.typed).run();
        std::vector<std::string> printed;
        for (const std::string& l : printedLines(app.printed()))
            if (l != "\f") printed.push_back(l);
        const CalcRun r = calc(c.words);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), printed.size());
        ASSERT_GT(lines.size(), 5u);
        // The headings' date is today's; everything else is the same.
        for (size_t k = 0; k < lines.size(); ++k) {
            const bool heading = lines[k].find("$PENNYWIT") != std::string::npos;
            EXPECT_EQ(lines[k].substr(0, heading ? 60 : std::string::npos),
                      printed[k].substr(0, heading ? 60 : std::string::npos))
                << "line " << k;
        }
    }
}

TEST(CalcAgainstTheScreens, CsvAndJsonHoldTheFiguresTheScreenShows) {
    const CalcRun csv = calc({"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30",
                          "--first-month", "1", "--first-year", "1992", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = linesOf(csv.out);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "YEAR,INTEREST PAID,PRINCIPAL PAID,BALANCE DUE\r");
    EXPECT_EQ(rows[1], "1992,5238.19,250.25,49749.68\r");
    const CalcRun json = calc({"loan", "payment", "--rate", "10.5", "--amount", "50000", "--years", "30", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"payment\": 457.37\n"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"amount\": 50000,"), std::string::npos) << json.out;
}

TEST(CalcInputs, AnythingButAPlainDecimalIsRefusedWithTheOptionAndValue) {
    for (const char* bad : {"abc", "10.5%", "nan", "inf", "1e999", "", "-5", "1.2.3", "123456789012345678901"}) {
        SCOPED_TRACE(bad);
        const CalcRun r = calc({"loan", "payment", "--rate", bad, "--amount", "50000", "--years", "30"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        if (std::string_view(bad).starts_with("-")) continue;  // taken for an option
        EXPECT_NE(r.err.find(std::string("--rate: '") + bad + "'"), std::string::npos) << r.err;
    }
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"loan", "payment", "--amount", "50000", "--years", "30"},
             {"loan", "payment", "--rate", "1", "--amount", "50000", "--years", "30", "--bogus", "1"},
             {"loan"},
             {"nothing"},
             {"loan", "accelerated", "--find", "sideways", "--increase", "until-end", "--rate", "1"},
             {"loan", "schedule", "--rate", "10.5", "--amount", "50000", "--years", "30", "--first-month", "13",
              "--first-year", "1992"},
             {"interval", "--from", "1-1-1990", "--to", "yesterday"},
             {"fixed", "value", "--compounding", "hourly", "--amount", "1", "--years", "1", "--rate", "1"},
             {"fixed", "schedule", "--compounding", "annually", "--amount", "25000", "--years", "5.5", "--rate", "5",
              "--from", "1", "--to", "6"},
             {"tax", "--amount", "10000", "--years", "5", "--bracket", "28"},
             {"tax", "--amount", "10000", "--years", "5", "--bracket", "28", "--free-rate", "6.5"},
             {"periodic", "rate", "--deposits", "monthly", "--goal", "1", "--deposit", "1", "--years", "1"},
         }) {
        const CalcRun r = calc(words);
        EXPECT_EQ(r.status, 2) << words[0];
        EXPECT_NE(r.err.find("usage: pennywit calc"), std::string::npos) << r.err;
    }
}

TEST(CalcErrors, AnErrorOfTheTrapIsOneLineWithItsNumber) {
    const CalcRun r = calc({"loan", "payment", "--rate", "0", "--amount", "50000", "--years", "30"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pennywit: division by zero (error 11)\n");
    EXPECT_EQ(r.out, "");
}

TEST(CalcList, EveryCalculationOneLineEach) {
    const CalcRun r = calc({});
    EXPECT_EQ(r.status, 0);
    const auto lines = linesOf(r.out);
    size_t offered = 0;
    for (const auto& c : standardCalculations()) offered += c.calculations.size();
    EXPECT_EQ(lines.size(), offered);
    EXPECT_EQ(lines[0], "loan payment --rate PERCENT --amount DOLLARS --years YEARS");
}

}  // namespace
}  // namespace pw::test
