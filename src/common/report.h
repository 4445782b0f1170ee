#pragma once
// Report services shared by every schedule: where the output goes, which
// years, an own title, the heading line, page pauses and printer lines.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/context.h"
#include "common/outcome.h"
#include "common/numfmt.h"
#include "platform/process/clock.h"
#include "platform/printing/document.h"

namespace pw {

class Console;

// Where a report goes.
enum class Destination { Screen, Printer };

// "SEND OUTPUT TO:" with S and P boxes from row a + 3, column 46.
Destination destinationChoice(Console& con, int anchorRow);

// The "Print all" question and, on N, a checked first and last year.
struct YearRange {
    char answer = 0;  // 'N' when a range was chosen
    float start = 0, end = 0;
    bool all() const { return answer != 'N'; }
};
void yearRangeDialog(Console& con, float years, YearRange& range);

// The own-title question at the cursor (row a, column 10); on Y the title
// is read on row a + 2. Otherwise title and column stay as they were.
// The longest own title: a title is the whole line typed; this many
// characters at least, the line scrolling in its field.
inline constexpr size_t kTitleChars = 255;
struct OwnTitle {
    char answer = 0;  // 'Y' when the user typed a title
    std::string text;
    float column = 0;
};
void ownTitleDialog(Console& con, int anchorRow, OwnTitle& title);
// The title typed as the dialog takes it: centred on the 80 columns.
OwnTitle ownTitle(std::string text);
// The two in a row, as the schedules ask them: the own-title question on
// row 9, or on row 11 below a chosen range.
void rangeAndTitleDialogs(Console& con, float years, YearRange& range, OwnTitle& title);

// The first line of a report: the own title centred, or `indent` blanks
// (10 unless a report says otherwise), the report name and the date as
// MM-DD-YYYY.
std::string headingLine(const OwnTitle& title, std::string_view reportName, const Date& date, int indent = 10);

// Row 25 "Press any key for more ...", a key wait, then a cleared screen.
void pagePause(Console& con);
// The same with a report's own row 25, and no line feed before it.
void pagePause(Console& con, std::string_view keyLine);

// A value of a report's line as the documents get it: a number as the
// general number form shows it, or text.
doc::Cell shown(float v);
doc::Cell shown(std::string_view text);
// A whole number as a field without a point shows it (a year).
doc::Cell whole(float v);
inline doc::Labelled labelledValue(std::string_view label, doc::Cell value, std::string_view unit = {}) {
    return {std::string(label), std::move(value), std::string(unit)};
}

// A table of a report: the template and indent of its lines, and for the
// documents the head of each column (a value before the template's ones
// first, where rows have one) and the charts of its columns.
struct Table {
    std::string_view tmpl;
    int indent = 0;
    std::vector<std::string> heads;
    std::vector<doc::Chart> charts;
};

// A report kept where no printer is (`pennywit calc`): the lines the
// printer would get, without its page ejects, and the values a document
// would get.
struct ReportCapture {
    std::vector<std::string> lines;
    doc::Stream values;
};

// One report's output: lines to the screen (scrolling) or to the printer.
// A printed line is also a step boundary, so Esc can stop a print job.
class ReportOutput {
public:
    // A printed report goes out a page at a time, not a write per line.
    ReportOutput(Context& ctx, Destination destination);
    // To a capture: printed as the printer gets it.
    ReportOutput(Context& ctx, ReportCapture& capture)
        : ctx_(ctx), destination_(Destination::Printer), capture_(&capture) {}
    bool toPrinter() const { return destination_ == Destination::Printer; }
    Console& con() { return ctx_.con; }
    void line(std::string_view text);
    // A form feed on the printer; nothing on the screen.
    void eject();
    // The page pause on the screen; nothing on the printer.
    void pause();
    // The heading line with today's date, as a line: the report's first,
    // or that of a later page. The documents take the first one, and the
    // report's name.
    void heading(const OwnTitle& title, std::string_view reportName, int indent = 10);
    // A line that shows labelled values: the report's inputs above its
    // table, its totals below it.
    void labelled(std::string_view text, std::initializer_list<doc::Labelled> values);
    // The common such line: `blanks` blanks, the label, `equals`, the number
    // in its general form and `after`; the documents get the label and the
    // number (with `unit`).
    void labelledNumber(int blanks, std::string_view label, std::string_view equals, float v,
                        std::string_view after = {}, std::string_view unit = {});
    // A line that is a message of the report ("*** ... ***").
    void message(std::string_view text);
    // The table the rows below belong to; its heads are not a line.
    void table(const Table& table);
    // One line of the table, made from its values by the template.
    void row(std::initializer_list<TemplateValue> values);
    // The same with a value of the row that its line does not show.
    void row(const doc::Cell& lead, std::initializer_list<TemplateValue> values);
    // End of a print job: errors of the printer still reach the error trap.
    void finish();

private:
    // Where the values go: null on the screen and on printers of lines.
    doc::Stream* values();

    Context& ctx_;
    Destination destination_;
    ReportCapture* capture_ = nullptr;
    bool headed_ = false;  // the report's heading is out
    Table table_;
    std::vector<TemplateField> fields_;
    bool rows_ = false;  // a row is out: labelled values are totals now
};

// Counts the lines of a page: the first page holds `first` lines, every
// later one `later`.
class Pager {
public:
    Pager(int first, int later) : first_(first), later_(later) {}
    // Counts one line; true when it filled its page (time for a pause).
    bool add() {
        if (++count_ < (pages_ == 0 ? first_ : later_)) return false;
        count_ = 0;
        ++pages_;
        return true;
    }
    // True when a page has just filled and no line came after it.
    bool atPageEnd() const { return pages_ > 0 && count_ == 0; }
    void restart() { count_ = pages_ = 0; }

private:
    int first_, later_;
    int count_ = 0, pages_ = 0;
};

// A report a category prints: it writes its heading and its lines; the
// runner owns everything around them.
class Schedule {
public:
    virtual ~Schedule() = default;
    virtual void write(ReportOutput& out) = 0;
    // Whether the printer gets a form feed after the last line.
    virtual bool finalEject() const { return true; }
};

// Runs a report to its destination: on the screen it clears to 0 on 3
// first; at the end the printer's form feed, the end of the print job and a
// cleared screen.
Outcome runReport(Context& ctx, Destination destination, Schedule& schedule);

// The restart after a printer failure. Called first in a calculation
// routine: on Resume::Reprint (the error screen set it), `again` prints the
// interrupted report once more from its first line with the inputs of that
// run, and this returns true; the resume leaves as None either way, so the
// next calculation starts normally. Otherwise nothing happens.
// Runs a report into a capture: the lines and values the printer would get.
void captureReport(Context& ctx, Schedule& schedule, ReportCapture& capture);

bool restartAfterPrinterFailure(Context& ctx, Resume& resume, const std::function<void()>& again);

}  // namespace pw
