#pragma once
// Report services shared by every schedule: where the output goes, which
// years, an own title, the heading line, page pauses and printer lines.
#include <string>
#include <string_view>

#include "common/context.h"

namespace pw {

class Console;

enum : int { kToScreen = 1, kToPrinter = 2 };

// "SEND OUTPUT TO:" with S and P boxes from row a + 3, column 46; 1 or 2.
int destinationChoice(Console& con, int anchorRow);

// The "Print all" question and, on N, a checked first and last year.
struct YearRange {
    char answer = 0;  // 'N' when a range was chosen
    float start = 0, end = 0;
    bool all() const { return answer != 'N'; }
};
void yearRangeDialog(Console& con, float years, YearRange& range);

// The own-title question at the cursor (row a, column 10); on Y the title
// is read on row a + 2. Otherwise title and column stay as they were.
struct OwnTitle {
    char answer = 0;  // 'Y' when the user typed a title
    std::string text;
    float column = 0;
};
void ownTitleDialog(Console& con, int anchorRow, OwnTitle& title);

// The first line of a report: the own title centred, or 10 blanks, the
// report name and today's date as MM-DD-YYYY.
std::string headingLine(const OwnTitle& title, std::string_view reportName);

// Row 25 "Press any key for more ...", a key wait, then a cleared screen.
void pagePause(Console& con);

// One report's output: lines to the screen (scrolling) or to the printer.
// A printed line is also a step boundary, so Esc can stop a print job.
class ReportOutput {
public:
    ReportOutput(Context& ctx, int destination) : ctx_(ctx), destination_(destination) {}
    bool toPrinter() const { return destination_ == kToPrinter; }
    void line(std::string_view text);
    void eject();
    // End of a print job: errors of the printer still reach the error trap.
    void finish();

private:
    Context& ctx_;
    int destination_;
};

}  // namespace pw
