#include "loans/loans.h"

#include "common/panel.h"
#include "loans/panel.h"
#include "shell/console.h"

namespace pw {

void LoanModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), loans::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void LoanModule::calculate(Context& ctx, int& selection, int& resumeFlag) {
    (void)ctx;
    (void)selection;
    (void)resumeFlag;
}

}  // namespace pw
