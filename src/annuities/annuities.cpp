#include "annuities/annuities.h"

#include "common/panel.h"
#include "annuities/panel.h"
#include "console/console.h"

namespace pw {

void AnnuityModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), annuities::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void AnnuityModule::calculate(Context& ctx, int& selection, int& resumeFlag) {
    (void)ctx;
    (void)selection;
    (void)resumeFlag;
}

}  // namespace pw
