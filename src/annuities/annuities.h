#pragma once
// The annuities calculation module: its description panel and its calculation
// routine. Members are the routine's own variables, kept for the whole run.
#include "common/category.h"
#include "common/report.h"

namespace pw {

class Console;

namespace annuities {

inline constexpr int kSelections = 5;
// The menu texts and the description panels.
const CategoryTables& tables();

// The annuity as the last entries gave it.
struct Terms {
    float P = 0, W = 0, L = 0, R = 0;  // amount placed, monthly income, years, rate %
    float i = 0, n = 0;                // monthly rate, months
};

// The last schedule's answers: a restart after a printer failure prints
// it again from these.
struct ScheduleJob {
    Destination destination = Destination::Screen;
    Terms terms;
    YearRange range;
    OwnTitle title;
};

}  // namespace annuities

class AnnuityModule : public Category<annuities::ScheduleJob> {
public:
    AnnuityModule() : Category(annuities::tables()) {}
    calc::CalcCategory calculations() const override;
    using Terms = annuities::Terms;
    using ScheduleJob = annuities::ScheduleJob;

private:
    // Selection 1-5.
    Outcome run(Context& ctx, CalcArgs& args) override;
    // Only the schedule is ever printed, so only the schedule restarts.
    Outcome reprint(Context& ctx, CalcArgs& args, const ScheduleJob& job) override;

    // Entries at the row given, column 29.
    void amountEntry(Console& con, int row);
    void incomeEntry(Console& con, int row);
    void lifeEntry(Console& con, int row);
    void rateEntry(Console& con, int row);

    void amountToPlace(Console& con);    // A
    void monthlyIncome(Console& con);    // I
    void life(Console& con);             // L
    void requiredInterest(Console& con); // R
    void scheduleDialog(Console& con);  // S
    Outcome scheduleReport(Context& ctx, const ScheduleJob& job);

    // The selections in menu order (letters A I L R S).
    enum class Calc { None, AmountToPlace, MonthlyIncome, Life, RequiredInterest, Schedule };
    Calc calc_ = Calc::None;
    Terms terms_;
};

}  // namespace pw
