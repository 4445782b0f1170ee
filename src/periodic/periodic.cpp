#include "periodic/periodic.h"

#include "common/panel.h"
#include "periodic/panel.h"
#include "console/console.h"

namespace pw {

void PeriodicModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), periodic::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void PeriodicModule::calculate(Context& ctx, int& compounding, int& deposit, int& selection, int& resumeFlag) {
    (void)ctx;
    (void)compounding;
    (void)deposit;
    (void)selection;
    (void)resumeFlag;
}

}  // namespace pw
