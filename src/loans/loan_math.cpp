#include "loans/loan_math.h"

#include <algorithm>
#include <cmath>

#include "common/error.h"
#include "common/numfmt.h"

namespace pw::loans {

SearchResult paymentSearch(double Bk, float i, float d, double Tb, const Tick& each, const Tick& poll) {
    // g(P) = Tb - B(P), where each month's B is the rounding of an
    // expression that falls as P grows: g never falls as P grows. Its
    // roundings add up to less than 2 u (a + 1) M S for the largest balance
    // M on the way and S = 1 + a + ... + a^(d-1), and a step h moves the
    // exact B by h S; the last subtraction rounds at 2 u of |Tb| + M. A step
    // beyond the resolution below therefore moves g for certain.
    const double a = 1.0 + i;
    StepSearch search{10, 20, kTolerance};
    search.signedDistance = [&](double P) {
        double B = Bk, most = std::fabs(Bk);
        long steps = 0;
        for (float k = 1; k <= d; k = nextMonth(k)) {
            if (poll && ++steps % kPollEvery == 0) poll();
            B = storeD((1.0 + i) * B - P);
            most = std::max(most, std::fabs(B));
        }
        const double g = storeD(Tb - B);
        const bool moves = d >= 1 && a > 0;
        const double resolution =
            moves ? 0x1p-53 * ((2.0 * a + 7.0) * most + 4.0 * std::fabs(Tb)) * 1.001 : HUGE_VAL;
        return SignedDistance{g, resolution};
    };
    return stepSearch(search, nullptr, each);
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
