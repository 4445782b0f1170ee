// The loan calculations as `pennywit calc loan ...` runs them: the inputs
// of each dialog as options, over the computations the dialogs call.
#include <cmath>
#include <string_view>

#include "common/calculation.h"
#include "common/numfmt.h"
#include "loans/compute.h"
#include "loans/labels.h"
#include "loans/loans.h"

namespace pw::loans {

namespace {
using calc::Input, calc::Result, calc::Values;
using Kind = Input::Kind;

// Entries that several calculations share. The functions below look values up by the first field,
// so renaming an option here means changing the matching string in enteredLoan and wherever else
// it is read.
constexpr Input kRate{"rate", "PERCENT", "the loan's interest rate a year"};
constexpr Input kAmount{"amount", "DOLLARS", "the amount borrowed"};
constexpr Input kYears{"years", "YEARS", "the life of the loan"};
constexpr Input kPayment{"payment", "DOLLARS", "the monthly payment"};

constexpr Input kPaymentInputs[] = {kRate, kAmount, kYears};
constexpr Input kPrincipalInputs[] = {
    {"payment", "DOLLARS", "the desired monthly payment"}, kRate, kYears};
constexpr Input kRateInputs[] = {kAmount, kPayment, kYears};
constexpr Input kPointsInputs[] = {kRate, kAmount, kYears,
                                   {"points", "PERCENT", "the finance charge: % = number of points"}};
constexpr Input kTermInputs[] = {kAmount, kPayment, kRate};
constexpr std::string_view kFinds[] = {"life", "payment"};
constexpr std::string_view kIncreases[] = {"until-end", "short-term"};
// Just find, increase and rate are needed whatever the choices. The others depend on those two
// words, so they are optional here and accelerated() demands them with need(): until-end with
// payment needs balance and new-years, while short-term with life needs amount, years,
// regular-months, increased-months and added.
constexpr Input kAcceleratedInputs[] = {
    {"find", "life|payment", "the new life of the loan, or the payment that shortens it", Kind::Word, true, kFinds},
    {"increase", "until-end|short-term", "increased payments until the end, or for a short term only", Kind::Word,
     true, kIncreases},
    kRate,
    {"balance", "DOLLARS", "until-end: the current loan balance", Kind::Number, false},
    {"payment", "DOLLARS", "until-end, life: the current monthly payment", Kind::Number, false},
    {"added", "DOLLARS", "life: the amount added to the current payment", Kind::Number, false},
    {"new-years", "YEARS", "payment: the new (until-end) or desired (short-term) life of the loan", Kind::Number,
     false},
    {"amount", "DOLLARS", "short-term: the original amount borrowed", Kind::Number, false},
    {"years", "YEARS", "short-term: the original life of the loan", Kind::Number, false},
    {"regular-months", "MONTHS", "short-term: months of regular payments made from the start", Kind::Number, false},
    {"increased-months", "MONTHS", "short-term: the duration of the increased payments", Kind::Number, false},
};
constexpr Input kBalloonInputs[] = {kRate, kAmount, kYears,
                                    {"balloon-years", "YEARS", "years until the balloon payment is due"}};
constexpr Input kScheduleInputs[] = {
    kRate,
    kAmount,
    kYears,
    {"first-month", "M", "the initial month of the loan (1-12)"},
    {"first-year", "Y", "the initial year of the loan"},
    {"monthly", "", "the detailed monthly schedule instead of the annual summary", Kind::Flag, false},
    {"from", "YEAR", "the first year printed (with --to)", Kind::Number, false},
    {"to", "YEAR", "the last year printed (with --from)", Kind::Number, false},
    calc::kOwnTitle,
};

Terms enteredLoan(const Values& in) { return loanTerms(in.number("rate"), in.number("amount"), in.number("years")); }

// A value the calculation needs that an optional option carries.
void need(const Values& in, std::string_view option, std::string_view when) {
    // Callers read the option straight after this check, so they count on refuse not returning.
    if (!in.has(option)) in.refuse(option, std::string("is needed ") += when);
}

Result payment(Context&, const Values& in) {
    // The interest comes from the rounded payment, not the exact one: 88.85 a month for 12 months
    // on 1000 is 1066.20 paid, so 66.20 before it is brought to whole dollars.
    const PaymentAnswer a = paymentAnswer(enteredLoan(in));
    Result r;
    r.answer("payment", kPaymentLabel, " = $", a.M);
    r.answer("interest", "Total Interest Paid ~ $", "", a.interest);
    return r;
}

Result principal(Context&, const Values& in) {
    // The amount is the unknown here, so it goes in as 0; largestLoan reads only the monthly rate,
    // the months and M.
    Terms t = loanTerms(in.number("rate"), 0, in.number("years"));
    t.M = in.number("payment");
    Result r;
    r.answer("principal", "Largest Affordable Loan = $", "", largestLoan(t));
    return r;
}

Result rate(Context&, const Values& in) {
    Result r;
    // wide keeps the entries in double, the width the rate search takes, where a float could
    // change the last digits of the rate. The two empty ticks stand for having no screen to serve.
    const auto found = highestRate(in.wide("amount"), in.wide("payment"), in.wide("years"), {}, {});
    if (!found) r.fail(kNoRate);
    else r.answer("rate", "Highest Affordable Interest Rate (%) =", "", *found);
    return r;
}

Result points(Context&, const Values& in) {
    Result r;
    const PointsAnswer a = pointsAnswer(enteredLoan(in), in.number("points"), {}, {});
    // Without a rate only a.M is set and the other figures are still 0, so the failure has to
    // leave before they are reported.
    if (!a.found) {
        r.fail(kNoRate);
        return r;
    }
    r.answer("true-rate", "Your TRUE Interest Rate =", "", a.trueRate, "%");
    r.answer("true-interest", "TRUE Total Interest Paid          = $", "", a.TI);
    r.answer("interest-lost", "Interest Lost by Prepaying Points = $", "", a.LI);
    r.lines.emplace_back(47, '-');
    r.answer("true-cost", "TOTAL TRUE COST OF THIS LOAN      = $", "", a.total);
    return r;
}

Result term(Context&, const Values& in) {
    Terms t = loanTerms(in.number("rate"), in.number("amount"), 0);
    t.M = in.number("payment");
    Result r;
    const auto years = yearsToRepay(t);
    if (!years) r.fail(kNeverPaidOff);
    else r.answer("years", " Years Required to Repay Loan =", "", *years);
    return r;
}

Result accelerated(Context&, const Values& in) {
    // Two choices make four cases. A word other than life or until-end falls to the other side, so
    // a new word in kFinds or kIncreases needs a branch here.
    const bool life = in.text("find") == "life";
    const bool untilEnd = in.text("increase") == "until-end";
    Result r;
    if (untilEnd && !life) {
        need(in, "balance", "to find the new payment");
        need(in, "new-years", "to find the new payment");
        // The rest of the loan is treated as a new one: the balance is the amount borrowed and
        // new-years its whole life.
        Terms t = loanTerms(in.number("rate"), in.number("balance"), in.number("new-years"));
        r.answer("payment", " Your New Monthly Payment is $", "", shortenedPayment(t));
        return r;
    }
    if (untilEnd) {
        need(in, "balance", "to find the new life");
        need(in, "payment", "to find the new life");
        need(in, "added", "to find the new life");
        // Only the monthly rate of t is used, so amount and life can be 0. payment and added are
        // read wide because increasedLife adds them in double and stores the sum as float once.
        const Terms t = loanTerms(in.number("rate"), 0, 0);
        const LifeAnswer a = increasedLife(t.i, in.number("balance"), in.wide("payment"), in.wide("added"), {});
        if (a.outcome == LifeAnswer::Outcome::TooLow) r.fail(kTooLow);
        else if (a.outcome == LifeAnswer::Outcome::NeverPaidOff) r.fail(kNeverPaidOff);
        else {
            r.answer("months", " Loan will be Repaid in", "", a.months, "Months");
            r.answer("years", " (", "", a.years, " Years )");
        }
        return r;
    }
    for (std::string_view o : {"amount", "years", "regular-months", "increased-months"})
        need(in, o, "for a short term");
    ShortTerm s;
    s.loan = loanTerms(in.number("rate"), in.number("amount"), in.number("years"));
    s.k = in.number("regular-months");
    s.d = in.number("increased-months");
    if (life) {
        need(in, "added", "to find the new life");
        r.answer("years", "Loan is Repaid in", "", shortTermLife(s, in.number("added"), {}), "Years from its beginning");
        return r;
    }
    need(in, "new-years", "to find the temporary payment");
    // The new life must reach past both phases: 24 regular and 36 increased months make 60, so
    // new-years of 5 is too short, while 5.5 leaves 6 months of normal payments.
    const TemporaryAnswer a = temporaryPayment(s, in.number("new-years"), {}, {});
    if (a.outcome == TemporaryAnswer::Outcome::TooShort) r.fail(kTooShort);
    else if (a.outcome == TemporaryAnswer::Outcome::NoPayment) r.fail(kNoPayment);
    else r.answer("payment", "Your Temporary Monthly Payment = $", "", a.payment);
    return r;
}

Result balloon(Context&, const Values& in) {
    const BalloonAnswer a = balloonAnswer(enteredLoan(in), in.number("balloon-years"), {});
    Result r;
    r.answer("balance", "Remaining Loan Balance = $", "", a.balance);
    r.answer("balloon", "Required Balloon Payment = $", "", a.balloon);
    r.lines.emplace_back("(Includes last monthly payment)");
    return r;
}

Result schedule(Context& ctx, const Values& in) {
    Terms t = enteredLoan(in);
    ScheduleJob job;
    job.kind = in.flag("monthly") ? ScheduleKind::Monthly : ScheduleKind::Annual;
    // The test below is a negation so that a value that is not a number is refused as well; 6.5
    // fails the comparison with its floor.
    job.m0 = in.number("first-month");
    // As the dialog asks again: a part month would never reach December.
    if (!(job.m0 >= 1 && job.m0 <= 12 && job.m0 == std::floor(job.m0)))
        in.refuse("first-month", "is not a month (1-12)");
    job.y0 = in.number("first-year");
    if (!(job.y0 >= 1776)) in.refuse("first-year", "must be greater than 1775");
    t.M = shortenedPayment(t);  // the loan's own payment
    // One of the two is enough to ask for a range, so that need() can name the missing one. With
    // neither, S and E keep the defaults of ScheduleJob.
    job.range = in.has("from") || in.has("to");
    if (job.range) {
        need(in, "from", "with --to");
        need(in, "to", "with --from");
        job.S = in.number("from");
        job.E = in.number("to");
        if (job.S < job.y0) in.refuse("from", "is before the loan's first year");
        // The year in which the loan ends is allowed: 30 years from June 2000 end in 2030, so the
        // last year may be 2030 but not 2031.
        if (static_cast<double>(job.E) > static_cast<double>(job.y0) + t.Y) in.refuse("to", "is after the loan's end");
    }
    job.title = in.title("title");
    // The lambda borrows ctx, t and job from this call, so it must not be kept to run later.
    return calc::reportOf([&](ReportCapture& capture) { captureSchedule(ctx, t, job, capture); });
}

// The functions above are reached through this table alone. Each works with the input list on its
// own row, so an option a function reads has to stand in that list.
constexpr calc::Calculation kCalculations[] = {
    {"payment", "the monthly payment that repays a loan", kPaymentInputs, payment},
    {"principal", "the largest loan a monthly payment affords", kPrincipalInputs, principal},
    {"rate", "the highest interest rate a monthly payment affords", kRateInputs, rate},
    {"points", "the true interest when points are charged", kPointsInputs, points},
    {"term", "the years a monthly payment takes to repay a loan", kTermInputs, term},
    {"accelerated", "increased payments: the new life, or the payment for a shorter one", kAcceleratedInputs,
     accelerated},
    {"balloon", "the balloon payment due after some years", kBalloonInputs, balloon},
    {"schedule", "the loan's payoff by year, or month by month", kScheduleInputs, schedule},
};

}  // namespace

}  // namespace pw::loans

namespace pw {

// The table has static storage, so it stays valid however long the category is in use.
calc::CalcCategory LoanModule::calculations() const { return {"loan", loans::kCalculations}; }

}  // namespace pw
