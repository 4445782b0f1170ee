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
    Modules m;
    m.push_back(std::make_unique<LoanModule>());
    m.push_back(std::make_unique<AnnuityModule>());
    m.push_back(std::make_unique<FixedModule>());
    m.push_back(std::make_unique<PeriodicModule>());
    m.push_back(std::make_unique<BondModule>());
    m.push_back(std::make_unique<FundModule>());
    m.push_back(std::make_unique<RetirementModule>());
    return m;
}

std::vector<calc::CalcCategory> standardCalculations() {
    std::vector<calc::CalcCategory> all;
    for (const auto& m : standardModules()) {
        if (const calc::CalcCategory c = m->calculations(); !c.empty()) all.push_back(c);
        for (const calc::CalcCategory& c : m->moreCalculations()) all.push_back(c);
    }
    all.push_back(intervalCalculations());
    return all;
}

}  // namespace pw
