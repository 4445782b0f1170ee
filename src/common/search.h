#pragma once
// The step search of the rate, payment and amount questions: walk a value
// with a step that is reversed and halved whenever the distance to the
// target grows, stop once the distance meets the tolerance. The step is
// added once more in the iteration that meets it.
#include <functional>

namespace pw {

// Runs on every iteration of a search or a long loop: the console's poll,
// which lets Esc end it, and perhaps a working indicator.
using Tick = std::function<void()>;

inline constexpr long kStallLimit = 1000;
// No worked example needs more than a few hundred evaluations, and a rate of
// 100 a month (120,000 % a year) is a hundred thousand steps of 0.001 from
// the start: a search that has not met its tolerance by then never meets it
// for any input that means something, and stops in a fraction of a second.
inline constexpr long kEvaluationLimit = 100000;

// The distance at a value as a signed quantity: the distance is |g|, and
// `resolution` is the least step that moves g for certain there. Between two
// values whose resolutions are both below a step, g moves strictly one way
// at every step, whatever the rounding, and raises no error.
struct SignedDistance {
    double g;
    double resolution;
};

struct StepSearch {
    double start;
    double step;
    double tolerance;
    // The distance before the first iteration, so that the first one never
    // counts as growing.
    double firstPrevious = 100000000.0;
    // A search gives up when its distance comes out exactly the same this
    // many iterations in a row. A search on its way to the tolerance changes
    // its distance at every step, however many steps it takes, so a run of
    // equal distances means the distance does not depend on the value or the
    // step no longer moves it (a fixed point): either way it would never end.
    long stallLimit = kStallLimit;
    // A search also gives up after this many evaluations.
    long evaluationLimit = kEvaluationLimit;
    // The walked value is a 32-bit variable: each step is stored as a float.
    bool single = false;
    // Where set, the search gives up (not found) before it weighs a value
    // at which the distance means nothing; checked after the tick.
    std::function<bool(double)> undefinedAt = nullptr;
    // Where set, the distance as a signed quantity (`distance` is then not
    // called): a run of steps on the way to the target that is an exact
    // arithmetic progression, and along which g is strictly monotone, is
    // stepped over in one move to the very value, distance and count of
    // equal distances the walk would reach.
    std::function<SignedDistance(double)> signedDistance = nullptr;
};

struct SearchResult {
    bool found;      // false: the search gave up (see stallLimit, evaluationLimit)
    double value;    // one step past `met`
    double met;      // the value whose distance met the tolerance
    long iterations; // evaluations made (each with its tick)
};

// `distance(x)` is the absolute distance to the target at x, already stored
// in its width; `tick` runs at the start of every iteration (the working
// indicator and the poll that lets Esc end the search).
SearchResult stepSearch(const StepSearch& s, const std::function<double(double)>& distance, const Tick& tick);

}  // namespace pw
