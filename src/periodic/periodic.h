#pragma once
// The periodic-plan calculation module: equal deposits at one frequency
// into an account compounding at another. Members are the routine's own
// variables, kept for the whole run.
#include <string_view>

#include "common/context.h"
#include "common/module.h"
#include "common/report.h"
#include "periodic/plan_math.h"

namespace pw {

class Console;

class PeriodicModule : public CategoryModule {
public:
    const CategoryInfo& info() const override;
    void showPanel(Console& con, int selection) override;
    // Selection 1-5 with the deposit code 1-6 and the compounding code 1-5;
    // Resume::Reprint prints the interrupted schedule again.
    Outcome calculate(Context& ctx, CalcArgs& args) override;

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
        float Y = 0, N = 0;
        periodic::RateResult result{};
    };

    // The last schedule: a restart after a printer failure prints it again
    // from these, with the value at maturity computed before its first line.
    struct ScheduleJob {
        bool ready = false;
        int destination = 0;
        int depositCode = 0, compoundingCode = 0;
        float A = 0, Y = 0, percent = 0, value = 0;
        periodic::Plan plan;
        YearRange range;
        OwnTitle title;
    };

private:
    void singleAnswer(Console& con, int selection);
    void rateRequired(Console& con);
    void scheduleDialog(Console& con);
    Outcome scheduleReport(Context& ctx);

    Terms terms_;
    RateQuestion rate_;
    ScheduleJob job_;
};

}  // namespace pw
