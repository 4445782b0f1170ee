/*
 * Does the arithmetic of the loan calculations: closed formulas, step searches and month-by-month
 * runs.
 */
#include "loans/loan_math.h"

#include <cmath>

#include "platform/error.h"
#include "common/numfmt.h"

namespace pw::loans {

SearchResult rateSearch(double T, double M, double n, const Tick& tick) {
    return stepSearch({0.0004, 0.001, kTolerance},
                      [&](double j) { return storeD(std::fabs(T - presentValue(j, n, M))); }, tick);
}

float ratePercent(double monthly) { return cents(storeF(monthly * 1200.0)); }

SearchResult paymentSearch(double Bk, float i, float d, double Tb, const Tick& each, const Tick& poll) {
    // Each trial payment is run through all d months, and the search works on how far the end
    // balance misses Tb. With Bk 1000, i 0.01 and P 100, two months give 910 and then 819.10.
    auto distance = [&](double P) {
        double B = Bk;
        long steps = 0;
        for (float k = 1; k <= d; k = nextMonth(k)) {
            if (poll && ++steps % kPollEvery == 0) poll();
            B = storeD((1.0 + i) * B - P);
        }
        return storeD(std::fabs(Tb - B));
    };
    return stepSearch({10, 20, kTolerance}, distance, each);
}

float monthsToRepay(float i, double B, float M) {
    return storeF(std::log(M / (M - i * B)) / std::log(1.0 + i));
}

// The month that takes the balance to 0 or below is counted too: 250 at 1 % with payments of 100
// goes to 152.50, 54.03 and below 0, so 3.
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
        // The last payment is only what is still owed with its interest: 50 at 1 % makes it 50.50,
        // not M.
        P = storeF((1.0 + i) * static_cast<double>(B));
    }
    pay.principal = cents(storeF(static_cast<double>(P) - static_cast<double>(i) * B));
    // Taken as the remainder, so that principal and interest add up to the payment after the
    // rounding.
    pay.interest = storeF(static_cast<double>(P) - pay.principal);
    return pay;
}

}  // namespace pw::loans
