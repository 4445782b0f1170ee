#pragma once
// The retirement calculation module: its description panel and its calculation
// routine. Members are the routine's own variables, kept for the whole run.
#include <optional>
#include <string_view>

#include "common/category.h"
#include "common/report.h"
#include "retirement/retirement_math.h"

namespace pw {

class Console;

namespace retirement {

inline constexpr int kSelections = 4;
// The menu texts and the description panels.
const CategoryTables& tables();

// The plan as the last entries gave it.
struct Terms {
    float L = 0, R = 0, W = 0, F = 0, Y = 0;  // lump sum, interest %, base-year withdrawal, inflation %, years
    Plan plan;                                // r and f as fractions
    int years = 0;                            // the whole years the model runs
};

// The last schedule's answers: a restart after a printer failure prints
// it again from these.
struct ScheduleJob {
    Destination destination = Destination::Screen;
    Terms terms;  // with the W the search found
    YearRange range;
    OwnTitle title;
};

}  // namespace retirement

class RetirementModule : public Category<retirement::ScheduleJob> {
public:
    RetirementModule() : Category(retirement::tables()) {}
    calc::CalcCategory calculations() const override;
    using Terms = retirement::Terms;
    using ScheduleJob = retirement::ScheduleJob;

private:
    // Selection 1-4.
    Outcome run(Context& ctx, CalcArgs& args) override;
    // Only the schedule is ever printed, so only the schedule restarts.
    Outcome reprint(Context& ctx, CalcArgs& args, const ScheduleJob& job) override;

    // Entries at the row given, column 29.
    void amountEntry(Console& con, int row);
    void rateEntry(Console& con, int row);
    void withdrawalEntry(Console& con, int row);
    void inflationEntry(Console& con, int row);
    void yearsEntry(Console& con, int row);
    // r, f and the whole years from the entries, once all are read.
    void plan();
    // "THINKING" at every iteration of a search or count; Esc ends it.
    static Tick thinking(Console& con);
    // The search's result row: the cursor at row 18 and bright white.
    void afterSearch(Console& con);
    void message(Console& con, std::string_view text);

    // The selections in menu order.
    enum class Calc { None, RequiredInvestment, BaseYearWithdrawal, LifeOfPlan, Schedule };
    void requiredInvestment(Console& con);  // 1
    void baseYearWithdrawal(Console& con);  // 2
    void lifeOfPlan(Console& con);          // 3
    // Selection 4: the dialog (false when it ended with a message), then the
    // report.
    bool scheduleDialog(Console& con);
    Outcome scheduleReport(Context& ctx, const ScheduleJob& job);

    Terms terms_;
    double lumpSum_ = 0;  // selection 1 searches it in 64 bits
    float shown_ = 0;     // selection 2's answer, in whole hundreds
    int depletedIn_ = 0;  // selection 3's count
};

}  // namespace pw
