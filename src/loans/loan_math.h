#pragma once
// Loan formulas and searches, free of any screen. Each result is stored
// into its variable's width (float 32-bit, double 64-bit) through the
// checked stores, so a division by zero or an overflow raises its error;
// a power beyond the double range inside a formula raises the overflow too.
#include <functional>
#include <optional>

#include "common/finance.h"
#include "common/search.h"

namespace pw::loans {

using pw::SearchResult, pw::Tick;

using finance::kPollEvery, finance::kTolerance, finance::monthlyRate, finance::monthStep, finance::nextMonth,
    finance::payment, finance::presentValue, finance::rateSearch, finance::ratePercent;

// The temporary payment P that brings the balance Bk, after d unrounded
// months at rate i, to Tb: starts at 10 with step 20. `each` runs at the
// start of every iteration (the working indicator), `poll` every
// kPollEvery months within one. A run of equal steps on the way to the
// payment is stepped over in one move to the value the walk reaches.
SearchResult paymentSearch(double Bk, float i, float d, double Tb, const Tick& each, const Tick& poll = {});

// Months (not whole) that payments of M take to repay the balance B:
// ln(M / (M - i B)) / ln(1 + i). A payment that does not cover the interest
// has no logarithm and raises error 11.
float monthsToRepay(float i, double B, float M);

// Months of unrounded steps B = (1 + i) B - M until B <= 0; nothing when the
// balance stops changing (it would never reach 0). More months than the
// count reaches raise an overflow.
std::optional<float> countMonths(float i, float B, float M, const Tick& tick);

// One payment of the schedule.
struct Payment {
    float balance;    // B' after the payment, 0 at the last one
    float principal;  // p, cents-rounded
    float interest;   // q = P - p
    bool last;
};
Payment schedulePayment(float i, float B, float M);

}  // namespace pw::loans
