#include "retirement/retirement.h"

#include "retirement/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& RetirementModule::info() const { return retirement::categoryInfo(); }

void RetirementModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), retirement::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void RetirementModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
