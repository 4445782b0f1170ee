#include "fixed/fixed.h"

#include "fixed/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& FixedModule::info() const { return fixed::categoryInfo(); }

void FixedModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), fixed::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void FixedModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
