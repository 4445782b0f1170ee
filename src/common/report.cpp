#include "common/report.h"

#include <cmath>
#include <cstdio>

#include "common/entry.h"
#include "common/numfmt.h"
#include "platform/process/clock.h"
#include "platform/printing/printer.h"
#include "console/console.h"

namespace pw {

namespace {
constexpr std::string_view kDestinationStatus =
    "{Select} S P                                                    [ESC] Main Menu ";
constexpr std::string_view kPagePause =
    "Press any key for more or press <ESC> to exit...                                ";
}  // namespace

int destinationChoice(Console& con, int a) {
    con.locate(a + 3, 46);
    con.printLine("SEND OUTPUT TO:");
    const Choice choices[] = {{a + 4, 'S', " SCREEN  "}, {a + 5, 'P', " PRINTER "}};
    return keyChoice(con, choices, 46, kDestinationStatus, {4, 3}) == 'S' ? kToScreen : kToPrinter;
}

void yearRangeDialog(Console& con, float years, YearRange& range) {
    con.locate(7, 10);
    con.print("Print all");
    writeNumber(con, years);
    con.print("years");
    range.answer = firstCapital(questionEntry(con, ""));
    if (range.answer != 'N') return;
    for (;;) {
        con.locate(8, 10);
        con.print("Start with which year number ( 1 -");
        writeNumber(con, years);
        range.start = storeF(numericEntry(con, ") "));
        con.locate(9, 10);
        con.print("End with which year number ( 1 -");
        writeNumber(con, years);
        range.end = storeF(numericEntry(con, ") "));
        const float s = range.start, e = range.end;
        if (!(s < 1 || s > years || e > years || e < 1 || e < s)) return;
        con.locate(8, 10);
        con.blanks(52);
        con.locate(9, 10);
        std::string msg = " INPUT ERROR!";
        msg.resize(52, ' ');
        con.print(msg);
    }
}

void ownTitleDialog(Console& con, int a, OwnTitle& title) {
    title.answer = firstCapital(questionEntry(con, "Do you wish to place your own title on the schedule"));
    if (title.answer != 'Y') return;
    con.locate(a + 1, 10);
    con.printLine("Type and Enter the title:");
    con.color(colour::Error);
    con.locate(a + 2, 10);
    con.blanks(60);
    con.locate(a + 2, 10);
    title.text = con.lineEntry("");
    title.column = storeF((80.0 - static_cast<double>(title.text.size())) / 2.0);
    con.color(colour::Menu);
}

void rangeAndTitleDialogs(Console& con, float years, YearRange& range, OwnTitle& title) {
    yearRangeDialog(con, years, range);
    const int anchor = range.all() ? 9 : 11;
    con.locate(anchor, 10);
    ownTitleDialog(con, anchor, title);
}

std::string headingLine(const OwnTitle& title, std::string_view reportName, const Date& d) {
    if (title.answer == 'Y') {
        // Halves go to the even neighbour; a title of 80 or more starts at once.
        const double c = std::nearbyint(static_cast<double>(title.column));
        return std::string(c > 0 ? static_cast<size_t>(c) : 0, ' ') + title.text;
    }
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
    return std::string(10, ' ') + std::string(reportName) + date;
}

void pagePause(Console& con) {
    con.printLine();
    con.color(colour::KeyLine);
    con.printAt(25, 1, kPagePause);
    con.color(colour::Menu);
    con.waitKey();
    con.cls();
}

void ReportOutput::line(std::string_view text) {
    if (!toPrinter()) {
        ctx_.con.printLine(text);
        return;
    }
    ctx_.printer.printLine(text);
    ctx_.con.poll();
}

void ReportOutput::eject() {
    if (toPrinter()) ctx_.printer.eject();
}

void ReportOutput::pause() {
    if (!toPrinter()) pagePause(ctx_.con);
}

std::string ReportOutput::heading(const OwnTitle& title, std::string_view reportName) const {
    return headingLine(title, reportName, ctx_.clock.today());
}

void ReportOutput::finish() {
    if (toPrinter()) ctx_.printer.close();
}

void runReport(Context& ctx, int destination, Schedule& schedule, int& resumeFlag) {
    ReportOutput out(ctx, destination);
    if (!out.toPrinter()) {
        ctx.con.color(colour::Menu);
        ctx.con.cls();
    }
    schedule.write(out);
    if (out.toPrinter() && schedule.finalEject()) out.eject();
    out.finish();
    ctx.con.cls();
    resumeFlag = 151;
}

bool restartAfterPrinterFailure(Context& ctx, int& resumeFlag, const std::function<void()>& again) {
    if (resumeFlag != 1) return false;
    ctx.con.color(colour::Menu);
    resumeFlag = 0;
    again();
    // The menu draws itself after this call whatever the flag says, so the
    // flag leaves as 0 and cannot make the next calculation redraw it all.
    resumeFlag = 0;
    return true;
}

}  // namespace pw
