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
    // Selection 1-4: create, delete from, add to or evaluate a portfolio.
    // Resume::Reprint prints the interrupted evaluation again,
    // Resume::Operation starts the operation in progress over on the same
    // file. The resume is Operation from the moment an operation is chosen
    // and None again once it ends normally.
    Outcome calculate(Context& ctx, CalcArgs& args) override;

private:
    enum class Step { Create, Delete, Add, Evaluate };  // selections 1-4
    Outcome run(Context& ctx, CalcArgs& args, Step step);
    std::string askFileName(Console& con);
    void create(Context& ctx, CalcArgs& args);
    void add(Context& ctx, CalcArgs& args);
    void enterBonds(Context& ctx, CalcArgs& args);
    void deleteBonds(Context& ctx, CalcArgs& args);
    Outcome evaluate(Context& ctx, CalcArgs& args);
    Outcome evaluationReport(Context& ctx, CalcArgs& args, DataFile& file);

    Step step_ = Step::Create;  // the operation in progress
    float counter_ = 0;         // the bond number being entered
    bool adding_ = false;       // bonds are being added (not created) and not yet reported
    bonds::EvaluationJob job_;
};

}  // namespace pw
