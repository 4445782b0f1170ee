/*
 * Runs the four selections on a fund file: creating it, adding years to it, listing it and
 * analysing it. Control enters at run, which gets a file name, passes it through the CalcArgs to
 * runMode and ends in finish. The modes share members such as begin_, end_, last_ and ratio_, so a
 * dialog must have filled them before a later step reads them. Changes to a file go through
 * replaceFile, appendFile or updateFile with a callback that writes the content. After an
 * interruption, run can start the mode again on the same name without asking for it.
 */
#include "funds/funds.h"

#include <array>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "common/text.h"
#include "console/colours.h"
#include "console/console.h"
#include "funds/compute.h"
#include "funds/fund_file.h"
#include "funds/screen_parts.h"
#include "common/error.h"

namespace pw {

namespace {
using funds::kExt, funds::kMaxYears, funds::YearLine, funds::redBand;

constexpr std::string_view kProceedLine =
    "[P] Proceed                                         [F1] HELP   [ESC] Main Menu ";
constexpr std::array<std::string_view, 10> kExplanation = {
    "You will need a Prospectus from your fund. In it",
    "you will find a Selected Per Share Data Table   ",
    "for a range of years. For each year you should  ",
    "jot down the following data:                    ",
    "                                                ",
    " 1. Net Asset Value --                          ",
    "  a. Beginning of the Year                      ",
    "  b. End of the Year                            ",
    " 2. Dividends from Net Investment Income        ",
    " 3. Distributions from Net Realized Gains       ",
};
constexpr std::string_view kDividendLabel = "Dividends ($) from Net Investment Income in";
constexpr std::string_view kDistributionLabel = "Distributions ($) from Net Realized Gains in";
constexpr std::string_view kCloseLabel = "Net Asset Value ($) at End of";
constexpr std::string_view kDashes = "--------------------------------------------------------";
constexpr std::string_view kReviewTemplate = "          ####   $$###.##     $$###.##         $$####.##";
// Same width as the input-error line, so either fully covers the other.
constexpr std::string_view kTooManyYears = "AT MOST 50 YEARS, please reenter   ";
constexpr std::string_view kTooLongToRevise = "A file of more than 50 years cannot be revised.";
constexpr int kReviewPage = 20;  // year lines between row 5 and row 24

// Label and year in the general form, then an entry right behind them.
double yearEntry(Console& con, int row, std::string_view label, float year) {
    con.locate(row, 10);
    con.print(label);
    writeNumber(con, year);
    return numericEntry(con, "");
}

}  // namespace

// Writes a finished job again without opening the fund file: the job already holds the fund's
// header and its year lines.
Outcome FundModule::reprint(Context& ctx, CalcArgs& a, const AnalysisJob& job) {
    analysisReport(ctx, job);
    return finish(ctx, a);
}

// On a resume, mode_ and a.fileName still hold what the interrupted run put there, so the name is
// not asked again. Otherwise both are set here before runMode needs them.
Outcome FundModule::run(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    clearCalcArea(con);
    if (a.resume == Resume::Operation) {
        runMode(ctx, a);
    } else {
        a.openingFile = false;
        mode_ = selectionOf<Mode, Mode::Analysis>(a.selection);
        std::string name;
        for (;;) {
            con.locate(6, kCalcCol);
            name = capitals(questionEntry(con, "File Name (8 characters, NO extension)"));
            // A name of more than 8 characters is wiped and asked again; the extension is added by
            // the file calls, not typed.
            if (name.size() <= 8) break;
            con.locate(6, kCalcCol);
            con.blanks(49);
        }
        a.fileName = name;
        runMode(ctx, a);
    }
    return finish(ctx, a);
}

// Both run and reprint end here. The resume mark is taken back only at this point, so a mode left
// by an exception skips this and stays marked for another start.
Outcome FundModule::finish(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    ctx.files.closeAll();
    // The menu is drawn on what is left, on its re-entry call without
    // clearing first: leave it the category screen's cyan.
    con.color(colour::Menu);
    con.cls();
    a.resume = Resume::None;
    return Outcome::Cleared;
}

void FundModule::runMode(Context& ctx, CalcArgs& a) {
    // This return comes before the resume mark is set, so a call without a mode leaves nothing to
    // resume.
    if (mode_ == Mode::None) return;
    // In progress until it ends: an interruption starts it over on the same file.
    a.resume = Resume::Operation;
    switch (mode_) {
        case Mode::Create: create(ctx, a); break;
        case Mode::Update: update(ctx, a); break;
        case Mode::Review: review(ctx, a); break;
        case Mode::Analysis: analysis(ctx, a); break;
        case Mode::None: break;
    }
}

// Fills begin_ and end_ and repeats until checkPeriod accepts them, so callers can rely on 1 to 50
// years in ascending order. Both ends count: 1981 to 2030 is 50 years and passes, 1981 to 2031 is
// 51 and is asked again.
void FundModule::periodDialog(Console& con) {
    for (;;) {
        con.locate(8, 10);
        con.print("BEGINNING with which year (e.g. 1981)?");
        con.locate(8, 50);
        begin_ = storeF(numericEntry(con, " "));
        con.locate(9, 10);
        con.print("ENDING with which year (e.g. 1989)?");
        con.locate(9, 50);
        end_ = storeF(numericEntry(con, " "));
        const funds::PeriodCheck check = funds::checkPeriod(begin_, end_);
        if (check == funds::PeriodCheck::Fine) break;
        con.color(colour::Prompt);
        con.printAt(11, 10, check == funds::PeriodCheck::Invalid ? "INPUT ERROR, please reenter numbers" : kTooManyYears);
        // The two entry fields are wiped in the colours of the band they lie on; the message on
        // row 11 stays up while the years are typed again.
        con.color(15, 4);
        con.locate(8, 50);
        con.blanks(6);
        con.locate(9, 50);
        con.blanks(6);
    }
    // The analysis draws nothing else over row 11, so an error message is wiped here; the 37
    // blanks cover its 35 characters. In a creation the dividend question is written over the same
    // place and is longer than the message.
    if (mode_ == Mode::Analysis) {
        con.color(colour::Prompt);
        con.locate(11, 10);
        con.blanks(37);
    }
}

// Works in two writes: the file is emptied at the start, and its full content goes in at the end
// from fund_ and table_. If the user leaves in between, the file stays empty, which the other
// modes test for with emptyFile.
void FundModule::create(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    const std::string& name = a.fileName;
    mode_ = Mode::Create;
    // Creating over a file empties it at once, before anything is asked:
    // swapped for an empty one, never cut short in place.
    ctx.files.replaceFile(name, kExt, [](DataFile&) {});
    con.color(colour::KeyLine);
    con.printAt(25, 1, kProceedLine);
    con.color(colour::Prompt);
    con.printAt(8, 30, "MUTUAL FUND PERFORMANCE FILE");
    for (size_t k = 0; k < kExplanation.size(); ++k) con.printAt(9 + static_cast<int>(k), 30, kExplanation[k]);
    con.promptAt(25, 1);
    // The key is not looked at here, so the routine goes on with whatever key waitKey returns.
    con.waitKey();
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    redBand(con, 4, 10);
    con.locate(4, 10);
    fund_.name = capitals(lineEntry(con, "Name of Fund..."));
    con.locate(5, 10);
    fund_.charge = storeF(numericEntry(con, "% Initial Sales Charge ") / 100.0);
    con.printAt(6, 10, "TIME PERIOD:");
    periodDialog(con);
    con.color(15, 4);
    // The count includes both ends: 1981 to 1989 gives 9. The table below gets one entry for each
    // year, and its size drives the questions.
    years_ = storeF(static_cast<double>(end_) - begin_ + 1.0);
    con.locate(10, 10);
    con.print("Net Asset Value ($) at Beginning of");
    writeNumber(con, begin_);
    fund_.start = storeF(numericEntry(con, ""));
    table_.assign(static_cast<size_t>(years_), YearLine{});
    for (size_t k = 0; k < table_.size(); ++k) {
        YearLine& y = table_[k];
        // The year is derived from the index, not typed, so the lines follow one another without
        // gaps, as readPeriod later demands.
        y.year = storeF(static_cast<double>(begin_) + static_cast<double>(k));
        y.dividend = storeF(yearEntry(con, 11, kDividendLabel, y.year));
        y.distribution = storeF(yearEntry(con, 12, kDistributionLabel, y.year));
        y.close = storeF(yearEntry(con, 13, kCloseLabel, y.year));
        // After the first year this covers the question for the beginning value, which is asked
        // just once; rows 11 to 13 are then wiped for the next year's three questions.
        con.printAt(10, 10, kDashes);
        for (int row = 11; row <= 13; ++row) {
            con.locate(row, 10);
            con.blanks(60);
        }
    }
    ctx.files.replaceFile(name, kExt, [&](DataFile& out) { funds::writeFund(out, fund_, table_); });
    con.color(colour::Prompt);
    con.cls();
    con.printAt(12, 15, "The File " + name + ".FND is now in your current directory.");
    continuePrompt(con);
    con.cls();
}

// The column is a parameter because the first prompt stands at 30, under the line that names the
// last year, and later ones at 10 on a cleared screen.
void FundModule::updatePrompt(Console& con, int col) {
    con.locate(10, col);
    con.print("Press");
    con.color(15);
    con.print(" C");
    con.color(14);
    con.printLine(" to Continue with the update process.");
    con.printAt(12, col, "Press any other key to terminate.");
}

// Adds years one at a time, each written to the file by addYear before the next is offered, so
// leaving later keeps the years already added. A split is asked about before the year's figures,
// because it restates the lines that are already there.
void FundModule::update(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    const std::string& name = a.fileName;
    mode_ = Mode::Update;
    a.openingFile = true;
    DataFile f = ctx.files.openRead(name, kExt);
    a.openingFile = false;
    if (funds::emptyFile(con, f, name)) return;
    fund_ = funds::readHeader(f);
    bool any = false;
    // The whole file is read just to find its last year; last_ ends up with the year of the final
    // line.
    while (!f.eof()) {
        last_ = funds::readYear(f).year;
        any = true;
    }
    f.close();
    if (!any) {
        // Nothing this routine writes; there is no last year to go on from.
        funds::notice(con, "The file " + name + ".FND holds no years to update.");
        return;
    }
    // A file this user may not write is refused before any year is typed.
    ctx.files.checkWritable(name, kExt);
    // nextSplit_ is the year named in the split question and runs one ahead of last_ at the
    // prompt. With a last year of 1988 it is 1989; the round then moves it to 1990 and last_ to
    // 1989.
    nextSplit_ = storeF(static_cast<double>(last_) + 1.0);
    nothingAdded_ = true;
    con.color(colour::Prompt);
    con.locate(8, 30);
    con.print("The last year in file " + name + " is");
    writeNumber(con, last_);
    int col = 30;
    for (;;) {
        updatePrompt(con, col);
        con.promptAt(10, col);
        const KeyEvent k = con.waitKey();
        const bool more = !k.extended() && choiceLetter(k.ch) == 'C';
        if (!more) {
            // Ending before a first year was begun just clears the screen; the message about an
            // updated file is kept for the case where a round was completed.
            if (nothingAdded_) {
                con.color(colour::Menu);
                con.cls();
                return;
            }
            con.locate(15, 10);
            con.color(15);
            con.print("The file " + name + ".FND has been updated.");
            continuePrompt(con);
            con.cls();
            return;
        }
        nothingAdded_ = false;
        con.cls();
        inputStatusLine(con);
        con.color(colour::Prompt);
        con.locate(8, 10);
        con.print("Were the number of shares split in");
        writeNumber(con, nextSplit_);
        const char split = firstCapital(questionEntry(con, ""));
        nextSplit_ = storeF(static_cast<double>(nextSplit_) + 1.0);
        if (split == 'Y') {
            con.locate(8, 10);
            ratio_ = storeF(numericEntry(con, "Number of New Shares issued for Each Old Share "));
            // A false result means that the file has too many lines, and the update ends before
            // the new year's figures are asked or anything is written.
            if (!reviseForSplit(ctx, name)) {
                con.color(15);
                con.printAt(10, 10, kTooLongToRevise);
                continuePrompt(con);
                con.cls();
                return;
            }
        }
        redBand(con, 10, 3);
        // last_ must move on before the questions, which name the year, and before addYear, which
        // takes the year from it rather than from a parameter.
        last_ = storeF(static_cast<double>(last_) + 1.0);
        // The dividend stays a double because appendYear writes it in that width; the other two
        // amounts are taken as floats.
        const double dividend = storeD(yearEntry(con, 10, kDividendLabel, last_));
        const float distribution = storeF(yearEntry(con, 11, kDistributionLabel, last_));
        const float close = storeF(yearEntry(con, 12, kCloseLabel, last_));
        addYear(ctx, name, split == 'Y', dividend, distribution, close);
        con.color(colour::Prompt);
        con.cls();
        col = 10;
    }
}

// A trial run of the split: it reads the file, does the divisions on its own copies and drops
// them. The file is not changed until addYear repeats the work, so that the split and its new year
// go in together.
bool FundModule::reviseForSplit(Context& ctx, const std::string& name) {
    Console& con = ctx.con;
    DataFile f = ctx.files.openRead(name, kExt);
    funds::FundHeader h = funds::readHeader(f);
    // A ratio of 0 fails here, before anything is written.
    storeF(static_cast<double>(h.start) / ratio_);
    std::vector<YearLine> years;
    while (!f.eof()) {
        // The test comes before the read, so a file of exactly 50 years passes, because eof ends
        // the loop first, and a 51st line is refused.
        if (static_cast<int>(years.size()) == kMaxYears) return false;
        years.push_back(funds::readYear(f));
    }
    f.close();
    con.printAt(8, 10, "The File " + name + ".FND is being revised to reflect the split.");
    // Every division once, so a failing one stops here, before the year is asked.
    funds::applySplit(h, years, ratio_);
    con.color(15);
    con.printAt(8, 68, "* DONE *");
    return true;
}

void FundModule::addYear(Context& ctx, const std::string& name, bool split, double dividend, float distribution,
                         float close) {
    // One replacement of the whole file: a full disk, a kill or an Esc
    // before it leaves the file as it was, never a split without its year
    // (which a second update would split again) nor half a year line.
    auto year = [&](DataFile& out) { funds::appendYear(out, last_, dividend, distribution, close); };
    // Without a split the earlier lines need no change, so the new line is simply added at the
    // end.
    if (!split) return ctx.files.appendFile(name, kExt, year);
    // Revised from the file as it is now, read under its lock.
    ctx.files.updateFile(name, kExt, [&](DataFile& in, DataFile& out) {
        funds::FundHeader h = funds::readHeader(in);
        std::vector<YearLine> years;
        while (!in.eof()) years.push_back(funds::readYear(in));
        // The split is applied before the new year is written, so that year's figures stay as
        // typed, already in new shares. With a ratio of 2, an old closing value of 20.00 becomes
        // 10.00 and a new one of 11.00 stays 11.00.
        funds::applySplit(h, years, ratio_);
        funds::writeFund(out, h, years);
        year(out);
    });
}

// Formats every year line into memory and closes the file before drawing, so no file is held open
// while the user reads the pages.
void FundModule::review(Context& ctx, CalcArgs& a) {
    Console& con = ctx.con;
    const std::string& name = a.fileName;
    mode_ = Mode::Review;
    a.openingFile = true;
    DataFile f = ctx.files.openRead(name, kExt);
    a.openingFile = false;
    if (funds::emptyFile(con, f, name)) return;
    con.color(colour::Prompt);
    con.cls();
    const funds::FundHeader h = funds::readHeader(f);
    std::vector<std::string> lines;
    while (!f.eof()) {
        const YearLine y = funds::readYear(f);
        lines.push_back(printUsing(kReviewTemplate, {double(y.year), double(y.dividend), double(y.distribution),
                                                     double(y.close)}));
    }
    f.close();
    // The first line starts at column 11 of row 2 and the next two reach the same column with 10
    // blanks. They fill rows 2 to 4, which is why the year lines start at row 5; each page repeats
    // them.
    auto heading = [&] {
        con.locate(2, 11);
        con.printLine(h.name + "   (" + numberWord(storeF(static_cast<double>(h.charge) * 100.0)) +
                      "% Sales Charge)");
        con.printLine(std::string(10, ' ') + std::string(kDashes));
        con.printLine(std::string(10, ' ') + "YEAR    DIVIDEND   CAPITAL GAIN  CLOSING NET ASSET VALUE");
    };
    heading();
    // Each line on its own row, so a full page of 20 never scrolls; more
    // than 20 go on further pages with the reports' page pause.
    for (size_t k = 0; k < lines.size(); ++k) {
        const int onPage = static_cast<int>(k % kReviewPage);
        // k > 0 keeps the first page from starting with a pause. A file of 20 years meets only the
        // continue prompt at the end; with 21, the line at k = 20 gives onPage 0, so the screen
        // pauses, clears and starts again at row 5.
        if (k > 0 && onPage == 0) {
            con.locate(23, 1);  // the pause's line feed must not scroll the page
            pagePause(con);
            con.color(colour::Prompt);
            con.cls();
            heading();
        }
        con.locate(5 + onPage, 1);
        con.print(lines[k]);
    }
    continuePrompt(con);
    con.cls();
}

}  // namespace pw
