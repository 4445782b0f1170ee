#include "annuities/annuities.h"

#include "annuities/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& AnnuityModule::info() const { return annuities::categoryInfo(); }

void AnnuityModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), annuities::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void AnnuityModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
