// Times every step search on inputs whose answers lie far from where the
// walk starts, or that no rate or payment reaches: the accelerated payment
// (method S, option 2), the highest affordable rate and the annuity's
// required rate, the periodic plan's required rate; and the worked examples
// beside them. With --before it also times the walk as it was (every value
// weighed, no bound), stopped after BENCH_BEFORE_SECONDS (default 10) of
// CPU. Not a test: it prints figures, and exits non-zero only when a search
// takes over 200 ms or a worked example changes.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "annuities/annuity_math.h"
#include "common/finance.h"
#include "common/numfmt.h"
#include "loans/loan_math.h"
#include "periodic/plan_math.h"

namespace {

using Clock = std::chrono::steady_clock;
struct OutOfTime {};

// The walk as it was: every value weighed, no bound on the evaluations.
pw::SearchResult oldWalk(double x, double s, const std::function<double(double)>& distance, Clock::time_point until) {
    double previous = 100000000.0;
    long iterations = 0, same = 0;
    for (;;) {
        if ((iterations & 1023) == 0 && Clock::now() > until) throw OutOfTime{};
        ++iterations;
        const double D = distance(x);
        if (D > previous) s = -s / 2;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = x;
        x = pw::storeD(x + s);
        if (D <= pw::finance::kTolerance) return {true, x, tried, iterations};
        if (same >= pw::kStallLimit) return {false, x, tried, iterations};
    }
}

struct Case {
    std::string name;
    std::function<std::string()> now;                       // the answer shown
    std::function<std::string(Clock::time_point)> before;  // the same by the old walk
    std::string expected;                                   // a worked example's answer, or ""
};

// Method S, option 2: 10.5 %, the amount, 30 years, 120 regular payments,
// 24 increased, a desired life of 20 years.
struct Accelerated {
    float i, d = 24;
    double bk, tb;
    explicit Accelerated(float A) : i(pw::finance::monthlyRate(10.5f)) {
        using namespace pw::finance;
        const float M = pw::cents(payment({.i = i, .n = 360, .A = A}));
        float B = A;
        for (int t = 0; t < 120; ++t) B = monthStep(i, B, M);
        bk = B;
        tb = pw::storeF(presentValue({.i = i, .m = 96, .M = M}));
    }
    static std::string shown(const pw::SearchResult& r) {
        return r.found ? pw::numberForm(pw::cents(pw::storeF(r.value))) : "*** NO PAYMENT CAN BE FOUND ***";
    }
};

std::string ratePercent(const pw::SearchResult& r) {
    return r.found ? pw::numberForm(pw::finance::ratePercent(r.value)) : "*** NO RATE CAN BE FOUND ***";
}

std::vector<Case> cases() {
    using namespace pw;
    std::vector<Case> v;
    for (float A : {75000.0f, 1e8f, 1e9f, 1e10f, 1e15f}) {
        const Accelerated a(A);
        v.push_back({"accelerated payment, amount " + numberForm(A),
                     [a] { return Accelerated::shown(loans::paymentSearch(a.bk, a.i, a.d, a.tb, [] {})); },
                     [a](Clock::time_point until) {
                         auto distance = [&](double P) {
                             double B = a.bk;
                             for (float k = 1; k <= a.d; k = finance::nextMonth(k)) B = storeD((1.0 + a.i) * B - P);
                             return storeD(std::fabs(a.tb - B));
                         };
                         return Accelerated::shown(oldWalk(10, 20, distance, until));
                     },
                     A == 75000.0f ? " 1514.96" : ""});
    }
    struct Rate {
        double T, M, n;
        const char* expected;
    };
    for (const Rate r : {Rate{50000, 600, 360, " 14.19"}, Rate{1000, 1e6, 12, ""}, Rate{1000, 1e7, 12, ""}}) {
        const std::string what = numberForm(r.T) + "," + numberForm(r.M) + "," + numberForm(r.n);
        auto before = [r](Clock::time_point until) {
            return ratePercent(oldWalk(0.0004, 0.001, [&](double j) {
                return storeD(std::fabs(r.T - finance::presentValue({.i = j, .m = r.n, .M = r.M})));
            }, until));
        };
        v.push_back({"highest affordable rate" + what, [r] { return ratePercent(finance::rateSearch(r.T, r.M, r.n, [] {})); },
                     before, r.expected});
        v.push_back({"annuity required rate  " + what,
                     [r] { return ratePercent(annuities::requiredRate(r.T, r.M, r.n, [] {})); }, before,
                     r.expected});
    }
    struct Plan {
        float d, c, N;
        double G, A;
        const char* expected;
    };
    for (const Plan p : {Plan{4, 2, 24, 75000, 1000, " 6.95"}, Plan{1, 1, 1, 1e4, 1, ""}, Plan{1, 1, 1, 1e12, 1, ""}}) {
        auto shown = [p](bool found, double i) {
            return found ? numberForm(cents(storeF(static_cast<double>(p.c) * i * 100.0)))
                         : std::string("*** NO RATE CAN BE FOUND ***");
        };
        v.push_back({"periodic required rate, goal " + numberForm(p.G),
                     [p, shown] {
                         const auto r = periodic::rateSearch(p.d, p.c, p.N, p.G, p.A, [] {});
                         return shown(r.found, r.i);
                     },
                     [p, shown](Clock::time_point until) {
                         const auto r = oldWalk(0.0004, 0.001, [&](double i) {
                             return storeD(std::fabs(p.G - p.A * periodic::planFactor64(p.d, p.c, p.N, i)));
                         }, until);
                         return shown(r.found, r.value);
                     },
                     p.expected});
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withBefore = argc > 1 && std::strcmp(argv[1], "--before") == 0;
    const char* limit = std::getenv("BENCH_BEFORE_SECONDS");
    const double seconds = limit ? std::atof(limit) : 10.0;
    int missed = 0;
    std::printf("%-48s %10s  %-22s", "search", "ms", "answer");
    if (withBefore) std::printf(" %12s  %s", "before ms", "before answer");
    std::printf("\n");
    for (const Case& c : cases()) {
        // The best of three.
        double best = 1e300;
        std::string answer;
        for (int k = 0; k < 3; ++k) {
            const auto t0 = Clock::now();
            answer = c.now();
            best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        const bool ok = best <= 200 && (c.expected.empty() || answer == c.expected);
        missed += !ok;
        std::printf("%-48s %10.3f  %-22s", c.name.c_str(), best, answer.c_str());
        if (withBefore) {
            const auto t0 = Clock::now();
            try {
                const std::string old = c.before(t0 + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(seconds)));
                std::printf(" %12.3f  %s%s", std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                            old.c_str(), old == answer ? "" : "  (differs)");
            } catch (const OutOfTime&) {
                std::printf(" %12s  still walking after %.0f s", ">", seconds);
            }
        }
        std::printf("%s\n", ok ? "" : "  [MISSED: <= 200 ms, worked examples unchanged]");
    }
    return missed ? 1 : 0;
}
