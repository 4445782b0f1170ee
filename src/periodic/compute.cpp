/*
 * Turns frequency codes and entered figures into a plan, a rate or a filled schedule job; planJob
 * goes through enteredPlan, while rateAnswer starts from periods.
 */
#include "periodic/compute.h"

#include "common/frequency.h"
#include "common/numfmt.h"

namespace pw::periodic {

Plan enteredPlan(int depositCode, int compoundingCode, float Y, float percent) {
    return makePlan(static_cast<float>(depositPeriods(depositCode)),
                    static_cast<float>(compoundingPeriods(compoundingCode)), Y, percent);
}

std::optional<float> rateAnswer(float d, float c, double G, double A, float Y, const Tick& searching,
                                const Tick& poll) {
    // Counted at the less frequent of the two: d 12, c 4 and Y 10 give 40.
    const float N = storeF(static_cast<double>(Y) * (d < c ? d : c));
    if (searching) searching();
    // An empty poll is replaced by one that does nothing, so rateSearch gets a callable one.
    const RateResult found = rateSearch(d, c, N, G, A, poll ? poll : Tick([] {}));
    if (!found.found) return std::nullopt;
    return found.percent;
}

ScheduleJob planJob(int depositCode, int compoundingCode, float A, float Y, float percent) {
    ScheduleJob job;
    job.depositCode = depositCode;
    job.compoundingCode = compoundingCode;
    job.A = A;
    job.Y = Y;
    job.percent = percent;
    job.plan = enteredPlan(depositCode, compoundingCode, Y, percent);
    // Needs the plan set just above.
    job.value = planValue(job.plan, job.A);
    return job;
}

}  // namespace pw::periodic
