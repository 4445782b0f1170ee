/*
 * Asks where a report goes, which years it covers and what title it bears, then writes it out as
 * text lines and, in parallel, as typed values for a document stream. runReport and captureReport
 * each build a ReportOutput and pass it to Schedule::write, which calls back for headings,
 * labelled values and rows. Text goes through line(), which picks capture, screen or printer;
 * values() picks the matching stream or none. table() has to precede its rows, because row()
 * formats with the stored template, and the first row turns later labelled values from inputs into
 * totals.
 */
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

Destination destinationChoice(Console& con, int a) {
    con.locate(a + 3, 46);
    con.printLine("SEND OUTPUT TO:");
    const Choice choices[] = {{a + 4, 'S', " SCREEN  "}, {a + 5, 'P', " PRINTER "}};
    return keyChoice(con, choices, 46, kDestinationStatus, {4, 3}) == 'S' ? Destination::Screen : Destination::Printer;
}

// Any answer but N returns at once with start and end untouched; callers go by range.all().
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
        // Accepts only 1 <= start <= end <= years. With 5 years, 2 to 4 or 3 to 3 returns, while 4
        // to 2 asks again.
        if (!(s < 1 || s > years || e > years || e < 1 || e < s)) return;
        // Both wipes cover 52 columns from column 10, the blanks on row 8 and the padded message
        // on row 9. The message stays up while the first year is typed again, until the second
        // question overwrites it.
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
    // At least a whole screen row: a title of 80 starts in column 1.
    title = ownTitle(con.lineEntry("", kCols, kTitleChars));
    con.color(colour::Menu);
}

OwnTitle ownTitle(std::string text) {
    // The length is read here, before the text is moved away below. 20 characters give 30, 21 give
    // 29.5, and 90 give -5, which headingLine turns into no indent.
    const float column = storeF((80.0 - static_cast<double>(text.size())) / 2.0);
    return {'Y', std::move(text), column};
}

void rangeAndTitleDialogs(Console& con, float years, YearRange& range, OwnTitle& title) {
    yearRangeDialog(con, years, range);
    // A chosen range has used rows 8 and 9 for its two questions. The cursor is set here because
    // ownTitleDialog asks its first question wherever the cursor stands.
    const int anchor = range.all() ? 9 : 11;
    con.locate(anchor, 10);
    ownTitleDialog(con, anchor, title);
}

std::string headingLine(const OwnTitle& title, std::string_view reportName, const Date& d, int indent) {
    if (title.answer == 'Y') {
        // Halves go to the even neighbour; a title of 80 or more starts at once.
        const double c = std::nearbyint(static_cast<double>(title.column));
        // In the default rounding mode 29.5 becomes 30 blanks and 28.5 becomes 28. The test for c
        // > 0 keeps a negative column from being cast to an unsigned size.
        return std::string(c > 0 ? static_cast<size_t>(c) : 0, ' ') + title.text;
    }
    return std::string(static_cast<size_t>(indent), ' ') + std::string(reportName) + dateText(d);
}

void pagePause(Console& con) {
    con.printLine();
    pagePause(con, kPagePause);
}

void pagePause(Console& con, std::string_view keyLine) {
    std::string text(keyLine);
    // Exactly 80 characters, cut or padded, so a shorter key line leaves nothing of the old row 25
    // behind it.
    text.resize(80, ' ');
    con.color(colour::KeyLine);
    con.printAt(25, 1, text);
    con.color(colour::Menu);
    con.promptAt(25, 1);
    con.waitKey();
    con.cls();
}

doc::Cell shown(float v) { return {true, plainNumber(v), {}}; }
doc::Cell shown(std::string_view text) { return {false, std::string(text), {}}; }
// The "0" format is already set, so asShown leaves such a cell alone; cells from shown() have an
// empty format for it to fill.
doc::Cell whole(float v) { return {true, fieldDecimal(v, 0), "0"}; }

namespace {

// The spreadsheet format that shows a field's value as the template does.
std::string cellFormat(const TemplateField& f) {
    const std::string decimals = f.places > 0 ? "." + std::string(static_cast<size_t>(f.places), '0') : "";
    // The percent sign is quoted to be a literal: a bare one makes a spreadsheet multiply the
    // value by 100. Two places give 0.00"%".
    if (f.percent) return "0" + decimals + "\"%\"";
    if (f.dollar) return "\"$\"#,##0" + decimals;
    if (f.point) return "#,##0" + decimals;
    return "0";  // years, months
}

}  // namespace

ReportOutput::ReportOutput(Context& ctx, Destination destination) : ctx_(ctx), destination_(destination) {
    if (toPrinter()) ctx_.printer.setBuffered(true);
}

// A capture also counts as toPrinter(), so capture_ is tested first; otherwise its lines would go
// to the real printer.
void ReportOutput::line(std::string_view text) {
    if (capture_) {
        capture_->lines.emplace_back(text);
        return;
    }
    if (!toPrinter()) {
        ctx_.con.printLine(text);
        return;
    }
    ctx_.printer.printLine(text);
    ctx_.con.poll();
}

void ReportOutput::eject() {
    if (toPrinter() && !capture_) ctx_.printer.eject();
}

void ReportOutput::pause() {
    if (!toPrinter()) pagePause(ctx_.con);
}

void ReportOutput::heading(const OwnTitle& title, std::string_view reportName, int indent) {
    const std::string text = headingLine(title, reportName, ctx_.clock.today(), indent);
    if (!headed_) {
        headed_ = true;
        if (doc::Stream* v = values()) {
            v->report(reportName);
            v->heading(text);
        }
    }
    line(text);
}

doc::Stream* ReportOutput::values() {
    if (capture_) return &capture_->values;
    return toPrinter() ? ctx_.printer.values() : nullptr;
}

