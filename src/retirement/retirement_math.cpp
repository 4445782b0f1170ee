#include "retirement/retirement_math.h"

#include <cmath>

#include "common/numfmt.h"

namespace pw::retirement {

namespace {
// Interest is never negative (nor a negative zero).
float notBelowZero(float x) { return x > 0 ? x : 0.0f; }
}  // namespace

void YearTables::start(float L) {
    B[0] = L;
    E[0] = 0;
}

void YearTables::year(int y, float W, const Plan& plan) {
    const double r = plan.r;
    const size_t k = static_cast<size_t>(y);
    I[k] = storeF(W * std::pow(1.0 + plan.f, y - 1));
    P[k] = storeF((I[k] - E[k - 1] * (1 - r / 2) / 2 - B[k - 1] * r / 2) / (1 - r / 2));
    if (P[k] < 0) {
        // The interest covers the income: it is taken from the balance at
        // the first of the year, and the rest earns interest twice a year.
        P[k] = 0;
        const float b = storeF(static_cast<double>(B[k - 1]) - I[k]);
        B[k] = storeF(b * std::pow(1 + r / 2, 2));
        E[k] = notBelowZero(storeF(static_cast<double>(B[k]) - b));
    } else {
        // The income is last year's second half of interest, this year's
        // first half and the principal; the second half stays in.
        const float b = storeF(static_cast<double>(B[k - 1]) - E[k - 1] / 2.0 - P[k]);
        E[k] = notBelowZero(storeF(b * r));
        B[k] = storeF(b + E[k] / 2.0);
    }
}

float YearTables::run(float L, float W, const Plan& plan, int n) {
    start(L);
    for (int y = 1; y <= n; ++y) year(y, W, plan);
    return B[static_cast<size_t>(n)];
}

std::optional<int> planYears(float Y) {
    // A part year runs no year of its own.
    const float whole = std::floor(Y);
    if (!(whole >= 1 && whole <= kMostYears)) return std::nullopt;
    return static_cast<int>(whole);
}

SearchResult lumpSumSearch(float W, const Plan& plan, int Y, const Tick& tick) {
    YearTables t;
    return stepSearch({storeD(2.0 * W), storeD(4.0 * W), kTolerance},
                      [&](double L) { return std::fabs(static_cast<double>(t.run(storeF(L), W, plan, Y))); },
                      tick);
}

// The step search of common/search.h with the walked value in 32 bits, and
// its stop rule: a run of equal distances means the value no longer moves
// (or no longer moves the balance), so the search would never end.
WithdrawalResult withdrawalSearch(float L, const Plan& plan, int Y, const Tick& tick) {
    YearTables t;
    float W = storeF(L / 2.0);
    double s = storeD(4.0 * W), previous = 100000000.0;
    long iterations = 0, same = 0;
    for (;;) {
        if (tick) tick();
        ++iterations;
        const double e = std::fabs(static_cast<double>(t.run(L, W, plan, Y)));
        if (e > previous) s = -s / 2;
        same = e == previous ? same + 1 : 0;
        previous = e;
        W = storeF(W + s);
        if (e <= kTolerance) return {true, W, iterations};
        if (same >= kStallLimit) return {false, W, iterations};
    }
}

std::optional<int> yearsUntilDepleted(float L, float W, const Plan& plan, const Tick& tick) {
    YearTables t;
    t.start(L);
    for (int n = 1; n <= kMostYears; ++n) {
        if (tick) tick();
        // Year n follows from year n - 1 alone, so the run of n years is the
        // run of n - 1 years and one more.
        t.year(n, W, plan);
        if (t.B[static_cast<size_t>(n)] < kDepleted) return n;
    }
    return std::nullopt;
}

}  // namespace pw::retirement
