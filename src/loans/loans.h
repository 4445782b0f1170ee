#pragma once
// The loans calculation module: its description panel and its
// calculation routine. Members are the routine's own variables, kept for
// the whole run.
#include <string>

#include "common/category.h"
#include "common/context.h"
#include "common/report.h"

namespace pw {

class Console;
class ReportOutput;

namespace loans {

inline constexpr int kSelections = 8;
// The menu texts and the description panels.
const CategoryTables& tables();

// The loan as the last entries gave it; the schedule prints these.
struct Terms {
    float R = 0, i = 0, A = 0, Y = 0, n = 0, M = 0;  // rate %, monthly rate, amount, years, months, payment
};

enum class ScheduleKind { Annual, Monthly };  // annual summary, detailed monthly schedule

// The last schedule's dialog answers: a restart after a printer failure
// prints it again from these.
struct ScheduleJob {
    Destination destination = Destination::Screen;
    ScheduleKind kind = ScheduleKind::Annual;
    float m0 = 0, y0 = 0;  // first month and year
    bool range = false;    // a range of years was chosen (not all printed)
    float S = 0, E = 0;    // the range
    OwnTitle title;
};

}  // namespace loans

class LoanModule : public Category<loans::ScheduleJob> {
public:
    LoanModule() : Category(loans::tables()) {}
    calc::CalcCategory calculations() const override;
    using Terms = loans::Terms;
    using ScheduleJob = loans::ScheduleJob;
    using ScheduleKind = loans::ScheduleKind;

private:
    // Selection 1-8.
    Outcome run(Context& ctx, CalcArgs& args) override;
    // Only a schedule is ever printed, so only a schedule restarts.
    Outcome reprint(Context& ctx, CalcArgs& args, const ScheduleJob& job) override;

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

    // Selection 8: the dialog, then the report (schedule.cpp).
    void scheduleDialog(Console& con);
    Outcome scheduleReport(Context& ctx, const ScheduleJob& job);

    // The selections in menu order (letters R L H T Y A B S).
    enum class Calc { None, Payment, LargestLoan, HighestRate, Points, YearsToRepay, Accelerated, Balloon, Schedule };
    Calc calc_ = Calc::None;

    Terms terms_;

    // The last question of selection 6.
    struct Accelerated {
        enum class Question { Life, Payment };  // life of loan with payments increased, payment when shortened
        Question question = Question::Life;
        bool untilEnd = false;  // increased until the end of the loan, or for a short term only
    } acc_;
    void increaseUntilEnd(Console& con, Accelerated::Question question);
    void increaseShortTerm(Console& con, Accelerated::Question question);
};

}  // namespace pw
