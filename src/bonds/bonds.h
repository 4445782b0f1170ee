#pragma once
// The savings-bond module: its description panel and its routine, which
// creates, deletes from, adds to and evaluates a portfolio file. Members are
// the routine's own variables, kept for the whole run.
#include <string>

#include "bonds/evaluation.h"
#include "common/module.h"

namespace pw {

class DataFile;

class BondModule : public CategoryModule {
public:
    const CategoryInfo& info() const override;
    void showPanel(Console& con, int selection) override;
    // Selection 1-4. The resume flag on entry: 1 prints the interrupted
    // evaluation again, 2-5 start the file operation in progress again
    // (create, delete, add, evaluate) on the same file; it is set to the
    // operation's value as soon as the operation is chosen and to 0 on
    // every normal return.
    void calculate(Context& ctx, CalcArgs& args) override;

private:
    void start(Context& ctx, CalcArgs& args);
    std::string askFileName(Console& con);
    void create(Context& ctx, CalcArgs& args);
    void add(Context& ctx, CalcArgs& args);
    void enterBonds(Context& ctx, CalcArgs& args);
    void deleteBonds(Context& ctx, CalcArgs& args);
    void evaluate(Context& ctx, CalcArgs& args);
    void evaluationReport(Context& ctx, CalcArgs& args, DataFile& file);

    float counter_ = 0;  // the bond number being entered
    std::string added_;  // "TRUE" while bonds are added, "NOT" once reported
    bonds::EvaluationJob job_;
};

}  // namespace pw
