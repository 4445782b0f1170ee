#include "bonds/bonds.h"

#include "bonds/bond_math.h"
#include "bonds/portfolio.h"
#include "common/entry.h"
#include "common/numfmt.h"
#include "common/parse.h"
#include "common/report.h"
#include "common/text.h"
#include "console/colours.h"
#include "console/console.h"
#include "common/error.h"
#include "platform/files/files.h"

namespace pw {

namespace {

using bonds::Bond;
using bonds::kExtension;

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

Outcome BondModule::reprint(Context& ctx, CalcArgs& args, const bonds::EvaluationJob&) {
    ctx.files.closeAll();
    args.openingFile = true;  // a file gone meanwhile is named as missing
    DataFile file = ctx.files.openRead(args.fileName, kExtension);
    args.openingFile = false;
    return evaluationReport(ctx, args, file);
}

Outcome BondModule::run(Context& ctx, CalcArgs& args) {
    // Called again at once after a drive failure or a service, to start the
    // interrupted operation over.
    clearCalcArea(ctx.con);
    if (args.resume == Resume::Operation) return runStep(ctx, args, step_);
    args.openingFile = false;
    inputStatusLine(ctx.con);
    args.fileName = askFileName(ctx.con);
    if (args.selection < 1 || args.selection > 4) return Outcome::Standing;
    const Step step = static_cast<Step>(args.selection - 1);
    // Every operation but a creation needs the file there.
    args.openingFile = step != Step::Create;
    return runStep(ctx, args, step);
}

Outcome BondModule::runStep(Context& ctx, CalcArgs& args, Step step) {
    // In progress until it ends: an interruption starts it over on the same file.
    step_ = step;
    args.resume = Resume::Operation;
    switch (step) {
        case Step::Create: create(ctx, args); break;
        case Step::Delete: deleteBonds(ctx, args); break;
        case Step::Add: add(ctx, args); break;
        case Step::Evaluate: return evaluate(ctx, args);
    }
    return Outcome::Standing;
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
    // An addition abandoned by Esc must not make this creation report an update.
    adding_ = false;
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
    adding_ = true;
    args.openingFile = false;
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
    if (adding_) {
        con.print("The File " + args.fileName + ".MNY has been updated.");
        adding_ = false;
    } else {
        con.print("File " + args.fileName + ".MNY is now in this directory.");
    }
    continuePrompt(con);
    args.resume = Resume::None;
    ctx.files.closeAll();
}

void BondModule::deleteBonds(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    for (;;) {
        // Opened first, so a missing file is reported, not made.
        mustExist(ctx.files, args.fileName);
        ctx.files.checkWritable(args.fileName, kExtension);
        args.openingFile = false;
        con.locate(7, kCalcCol);
        std::string serial = capitals(questionEntry(con, "Serial Number of Bond to Delete"));
        // Stored serial numbers hold an apostrophe where a double quote was typed.
        for (char& c : serial)
            if (c == '"') c = '\'';
        // The bonds that stay go to a new file that replaces the old one in
        // one step, so a failure leaves the old portfolio or the new one.
        // They are read as the file is now, under its lock: a bond another
        // session added while the serial number was typed stays.
        args.openingFile = true;  // a file gone meanwhile is named as missing
        ctx.files.updateFile(args.fileName, kExtension, [&](DataFile& in, DataFile& out) {
            while (!in.eof()) {
                const Bond b = bonds::readBond(in);
                if (b.serial != serial) bonds::writeBond(out, b);
            }
        });
        args.openingFile = false;
        con.locate(8, kCalcCol);
        if (firstCapital(questionEntry(con, "Delete another Bond in this File (y/n)")) == 'Y') {
            blankRow(con, 7, 49);
            blankRow(con, 8, 49);
            continue;
        }
        args.resume = Resume::None;
        ctx.files.closeAll();
        return;
    }
}

Outcome BondModule::evaluate(Context& ctx, CalcArgs& args) {
    Console& con = ctx.con;
    DataFile file = ctx.files.openRead(args.fileName, kExtension);
    bonds::EvaluationJob& job = newJob();
    job.destination = destinationChoice(con, 5);
    con.color(colour::Prompt);
    args.openingFile = false;
    con.locate(12, kCalcCol);
    con.print("Date to use in Computing Value:");
    monthAndYear(con, 13, job.M, job.Y);
    con.color(colour::Prompt);
    con.cls();
    inputStatusLine(con);
    con.locate(10, 10);
    ownTitleDialog(con, 10, job.title);
    return evaluationReport(ctx, args, file);
}

Outcome BondModule::evaluationReport(Context& ctx, CalcArgs& args, DataFile& file) {
    args.openingFile = false;
    const Outcome outcome = bonds::printEvaluation(ctx, *job_, args.fileName, file);
    ctx.files.closeAll();
    args.resume = Resume::None;
    return outcome;
}

}  // namespace pw
