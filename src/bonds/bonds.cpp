#include "bonds/bonds.h"

#include "common/panel.h"
#include "bonds/panel.h"
#include "console/console.h"

namespace pw {

void BondModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), bonds::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void BondModule::calculate(Context& ctx, int& missingFile, std::string& bondFile, int& selection, int& resumeFlag, int& finishCode) {
    (void)ctx;
    (void)missingFile;
    (void)bondFile;
    (void)selection;
    (void)resumeFlag;
    (void)finishCode;
}

}  // namespace pw
