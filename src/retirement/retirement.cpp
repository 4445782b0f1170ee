#include "retirement/retirement.h"

#include "common/panel.h"
#include "retirement/panel.h"
#include "console/console.h"

namespace pw {

void RetirementModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), retirement::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void RetirementModule::calculate(Context& ctx, int& selection, int& resumeFlag) {
    (void)ctx;
    (void)selection;
    (void)resumeFlag;
}

}  // namespace pw
