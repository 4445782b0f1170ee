#pragma once
// The periodic-plan calculation module: equal deposits at one frequency
// into an account compounding at another. Members are the routine's own
// variables, kept for the whole run.
#include <string_view>

#include "common/category.h"
#include "common/context.h"
#include "common/report.h"
#include "periodic/plan_math.h"

namespace pw {

class Console;

namespace periodic {

inline constexpr int kSelections = 5;
// The menu texts and the description panels.
const CategoryTables& tables();

// The last schedule: a restart after a printer failure prints it again
// from these, with the value at maturity computed before its first line.
struct ScheduleJob {
    Destination destination = Destination::Screen;
    int depositCode = 0, compoundingCode = 0;
    float A = 0, Y = 0, percent = 0, value = 0;
    Plan plan;
    YearRange range;
    OwnTitle title;
};

}  // namespace periodic

class PeriodicModule : public Category<periodic::ScheduleJob> {
public:
    PeriodicModule() : Category(periodic::tables()) {}
    using ScheduleJob = periodic::ScheduleJob;

    // The plan as the last entries gave it.
    struct Terms {
        int depositCode = 0, compoundingCode = 0;
        float d = 0, c = 0;
        float A = 0, G = 0, Y = 0, percent = 0;
        periodic::Plan plan;
        float result = 0;  // the last answer, cents-rounded
    };

    // Selection 4 works in 64-bit values.
    struct RateQuestion {
        double G = 0, A = 0;
        float Y = 0;
    };

    calc::CalcCategory calculations() const override;

private:
    // Selection 1-5 with the deposit code 1-6 and the compounding code 1-5.
    Outcome run(Context& ctx, CalcArgs& args) override;
    // Only the schedule is ever printed, so only it restarts.
    Outcome reprint(Context& ctx, CalcArgs& args, const ScheduleJob& job) override;

    // The selections in menu order.
    enum class Calc { None, Value, Deposit, Years, Rate, Schedule };
    void singleAnswer(Console& con, Calc calc);
    void rateRequired(Console& con);
    void scheduleDialog(Console& con);
    Outcome scheduleReport(Context& ctx, const ScheduleJob& job);

    Terms terms_;
    RateQuestion rate_;
};

}  // namespace pw
