#pragma once
// The bonds calculation module: its description panel and its
// calculation routine. Members are the routine's own variables, kept for
// the whole run.
#include <string>

#include "common/context.h"

namespace pw {

class Console;

class BondModule {
public:
    void showPanel(Console& con, int selection);
    void calculate(Context& ctx, int& missingFile, std::string& bondFile, int& selection, int& resumeFlag, int& finishCode);
};

}  // namespace pw
