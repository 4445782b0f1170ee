#include "bonds/bonds.h"

#include <cctype>

#include "bonds/bond_math.h"
#include "bonds/portfolio.h"
#include "bonds/panel.h"
#include "common/entry.h"
#include "common/numfmt.h"
#include "common/parse.h"
#include "common/panel.h"
#include "common/report.h"
#include "console/colours.h"
#include "console/console.h"
#include "platform/error.h"
#include "platform/files/files.h"

namespace pw {

namespace {

using bonds::Bond;
using bonds::kExtension;

// Resume flags of the file operations.
enum : int { kRestartReport = 1, kCreating = 2, kDeleting = 3, kAdding = 4, kEvaluating = 5 };

std::string capitals(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void blankRow(Console& con, int row, int width) {
    con.locate(row, kCalcCol);
    con.blanks(width);
}

// Month 1-12 at the row, year 1492 or later on the next; each asked again
// until it fits.
void monthAndYear(Console& con, int row, float& month, float& year) {
    for (;;) {
        con.locate(row, kCalcCol);
        month = storeF(answerNumber(questionEntry(con, "Numeric Month (1-12)")));
        if (month >= 1 && month <= 12) break;
        blankRow(con, row, 44);
    }
    for (;;) {
        con.locate(row + 1, kCalcCol);
        year = storeF(answerNumber(questionEntry(con, "Year (e.g. 1976)")));
        if (year >= 1492) break;
        blankRow(con, row + 1, 44);
    }
}

// Opening for reading first reports a missing file instead of making one.
void mustExist(FileSystem& files, const std::string& name) { files.openRead(name, kExtension).close(); }

}  // namespace

const CategoryInfo& BondModule::info() const { return bonds::categoryInfo(); }

void BondModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), bonds::panelFor(selection)); }

void BondModule::calculate(Context& ctx, CalcArgs& args) {
    // Called again at once after a drive failure, a printer failure or a
    // service, to start the interrupted operation over.
    const bool again = args.resumeFlag > 0;
    if (args.resumeFlag != kRestartReport) clearCalcArea(ctx.con);
    switch (args.resumeFlag) {
        case kRestartReport:
            restartAfterPrinterFailure(ctx, args.resumeFlag, [&] {
                if (job_.destination == 0) return;
                ctx.files.closeAll();
                args.missingFile = 1;  // a file gone meanwhile is named as missing
                DataFile file = ctx.files.openRead(args.fileName, kExtension);
                args.missingFile = 0;
                evaluationReport(ctx, args, file);
            });
            break;
        case kCreating: create(ctx, args); break;
        case kDeleting: deleteBonds(ctx, args); break;
        case kAdding: add(ctx, args); break;
        case kEvaluating: evaluate(ctx, args); break;
        default: start(ctx, args); break;
    }
    // The menu does not look at what a repeated call sets, and draws itself
    // whole; a cleared-screen code left standing would make the next
    // operation redraw it all as well.
    if (again && args.finishCode == kScreenCleared) args.finishCode = 0;
}

void BondModule::start(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    args.missingFile = 0;
    inputStatusLine(con);
    args.fileName = askFileName(con);
    switch (args.selection) {
        case 1: create(ctx, args); break;
        case 2:
            args.missingFile = 1;
            args.resumeFlag = kDeleting;
            deleteBonds(ctx, args);
            break;
        case 3:
            args.missingFile = 1;
            args.resumeFlag = kAdding;
            add(ctx, args);
            break;
        case 4:
            args.missingFile = 1;
            args.resumeFlag = kEvaluating;
            evaluate(ctx, args);
            break;
        default: break;
    }
}

std::string BondModule::askFileName(Console& con) {
    for (;;) {
        con.locate(6, kCalcCol);
        std::string name = questionEntry(con, "File Name (8 characters, NO extension)");
        if (name.size() <= 8) return capitals(std::move(name));
        blankRow(con, 6, 49);
    }
}

void BondModule::create(Context& ctx, CalcArgs& args) {
    args.resumeFlag = kCreating;
    // An addition abandoned by Esc must not make this creation report an update.
    if (added_ == "TRUE") added_ = "NOT";
    // An existing file of this name is emptied: swapped for an empty one in
    // one step, never cut short in place.
    ctx.files.replaceFile(args.fileName, kExtension, [](DataFile&) {});
    counter_ = 1;
    enterBonds(ctx, args);
}

