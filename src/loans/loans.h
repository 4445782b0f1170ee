#pragma once
// The loans calculation module: its description panel and its
// calculation routine. Members are the routine's own variables, kept for
// the whole run.
#include <string>

#include "common/context.h"
#include "common/report.h"

namespace pw {

class Console;
class ReportOutput;

class LoanModule {
public:
    void showPanel(Console& con, int selection);
    // Selection 1-8; a resume flag of 1 prints the interrupted schedule
    // again, 151 on return means the screen was cleared.
    void calculate(Context& ctx, int& selection, int& resumeFlag);

private:
    // Entries at the row given, column 29.
    void rateEntry(Console& con, int row);
    void amountEntry(Console& con, int row);
    void lifeEntry(Console& con, int row);

    void monthlyPayment(Console& con);     // R
    void largestLoan(Console& con);        // L
    void highestRate(Console& con);        // H
    void points(Console& con);             // T
    void yearsToRepay(Console& con);       // Y
    void accelerated(Console& con);        // A
    void balloon(Console& con);            // B
    void increaseUntilEnd(Console& con, char option);
    void increaseShortTerm(Console& con, char option);

    // Selection 8.
    void scheduleDialog(Console& con);
    void scheduleReport(Context& ctx, int& resumeFlag);
    void monthLine(ReportOutput& out);
    bool annualLine(Context& ctx, ReportOutput& out);
    bool yearEndBlock(Context& ctx, ReportOutput& out);
    void monthlyHeadings(ReportOutput& out);
    void calendarYear(ReportOutput& out, float year);
    void endSchedule(Context& ctx, ReportOutput& out, int& resumeFlag);

    char code_ = 0;  // selection letter R L H T Y A B S

    // Loan values.
    float R_ = 0, i_ = 0, A_ = 0, Y_ = 0, n_ = 0, M_ = 0;
    // Highest affordable rate: its entries and n are 64-bit.
    double aWide_ = 0, mWide_ = 0, yWide_ = 0, nWide_ = 0;
    float rate_ = 0, V_ = 0, years_ = 0, months_ = 0;
    // Points.
    float F_ = 0, f_ = 0, trueRate_ = 0, TI_ = 0, LI_ = 0;
    double net_ = 0, mPoints_ = 0, nPoints_ = 0;
    // Balloon.
    float yBalloon_ = 0, B_ = 0;
    // Accelerated payments.
    char option_ = 0, method_ = 0;
    double mCurrent_ = 0, xWide_ = 0, bk_ = 0, P_ = 0;
    float x_ = 0, k_ = 0, d_ = 0, yDesired_ = 0, nDesired_ = 0, count_ = 0, tb_ = 0, total_ = 0;

    // Schedule: dialog answers, kept for a restart after a printer error.
    int destination_ = 0;
    char kind_ = 0;  // '1' annual summary, '2' detailed monthly schedule
    float m0_ = 0, y0_ = 0;
    char rangeAnswer_ = 0;
    float S_ = 0, E_ = 0;
    OwnTitle title_;
    // Schedule: while it runs.
    float bal_ = 0, newBal_ = 0, m_ = 0, y_ = 0, p_ = 0, q_ = 0, Iy_ = 0, Py_ = 0;
    int lineCount_ = 0, pageYears_ = 0;
};

}  // namespace pw
