#include "loans/loan_math.h"

#include <cmath>

#include "platform/error.h"
#include "common/numfmt.h"

namespace pw::loans {

namespace {
// An intermediate beyond the double range is an overflow, even where the
// formula would carry on to a finite result (x / inf is 0).
double inRange(double v) {
    if (!std::isfinite(v)) throw AppError(err::Overflow);
    return v;
}
}  // namespace

float nextMonth(float k) {
    const float next = storeF(static_cast<double>(k) + 1.0);
    if (next == k) throw AppError(err::Overflow);
    return next;
}

float monthlyRate(float percent) { return storeF(static_cast<double>(percent) / 1200.0); }

float payment(float i, float n, float A) {
    const double g = inRange(std::pow(1.0 + i, static_cast<double>(n)));
    return storeF(g / (g - 1.0) * i * A);
}

double presentValue(double i, double m, double M) {
    const double g = inRange(std::pow(1.0 + i, m));
    return storeD((g - 1.0) / inRange(g * i) * M);
}

float monthStep(float i, float B, float M) {
    return cents(storeF((1.0 + i) * static_cast<double>(B) - M));
}

SearchResult rateSearch(double T, double M, double n, const Tick& tick) {
    double j = 0.0004, s = 0.001, previous = 100000000.0;
    long iterations = 0, same = 0;
    for (;;) {
        tick();
        ++iterations;
        const double D = storeD(std::fabs(T - presentValue(j, n, M)));
        if (D > previous) s = -s / 2;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = j;
        j = storeD(j + s);
        if (D <= kTolerance) return {true, j, tried, iterations};
        if (same >= kStallLimit) return {false, j, tried, iterations};
    }
}

float ratePercent(double monthly) { return cents(storeF(monthly * 1200.0)); }

SearchResult paymentSearch(double Bk, float i, float d, double Tb, const Tick& each, const Tick& poll) {
    double P = 10, s = 20, previous = 100000000.0;
    long iterations = 0, same = 0;
    for (;;) {
        each();
        ++iterations;
        double B = Bk;
        long steps = 0;
        for (float k = 1; k <= d; k = nextMonth(k)) {
            if (poll && ++steps % kPollEvery == 0) poll();
            B = storeD((1.0 + i) * B - P);
        }
        const double D = storeD(std::fabs(Tb - B));
        if (D > previous) s = -s / 2;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = P;
        P = storeD(P + s);
        if (D <= kTolerance) return {true, P, tried, iterations};
        if (same >= kStallLimit) return {false, P, tried, iterations};
    }
}

float monthsToRepay(float i, double B, float M) {
    return storeF(std::log(M / (M - i * B)) / std::log(1.0 + i));
}

std::optional<float> countMonths(float i, float B, float M, const Tick& tick) {
    float count = 0;
    do {
        tick();
        const float next = storeF((1.0 + i) * static_cast<double>(B) - M);
        count = nextMonth(count);
        // The same balance again would repeat for ever.
        if (next == B) return std::nullopt;
        B = next;
    } while (B > 0);
    return count;
}

Payment schedulePayment(float i, float B, float M) {
    Payment pay{monthStep(i, B, M), 0, 0, false};
    float P = M;
    if (pay.balance <= 0) {
        pay.balance = 0;
        pay.last = true;
        P = storeF((1.0 + i) * static_cast<double>(B));
    }
    pay.principal = cents(storeF(static_cast<double>(P) - static_cast<double>(i) * B));
    pay.interest = storeF(static_cast<double>(P) - pay.principal);
    return pay;
}

}  // namespace pw::loans
