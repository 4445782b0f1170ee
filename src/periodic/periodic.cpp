#include "periodic/periodic.h"

#include "periodic/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& PeriodicModule::info() const { return periodic::categoryInfo(); }

void PeriodicModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), periodic::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void PeriodicModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
