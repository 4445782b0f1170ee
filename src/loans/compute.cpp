/*
 * Works out the loan figures by passing entries to the formulas, monthly steps and searches of
 * loan_math. loanTerms derives the monthly rate and the number of months that the other functions
 * read. Payments are rounded to cents before balances and totals use them, so the figures follow
 * the amount really paid. Sums run in double and are stored as float at set points; moving such a
 * store can change the last digits. A result that cannot exist comes back as an empty optional, a
 * flag or an Outcome.
 */
#include "loans/compute.h"

#include <cmath>

#include "common/numfmt.h"
#include "loans/loan_math.h"

namespace pw::loans {

namespace {
void tick(const Tick& t) {
    if (t) t();
}

// The balance after k unrounded monthly payments of the loan's own payment.
float balanceAfter(const Terms& t, float k, const Tick& poll) {
    float balance = t.A;
    // A part month makes no payment: k = 2.5 runs months 1 and 2, and k below 1 returns the amount
    // unchanged.
    for (float m = 1; m <= k; m = nextMonth(m)) {
        tick(poll);
        balance = monthStep(t.i, balance, t.M);
    }
    return balance;
}

Terms withPayment(Terms t) {
    t.M = cents(payment({.i = t.i, .n = t.n, .A = t.A}));
    return t;
}
}  // namespace

Terms loanTerms(float R, float A, float Y) {
    Terms t;
    t.R = R;
    t.i = monthlyRate(R);
    t.A = A;
    t.Y = Y;
    t.n = storeF(static_cast<double>(Y) * 12.0);
    return t;
}

PaymentAnswer paymentAnswer(const Terms& t) {
    const float M = cents(payment({.i = t.i, .n = t.n, .A = t.A}));
    return {M, wholeDollars(static_cast<double>(M) * t.n - t.A)};
}

float largestLoan(const Terms& t) { return cents(storeF(presentValue({.i = t.i, .m = t.n, .M = t.M}))); }

std::optional<float> highestRate(double A, double M, double Y, const Tick& searching, const Tick& poll) {
    const double n = storeD(12.0 * Y);
    tick(searching);
    const auto found = rateSearch(A, M, n, poll);
    if (!found.found) return std::nullopt;
    return ratePercent(found.value);
}

PointsAnswer pointsAnswer(const Terms& t, float F, const Tick& searching, const Tick& poll) {
    PointsAnswer a;
    const float f = storeF(static_cast<double>(F) / 100.0);
    a.M = cents(payment({.i = t.i, .n = t.n, .A = t.A}));
    // The borrower receives the loan less the points but repays all of it: 2 points on 100000
    // leave about 98000, and the search finds the rate at which the payment on 100000 repays
    // 98000.
    const double net = storeD((1.0 - f) * static_cast<double>(t.A));
    const double M = a.M, n = t.n;
    tick(searching);
    const auto found = rateSearch(net, M, n, poll);
    if (!found.found) return a;
    a.found = true;
    a.trueRate = ratePercent(found.value);
    a.TI = wholeDollars(M * n - net);
    constexpr float kMoneyMarket = 1.0041667f;  // 5 % a year, monthly
    const double grown = std::pow(static_cast<double>(kMoneyMarket), static_cast<double>(t.Y) * 12.0);
    a.LI = wholeDollars(grown * f * t.A);
    a.total = storeF(static_cast<double>(a.TI) + a.LI);
    return a;
}

std::optional<float> yearsToRepay(const Terms& t) {
    // A payment that does not exceed the month's interest never lowers the balance. Leaving here
    // also keeps M - i A above zero for the logarithm in monthsToRepay.
    if (static_cast<double>(t.A) * t.i >= t.M) return std::nullopt;
    const float months = monthsToRepay(t.i, t.A, t.M);
    return cents(storeF(static_cast<double>(months) / 12.0));
}

float shortenedPayment(const Terms& t) { return cents(payment({.i = t.i, .n = t.n, .A = t.A})); }

LifeAnswer increasedLife(float i, float B, double current, double x, const Tick& poll) {
    LifeAnswer a;
    const float M = storeF(current + x);
    if (static_cast<double>(i) * B >= M) {
        a.outcome = LifeAnswer::Outcome::TooLow;
        return a;
    }
    const auto months = countMonths(i, B, M, poll ? poll : Tick([] {}));
    if (!months) {
        // The payment covers the interest but moves the balance by less than
        // its last digit: it is never paid off, though the payment is not low.
        a.outcome = LifeAnswer::Outcome::NeverPaidOff;
        return a;
    }
    a.months = *months;
    // Cut, not rounded, to hundredths: 20 months are 1.666... years and give 1.66.
    a.years = storeF(std::floor(static_cast<double>(a.months) * 100.0 / 12.0) / 100.0);
    return a;
}

float shortTermLife(const ShortTerm& s, float x, const Tick& poll) {
    const Terms t = withPayment(s.loan);
    const double bk = balanceAfter(t, s.k, poll);
    float balance = storeF(bk);
    const float increased = storeF(static_cast<double>(x) + t.M);
    float total = 0;
    bool repaid = false;
    for (float m = 1; m <= s.d; m = nextMonth(m)) {
        tick(poll);
        balance = monthStep(t.i, balance, increased);
        if (balance < 0) {
            // The month that takes the balance below 0 is not counted: k = 24 and m = 10 give 33
            // months. A balance of exactly 0 does not stop the loop, so its month is counted.
            total = storeF(static_cast<double>(m) - 1.0 + s.k);
            repaid = true;
            break;
        }
    }
    if (!repaid) {
        const float rest = monthsToRepay(t.i, balance, t.M);
        total = storeF(static_cast<double>(rest) + s.k + s.d);
    }
    return cents(storeF(static_cast<double>(total) / 12.0));
}

TemporaryAnswer temporaryPayment(const ShortTerm& s, float yDesired, const Tick& each, const Tick& poll) {
    TemporaryAnswer a;
    const float nDesired = storeF(12.0 * yDesired);
    const Terms t = withPayment(s.loan);
    const double bk = balanceAfter(t, s.k, poll);
    if (static_cast<double>(s.k) + s.d >= nDesired) {
        a.outcome = TemporaryAnswer::Outcome::TooShort;
        return a;
    }
    const float left = storeF(static_cast<double>(nDesired) - s.k - s.d);
    // tb is the balance that normal payments repay in the months left, so the search wants the
    // payment that brings bk to tb in d months. The test above keeps left above 0.
    const double tb = storeF(presentValue({.i = t.i, .m = left, .M = t.M}));
    const auto found = paymentSearch(bk, t.i, s.d, tb, each ? each : Tick([] {}), poll);
    if (!found.found) {
        a.outcome = TemporaryAnswer::Outcome::NoPayment;
        return a;
    }
    a.payment = cents(storeF(found.value));
    return a;
}

BalloonAnswer balloonAnswer(const Terms& t, float years, const Tick& poll) {
    BalloonAnswer a;
    a.M = cents(payment({.i = t.i, .n = t.n, .A = t.A}));
    a.balance = t.A;
    const float months = storeF(12.0 * years);
    for (float k = 1; k <= months; k = nextMonth(k)) {
        tick(poll);
        a.balance = monthStep(t.i, a.balance, a.M);
    }
    // The loop has already taken the last payment off the balance; adding it back gives the whole
    // sum due that month.
    a.balloon = storeF(static_cast<double>(a.balance) + a.M);
    return a;
}

}  // namespace pw::loans
