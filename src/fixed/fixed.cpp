#include "fixed/fixed.h"

#include "common/panel.h"
#include "fixed/panel.h"
#include "console/console.h"

namespace pw {

void FixedModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), fixed::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void FixedModule::calculate(Context& ctx, int& compounding, int& selection, int& resumeFlag) {
    (void)ctx;
    (void)compounding;
    (void)selection;
    (void)resumeFlag;
}

}  // namespace pw
