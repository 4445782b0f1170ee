#include "bonds/bonds.h"

#include "bonds/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& BondModule::info() const { return bonds::categoryInfo(); }

void BondModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), bonds::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void BondModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