void ReportOutput::labelledNumber(int blanks, std::string_view label, std::string_view equals, float v,
                                  std::string_view after, std::string_view unit) {
    std::string text(static_cast<size_t>(blanks), ' ');
    text += label;
    text += equals;
    text += numberWord(v);
    text += after;
    // The text carries `equals` too, so a "$" there makes asShown choose the money format for this
    // cell.
    labelled(text, {labelledValue(label, shown(v), unit)});
}

namespace {

// A figure in its general form gets the form its line shows it in: money
// after a "$", a rate under "(%)", a count of years, else a decimal; with
// the places its text has.
doc::Labelled asShown(doc::Labelled item, std::string_view text) {
    doc::Cell& c = item.value;
    // Text, cells with a format of their own and numbers with an exponent pass through unchanged.
    if (!c.number || !c.format.empty() || c.text.find_first_of("Ee") != std::string::npos) return item;
    const size_t point = c.text.find('.');
    const size_t places = point == std::string::npos ? 0 : c.text.size() - point - 1;
    const std::string decimals = places > 0 ? "." + std::string(places, '0') : "";
    const size_t at = text.find(item.label);
    const std::string_view after = at == std::string_view::npos ? text : text.substr(at + item.label.size());
    const std::string_view label = item.label;
    // Only the stretch between the label and the first digit, point or minus is searched. For
    // label "Payment" in "Payment = $1234.5" that is " = $", so the cell gets "$"#,##0.0, with one
    // place from its own text "1234.5". The dollar sign wins over a "(%)" or "years" in the label.
    if (after.substr(0, after.find_first_of("0123456789.-")).find('$') != std::string_view::npos)
        c.format = "\"$\"#,##0" + decimals;
    else if (label.find("(%)") != std::string_view::npos)
        c.format = "0" + decimals + "\"%\"";
    else if (label.find("years") != std::string_view::npos || label.find("Years") != std::string_view::npos)
        c.format = "0" + decimals;
    else
        c.format = "#,##0" + decimals;
    return item;
}

}  // namespace

void ReportOutput::labelled(std::string_view text, std::initializer_list<doc::Labelled> items) {
    if (doc::Stream* v = values()) {
        for (const doc::Labelled& item : items) {
            // rows_ is not reset by table(), so labelled lines between two tables count as totals
            // as well.
            if (rows_) v->total(asShown(item, text));
            else v->input(asShown(item, text));
        }
    }
    line(text);
}

void ReportOutput::message(std::string_view text) {
    if (doc::Stream* v = values()) v->message(text);
    line(text);
}

void ReportOutput::table(const Table& t) {
    // The copy still holds tmpl as a view, so the template's characters must outlive the last row
    // printed with it.
    table_ = t;
    fields_ = templateFields(t.tmpl);
    if (doc::Stream* v = values()) {
        v->columns(t.heads);
        for (const doc::Chart& c : t.charts) v->chart(c);
    }
}

// The empty lead cell is neither a number nor text, so the other overload drops it.
void ReportOutput::row(std::initializer_list<TemplateValue> values) { row({false, {}, {}}, values); }

void ReportOutput::row(const doc::Cell& lead, std::initializer_list<TemplateValue> items) {
    const std::string text = std::string(static_cast<size_t>(table_.indent), ' ') + printUsing(table_.tmpl, items);
    rows_ = true;
    if (doc::Stream* v = values()) {
        std::vector<doc::Cell> cells;
        if (lead.number || !lead.text.empty()) cells.push_back(lead);
        size_t k = 0;
        for (const TemplateValue& item : items) {
            // The nth item takes the nth template field, text and numbers alike; the lead cell is
            // not counted. An item past the last field gets a default field instead of reading
            // beyond the vector.
            const TemplateField f = k < fields_.size() ? fields_[k] : TemplateField{};
            ++k;
            if (const auto* s = std::get_if<std::string_view>(&item)) {
                cells.push_back(shown(*s));
            } else if (const double d = std::get<double>(item); !std::isfinite(d)) {
                // Infinity and NaN go out as text, in the form printUsing gives them, not as
                // number cells. The temporary string lives until the statement ends, and shown()
                // copies it.
                cells.push_back(shown(std::string_view(printUsing("#", {d}))));
            } else {
                cells.push_back({true, fieldDecimal(d, f.places), cellFormat(f)});
            }
        }
        v->row(cells);
    }
    line(text);
}

void ReportOutput::finish() {
    if (toPrinter() && !capture_) ctx_.printer.close();
}

// Lines are appended to whatever the capture already holds. Neither the console nor the final form
// feed is involved here.
void captureReport(Context& ctx, Schedule& schedule, ReportCapture& capture) {
    ReportOutput out(ctx, capture);
    schedule.write(out);
}

Outcome runReport(Context& ctx, Destination destination, Schedule& schedule) {
    ReportOutput out(ctx, destination);
    if (!out.toPrinter()) {
        ctx.con.color(colour::Menu);
        ctx.con.cls();
    }
    schedule.write(out);
    // The form feed has to go out before finish() closes the printer.
    if (out.toPrinter() && schedule.finalEject()) out.eject();
    out.finish();
    // The screen is cleared as soon as write() returns, so a schedule must call pause() itself to
    // keep its last screen lines readable.
    ctx.con.cls();
    return Outcome::Cleared;
}

bool restartAfterPrinterFailure(Context& ctx, Resume& resume, const std::function<void()>& again) {
    if (resume != Resume::Reprint) return false;
    ctx.con.color(colour::Menu);
    // Reset before again() runs, so that a calculation routine entered from it does not restart
    // once more, and a Reprint set during that run is not wiped afterwards.
    resume = Resume::None;
    again();
    return true;
}

}  // namespace pw
