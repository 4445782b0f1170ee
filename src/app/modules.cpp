/*
 * Builds the list of category modules and gathers from a fresh copy of it the calculations offered
 * on the command line, the date interval last.
 */
#include "app/modules.h"

#include "app/calc.h"

#include "annuities/annuities.h"
#include "bonds/bonds.h"
#include "fixed/fixed.h"
#include "funds/funds.h"
#include "loans/loans.h"
#include "periodic/periodic.h"
#include "retirement/retirement.h"
#include "shell/interval.h"

namespace pw {

Modules standardModules() {
    return moduleList<LoanModule, AnnuityModule, FixedModule, PeriodicModule, BondModule, FundModule, RetirementModule>();
}

std::vector<calc::CalcCategory> standardCalculations() {
    std::vector<calc::CalcCategory> all;
    for (const auto& m : standardModules()) {
        // A module with no calculations of its own adds no empty category, but its further ones
        // still follow.
        if (const calc::CalcCategory c = m->calculations(); !c.empty()) all.push_back(c);
        for (const calc::CalcCategory& c : m->moreCalculations()) all.push_back(c);
    }
    all.push_back(intervalCalculations());
    return all;
}

}  // namespace pw
