#include "funds/funds.h"

#include "common/panel.h"
#include "funds/panel.h"
#include "console/console.h"

namespace pw {

void FundModule::showPanel(Console& con, int selection) {
    drawPanel(con.screen(), funds::panelFor(selection));
}

// Not built yet: returns at once with the category screen standing.
void FundModule::calculate(Context& ctx, int& missingFile, std::string& fundFile, int& selection, int& resumeFlag, int& finishCode) {
    (void)ctx;
    (void)missingFile;
    (void)fundFile;
    (void)selection;
    (void)resumeFlag;
    (void)finishCode;
}

}  // namespace pw
