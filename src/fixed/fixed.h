#pragma once
// The fixed-investment calculation module: one sum left to grow at compound
// interest (selections 1-5) and the comparison of tax alternatives
// (selection 6). Members are the routine's own variables, kept for the
// whole run.
#include <array>
#include <string_view>

#include "common/category.h"
#include "common/context.h"
#include "common/report.h"

namespace pw {

class Console;

namespace fixed {

inline constexpr int kSelections = 6;
// The menu texts and the description panels.
const CategoryTables& tables();

// The sum as the last entries gave it.
struct Terms {
    int code = 0;  // compounding code 1-5
    float n = 0;   // compounding periods a year
    float P = 0, G = 0, Y = 0, r = 0;  // investment, goal, years, annual rate (fraction)
    float result = 0;                   // the last answer, cents-rounded
};

// The last growth schedule: a restart after a printer failure prints it
// again from these, with P and V as they were before its first line.
struct ScheduleJob {
    Destination destination = Destination::Screen;
    int code = 0;
    float n = 0, P = 0, Y = 0, r = 0, V = 0;
    YearRange range;
    OwnTitle title;
};

// One alternative of the tax comparison.
struct Alternative {
    bool selected = false;
    float n = 0;
    std::string_view name;  // of its compounding, "Annually" ...
    float percent = 0, r = 0;
    float value = 0;  // at maturity, as shown: cut to thousandths
};
struct TaxComparison {
    std::array<Alternative, 3> alt;  // fully taxed, tax deferred, tax free
    float P = 0, Y = 0, percent = 0, t = 0;
};

}  // namespace fixed

class FixedModule : public Category<fixed::ScheduleJob> {
public:
    FixedModule() : Category(fixed::tables()) {}
    using ScheduleJob = fixed::ScheduleJob;
    using Terms = fixed::Terms;
    using Alternative = fixed::Alternative;
    using TaxComparison = fixed::TaxComparison;

    // `fixed` (selections 1-5), and `tax` (selection 6).
    calc::CalcCategory calculations() const override;
    std::span<const calc::CalcCategory> moreCalculations() const override;

private:
    // Selection 1-6 with the compounding code 1-5 (not used by 6).
    Outcome run(Context& ctx, CalcArgs& args) override;
    // Only the growth schedule is ever printed, so only it restarts.
    Outcome reprint(Context& ctx, CalcArgs& args, const ScheduleJob& job) override;
    // The tax comparison is never printed: a reprint asked for meanwhile
    // ends with it.
    bool reprints(const CalcArgs& args) const override { return calcOf(args) != Calc::TaxAlternatives; }

    // The selections in menu order.
    enum class Calc { None, Value, Investment, Years, Rate, Schedule, TaxAlternatives };
    static Calc calcOf(const CalcArgs& args) { return selectionOf<Calc, Calc::TaxAlternatives>(args.selection); }
    void singleAnswer(Console& con, Calc calc);
    void scheduleDialog(Console& con);
    Outcome scheduleReport(Context& ctx, const ScheduleJob& job);
    Outcome taxAlternatives(Context& ctx);

    Terms terms_;
    TaxComparison tax_;
};

}  // namespace pw
