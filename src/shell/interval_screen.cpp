// The date-interval calculator's screen (F2): two typed dates, their checks
// with the messages that send the user back to the first prompt, and the
// result lines. The arithmetic is in interval.cpp.
#include <string>
#include <string_view>

#include "common/numfmt.h"
#include "console/console.h"
#include "shell/interval.h"
#include "shell/services.h"

namespace pw {

namespace {

constexpr std::string_view kRule = "-----------------------------------------------";
constexpr std::string_view kImproperMonth = "!!!!!!!!!! IMPROPER MONTH !!!!!!!!!!";
constexpr std::string_view kImproperDay = "!!!!!!!!!! IMPROPER DAY OF THE MONTH !!!!!!!!!!";

void lineAt(Console& con, int row, std::string_view text) {
    con.locate(row, 10);
    con.printLine(text);
}

// A message, four seconds to read it (a key ends them early), and the
// dates are asked again from a cleared screen.
void rejected(Console& con, int row, std::string_view message) {
    lineAt(con, row, message);
    con.promptAt(row, 10);
    con.pause(4);
    con.cls();
}

void showResult(Console& con, const TypedDate& b, const TypedDate& e, float days) {
    const IntervalFigures f = intervalFigures(days);
    lineAt(con, 13, kRule);
    lineAt(con, 14, "THE TOTAL NUMBER OF DAYS FROM");
    lineAt(con, 15, daysLine(b, e, f));
    lineAt(con, 17, weeksLine(f));
    lineAt(con, 19, monthsLine(f));
    con.locate(21, 10);
    con.print(kYearsText);
    // Too long an interval overflows here, before the rest is written.
    con.print(numberWord(yearsShown(f.months)));
    con.printLine();
    lineAt(con, 22, kRule);
}

}  // namespace

void intervalService(Context& ctx, MonthTable& months) {
    Console& con = ctx.con;
    con.color(colour::Menu);
    con.cls();
    for (;;) {
        lineAt(con, 5, "*** CALCULATE INTERVALS BETWEEN TWO DATES ***");
        lineAt(con, 7, "Input Beginning Date (Month-Day-Year)");
        con.locate(8, 10);
        const TypedDate begin = splitDate(con.lineEntry("For Example: 10-15-1975  "));
        if (!properMonth(begin)) {
            rejected(con, 10, kImproperMonth);
            continue;
        }
        lineAt(con, 10, "Input Ending Date (Month-Day-Year)");
        con.locate(11, 10);
        const TypedDate end = splitDate(con.lineEntry("For Example: 12-25-1990  "));
        if (!properMonth(end)) {
            rejected(con, 13, kImproperMonth);
            continue;
        }
        const DateCheck check = checkDates(begin, end, months);
        if (check == DateCheck::Reversed) {
            con.cls();
            continue;
        }
        if (check == DateCheck::ImproperDay) {
            rejected(con, 13, kImproperDay);
            continue;
        }
        showResult(con, begin, end, countDays(begin, end, months));
        break;
    }
    con.locate(24, 10);
    con.print("Press any key to return.");
    con.promptAt(24, 10);
    con.waitKey();
    con.cls();
}

}  // namespace pw
