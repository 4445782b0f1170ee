#pragma once
// The retirement account year by year, and the searches on it, free of any
// screen. Every value of the model is kept in 32 bits.
#include <array>
#include <functional>
#include <optional>

#include "common/search.h"

namespace pw::retirement {

// The tables hold years 0 to 100.
inline constexpr int kMostYears = 100;
// A search stops once the final balance is this close to zero, in dollars.
inline constexpr double kTolerance = 50;
// Selection 3: the account is used up once its balance is below this.
inline constexpr float kDepleted = -100;
// The schedule stops for lack of funds once a balance is below this.
inline constexpr float kLackOfFunds = -950;

struct Plan {
    float r = 0;  // yearly interest, as a fraction
    float f = 0;  // yearly inflation, as a fraction
};

// Income, principal withdrawn, balance at the end of the year and interest
// earned in it, for years 0 to 100.
struct YearTables {
    std::array<float, kMostYears + 1> I{}, P{}, B{}, E{};

    // B[0] = L and E[0] = 0: the state before year 1.
    void start(float L);
    // Year y (1 to 100) from year y - 1, with W withdrawn in the base year.
    void year(int y, float W, const Plan& plan);
    // Years 1 to n from a lump sum L; the balance at the end of year n.
    float run(float L, float W, const Plan& plan, int n);
};

// The whole number of years an entry stands for, when the tables hold them
// (1 to 100); nothing otherwise.
std::optional<int> planYears(float Y);

// Selection 1: the lump sum (64 bits) whose account ends Y years near zero,
// from 2 W with step 4 W. `tick` runs at the start of every iteration.
SearchResult lumpSumSearch(float W, const Plan& plan, int Y, const Tick& tick);

// Selections 2 and 4: the base-year withdrawal W, kept in 32 bits while it
// is walked, from L / 2 with step 4 W.
struct WithdrawalResult {
    bool found;
    float value;  // one step past the one that met the tolerance
    long iterations;
};
WithdrawalResult withdrawalSearch(float L, const Plan& plan, int Y, const Tick& tick);

// Selection 3: the first year count whose balance is below -100, counting
// no further than the tables hold; nothing when it is not reached.
std::optional<int> yearsUntilDepleted(float L, float W, const Plan& plan, const Tick& tick);

}  // namespace pw::retirement
