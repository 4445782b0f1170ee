#pragma once
// Annuity formulas, free of any screen. An annuity is a loan seen from the
// lender's side: the lump sum placed is the amount, the monthly income the
// payment, so the shared payment formulas and rate search (common/finance)
// serve it.
#include "common/finance.h"

namespace pw::annuities {

// The lump sum that pays W a month for n months at the monthly rate i,
// cents-rounded.
float amountToPlace(float i, float n, float W);
// The monthly income P pays for n months at the monthly rate i, cents-rounded.
float monthlyIncome(float i, float n, float P);
// The month's interest on P, kept in 32 bits like every amount.
float monthlyInterest(float P, float i);
// Months until withdrawals of W use P up: ln(W / (W - P i)) / ln(1 + i), not
// whole. Withdrawals equal to the interest divide by zero (error 11).
float lifeMonths(float i, float P, float W);
// Those months as years, cents-rounded.
float lifeYears(float months);

// The monthly rate at which n withdrawals of W are worth P: the loan's rate
// search with the amount placed as its target. Not found when it cannot end.
SearchResult requiredRate(double P, double W, double n, const Tick& tick);
// The monthly rate as an annual percentage, cents-rounded.
float ratePercent(double monthly);

// One month of the payout: the balance after the withdrawal and the month's
// interest, both cents-rounded.
struct Month {
    float balance;
    float interest;
};
Month payoutMonth(float i, float B, float W);

}  // namespace pw::annuities
