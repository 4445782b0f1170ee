#pragma once
// The funds calculation module: its description panel and its
// calculation routine. Members are the routine's own variables, kept for
// the whole run.
#include <string>

#include "common/context.h"

namespace pw {

class Console;

class FundModule {
public:
    void showPanel(Console& con, int selection);
    void calculate(Context& ctx, int& missingFile, std::string& fundFile, int& selection, int& resumeFlag, int& finishCode);
};

}  // namespace pw
