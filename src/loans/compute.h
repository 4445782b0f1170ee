#pragma once
// The loan calculations as computations: the inputs a dialog reads, stored
// at their widths, to the figures it shows. The screens and `pennywit calc`
// call these; neither holds maths of its own.
#include <optional>
#include <string_view>

#include "common/search.h"
#include "loans/loans.h"

namespace pw::loans {

// The loan of three entries: rate %, amount, life in years.
Terms loanTerms(float R, float A, float Y);

// Selection 1: the payment and the total interest in whole dollars.
struct PaymentAnswer {
    float M = 0, interest = 0;
};
PaymentAnswer paymentAnswer(const Terms& t);

// Selection 2: the largest loan a payment of M repays at the rate and life of t.
float largestLoan(const Terms& t);

// Selection 3: the highest rate (%) at which M repays A in Y years; nothing
// when no rate can be found. `searching` runs once before the search.
std::optional<float> highestRate(double A, double M, double Y, const Tick& searching, const Tick& poll);

// Selection 4: the true cost of F points on the loan of t.
struct PointsAnswer {
    float M = 0, trueRate = 0, TI = 0, LI = 0, total = 0;
    bool found = false;  // false: no rate can be found
};
PointsAnswer pointsAnswer(const Terms& t, float F, const Tick& searching, const Tick& poll);

// Selection 5: years to repay A with payments of M at the rate of t; nothing
// when the payment never pays the loan off.
std::optional<float> yearsToRepay(const Terms& t);

// Selection 6, payments increased until the end of the loan.
// The new payment that repays the balance A of t in its life Y.
float shortenedPayment(const Terms& t);
// Months (and years) to repay the balance B with the current payment plus x.
struct LifeAnswer {
    enum class Outcome { Repaid, TooLow, NeverPaidOff } outcome = Outcome::Repaid;
    float months = 0, years = 0;
};
LifeAnswer increasedLife(float i, float B, double current, double x, const Tick& poll);

// Selection 6, increased for a short term only: after k regular payments,
// d increased ones, then normal payments again.
struct ShortTerm {
    Terms loan;  // R, A, Y: the original loan
    float k = 0, d = 0;
};
// The years from the loan's start until it is repaid, payments increased by x.
float shortTermLife(const ShortTerm& s, float x, const Tick& poll);
// The temporary payment that repays it in yDesired years; `each` runs at
// every iteration of the search.
struct TemporaryAnswer {
    enum class Outcome { Found, TooShort, NoPayment } outcome = Outcome::Found;
    float payment = 0;
};
TemporaryAnswer temporaryPayment(const ShortTerm& s, float yDesired, const Tick& each, const Tick& poll);

// Selection 7: the balance after the balloon's years, and the balloon payment.
struct BalloonAnswer {
    float M = 0, balance = 0, balloon = 0;
};
BalloonAnswer balloonAnswer(const Terms& t, float years, const Tick& poll);

// Selection 8: the schedule of t as `job` asks it, into a capture.
void captureSchedule(Context& ctx, const Terms& t, const ScheduleJob& job, ReportCapture& capture);

// Texts the computations' failures show.
inline constexpr std::string_view kNoRate = "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***";
inline constexpr std::string_view kNoPayment = "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***";
inline constexpr std::string_view kTooLow = "*** YOUR PAYMENTS ARE TOO LOW ***";
inline constexpr std::string_view kTooShort = "*** DESIRED LIFE OF LOAN IS TOO SHORT ***";

}  // namespace pw::loans
