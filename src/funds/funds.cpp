#include "funds/funds.h"

#include "funds/panel.h"
#include "common/panel.h"
#include "console/console.h"

namespace pw {

const CategoryInfo& FundModule::info() const { return funds::categoryInfo(); }

void FundModule::showPanel(Console& con, int selection) { drawPanel(con.screen(), funds::panelFor(selection)); }

// Not built yet: returns at once with the category screen standing.
void FundModule::calculate(Context&, CalcArgs&) {}

}  // namespace pw