void BondModule::add(Context& ctx, CalcArgs& args) {
    mustExist(ctx.files, args.fileName);
    // Refused before any bond is typed, not at the first one.
    ctx.files.checkWritable(args.fileName, kExtension);
    added_ = "TRUE";
    args.missingFile = 0;
    counter_ = 1;
    enterBonds(ctx, args);
}

void BondModule::enterBonds(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    for (;;) {
        con.locate(7, kCalcCol);
        con.print("Serial Number of Bond No.");
        writeNumber(con, counter_);
        con.locate(8, kCalcCol);
        Bond b;
        b.serial = capitals(questionEntry(con, "(Type & Enter 'STOP' if Finished)"));
        if (b.serial == "STOP" || b.serial == "S") break;
        con.locate(9, kCalcCol);
        b.face = storeD(numericEntry(con, "Denomination (Face Value) of Bond "));
        con.locate(10, kCalcCol);
        con.print("Date of Purchase:");
        monthAndYear(con, 11, b.month, b.year);
        // Each bond is added by a replacement of the whole file, so a full
        // disk or a kill never leaves half a record.
        ctx.files.appendFile(args.fileName, kExtension, [&](DataFile& f) { bonds::writeBond(f, b); });
        counter_ = storeF(static_cast<double>(counter_) + 1.0);
        for (int row = 7; row <= 19; ++row) blankRow(con, row, 49);
    }
    counter_ = 0;
    con.locate(18, kCalcCol);
    con.color(colour::Prompt.fg);  // on the current background
    if (added_ == "TRUE") {
        con.print("The File " + args.fileName + ".MNY has been updated.");
        added_ = "NOT";
    } else {
        con.print("File " + args.fileName + ".MNY is now in this directory.");
    }
    continuePrompt(con);
    args.resumeFlag = 0;
    ctx.files.closeAll();
}

void BondModule::deleteBonds(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    for (;;) {
        mustExist(ctx.files, args.fileName);
        ctx.files.checkWritable(args.fileName, kExtension);
        DataFile old = ctx.files.openRead(args.fileName, kExtension);
        args.missingFile = 0;
        con.locate(7, kCalcCol);
        std::string serial = capitals(questionEntry(con, "Serial Number of Bond to Delete"));
        // Stored serial numbers hold an apostrophe where a double quote was typed.
        for (char& c : serial)
            if (c == '"') c = '\'';
        // The bonds that stay go to a new file that replaces the old one in
        // one step, so a failure leaves the old portfolio or the new one.
        ctx.files.replaceFile(args.fileName, kExtension, [&](DataFile& out) {
            while (!old.eof()) {
                const Bond b = bonds::readBond(old);
                if (b.serial != serial) bonds::writeBond(out, b);
            }
        });
        old.close();
        con.locate(8, kCalcCol);
        if (firstCapital(questionEntry(con, "Delete another Bond in this File (y/n)")) == 'Y') {
            blankRow(con, 7, 49);
            blankRow(con, 8, 49);
            continue;
        }
        args.resumeFlag = 0;
        ctx.files.closeAll();
        return;
    }
}

void BondModule::evaluate(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    mustExist(ctx.files, args.fileName);
    DataFile file = ctx.files.openRead(args.fileName, kExtension);
    job_.destination = destinationChoice(con, 5);
    con.color(colour::Prompt);
    args.missingFile = 0;
    con.locate(12, kCalcCol);
    con.print("Date to use in Computing Value:");
    monthAndYear(con, 13, job_.M, job_.Y);
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    con.locate(10, 10);
    ownTitleDialog(con, 10, job_.title);
    evaluationReport(ctx, args, file);
}

void BondModule::evaluationReport(Context& ctx, CalcArgs& args, DataFile& file) {
    args.missingFile = 0;
    bonds::printEvaluation(ctx, job_, args.fileName, file);
    ctx.files.closeAll();
    args.finishCode = kScreenCleared;
    args.resumeFlag = 0;
}

}  // namespace pw
