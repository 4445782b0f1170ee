#pragma once
// The fixed calculation module: its description panel and its calculation
// routine. Members are the routine's own variables, kept for the whole run.
#include "common/module.h"

namespace pw {

class FixedModule : public CategoryModule {
public:
    const CategoryInfo& info() const override;
    void showPanel(Console& con, int selection) override;
    void calculate(Context& ctx, CalcArgs& args) override;
};

}  // namespace pw
