/*
 * Walks a value towards its target through the caller's functions, ending on a met tolerance, an
 * undefined value or a run of equal distances.
 */
#include "common/search.h"

#include "common/numfmt.h"

namespace pw {

SearchResult stepSearch(const StepSearch& spec, const std::function<double(double)>& distance, const Tick& tick) {
    double x = spec.start, s = spec.step, previous = spec.firstPrevious;
    long iterations = 0, same = 0;
    for (;;) {
        if (tick) tick();
        if (spec.undefinedAt && spec.undefinedAt(x)) return {false, x, x, iterations};
        ++iterations;
        const double D = distance(x);
        // Growth at step 4 turns it to -2, and the next growth to 1.
        if (D > previous) s = -s / 2;
        same = D == previous ? same + 1 : 0;
        previous = D;
        const double tried = x;
        x = spec.single ? storeF(x + s) : storeD(x + s);
        if (D <= spec.tolerance) return {true, x, tried, iterations};
        if (same >= spec.stallLimit) return {false, x, tried, iterations};
    }
}

}  // namespace pw
