#include "bonds/bond_math.h"

#include <cmath>

#include "common/numfmt.h"
#include "platform/error.h"

namespace pw::bonds {

float yearlyRate(float N, float T) {
    // Each row whose condition holds replaces the rate chosen so far.
    struct Row {
        float below;
        float rate;
    };
    static constexpr Row kRows[] = {
        {5.0f, 0.0576f}, {4.5f, 0.055f}, {4.0f, 0.0526f}, {3.5f, 0.0501f}, {3.0f, 0.0482f},
        {2.5f, 0.0464f}, {2.0f, 0.0443f}, {1.5f, 0.0427f}, {1.0f, 0.041f},  {0.5f, 0.0f},
    };
    float R = T >= kRateChange ? 0.06f : 0.075f;
    for (const Row& row : kRows)
        if (N < row.below) R = row.rate;
    return R;
}

Valuation valueBond(double F, float PM, float PY, float M, float Y) {
    Valuation v;
    v.N = storeF((static_cast<double>(M) / 12.0 + Y) - (static_cast<double>(PM) / 12.0 + PY));
    v.T = storeF(static_cast<double>(PM) / 12.0 + PY);
    v.R = yearlyRate(v.N, v.T);
    // Compounded twice a year over the exact fraction of years held; no cap.
    v.V = storeF(std::pow(1.0 + static_cast<double>(v.R) / 2.0, 2.0 * v.N) * F / 2.0);
    v.V = cents(v.V);
    if (v.N < 0) v.V = 0;
    return v;
}

}  // namespace pw::bonds
