#include "common/search.h"

#include <climits>
#include <cmath>

#include "common/error.h"
#include "common/numfmt.h"

namespace pw {

namespace {

// The exponent of the lowest bit a value holds.
int lowestBit(double v) {
    if (v == 0) return INT_MAX;
    int e = 0;
    const double f = std::frexp(std::fabs(v), &e);
    const auto m = static_cast<unsigned long long>(std::ldexp(f, 53));
    return e - 53 + __builtin_ctzll(m);
}

// x0 + K s, where every one of the K sums on the way is exact (a step of
// the walk then stores x + s unrounded): x0 and s on one grid of a power of
// two, and every sum within 2^53 points of it. Nothing otherwise.
bool progression(double x0, double s, long long K, double& xK) {
    const int e = std::min(lowestBit(x0), lowestBit(s));
    if (e == INT_MAX) return false;
    constexpr double kSpan = 9007199254740992.0;  // 2^53
    const double m0 = std::ldexp(x0, -e), ms = std::ldexp(s, -e);
    if (!(std::fabs(m0) < kSpan && std::fabs(ms) < kSpan)) return false;
    // The sums run one way, so the largest is at an end.
    const __int128 mK = static_cast<__int128>(static_cast<long long>(m0)) +
                        static_cast<__int128>(K) * static_cast<long long>(ms);
    if (mK >= static_cast<__int128>(kSpan) || -mK >= static_cast<__int128>(kSpan)) return false;
    xK = std::ldexp(static_cast<double>(static_cast<long long>(mK)), e);
    return std::isfinite(xK);
}

}  // namespace

SearchResult stepSearch(const StepSearch& spec, const std::function<double(double)>& distance, const Tick& tick) {
    double x = spec.start, s = spec.step, previous = spec.firstPrevious;
    long iterations = 0, same = 0;
    // Stepping over is tried once per run of equal steps.
    bool mayStep = spec.signedDistance && !spec.single;
    SignedDistance here{};
    auto weigh = [&](double at) {
        if (!spec.signedDistance) return distance(at);
        here = spec.signedDistance(at);
        return storeD(std::fabs(here.g));
    };
    // The K-th value of the run from x0 (whose g is g0) when the walk takes
    // it as plainly as the ones before: each distance smaller than the last
    // (no reversal, no equal distance) and none within the tolerance. That
    // holds for every K up to the largest where it holds, as g is strictly
    // monotone between values of fine enough resolution.
    auto plain = [&](double x0, double g0, long long K, double& xK, SignedDistance& at) {
        if (!progression(x0, s, K, xK)) return false;
        if (tick) tick();
        ++iterations;
        try {
            at = spec.signedDistance(xK);
        } catch (const AppError&) {
            return false;  // beyond where the walk can go
        }
        return at.resolution < std::fabs(s) && (at.g < 0) == (g0 < 0) && at.g != 0 &&
               std::fabs(at.g) > spec.tolerance && std::fabs(at.g) < std::fabs(g0);
    };
    for (;;) {
        if (tick) tick();
        if (spec.undefinedAt && spec.undefinedAt(x)) return {false, x, x, iterations};
        if (iterations >= spec.evaluationLimit) return {false, x, x, iterations};
        ++iterations;
        const double D = weigh(x);
        const bool grew = D > previous, fell = D < previous;
        if (grew) s = -s / 2, mayStep = spec.signedDistance && !spec.single;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = x;
        x = spec.single ? storeF(x + s) : storeD(x + s);
        if (D <= spec.tolerance) return {true, x, tried, iterations};
        if (same >= spec.stallLimit) return {false, x, tried, iterations};
        if (!mayStep || !fell || !(here.resolution < std::fabs(s))) continue;
        // On the way to the target in equal steps: how far the run goes
        // plainly, by doubling and then halving the span.
        mayStep = false;
        const double g0 = here.g;
        long long lo = 0, hi = 2;
        double xLo = tried, xK = 0;
        SignedDistance atLo{}, at{};
        while (iterations < spec.evaluationLimit && plain(tried, g0, hi, xK, at)) {
            lo = hi, xLo = xK, atLo = at;
            if (hi > (1LL << 52)) break;
            hi *= 2;
        }
        while (hi - lo > 1 && iterations < spec.evaluationLimit) {
            const long long mid = lo + (hi - lo) / 2;
            if (plain(tried, g0, mid, xK, at)) lo = mid, xLo = xK, atLo = at;
            else hi = mid;
        }
        if (lo == 0) continue;
        // As after the walk's own iteration at xLo.
        here = atLo;
        previous = storeD(std::fabs(atLo.g));
        same = 0;
        x = storeD(xLo + s);
    }
}

}  // namespace pw
