#pragma once
// The savings-bond module: its description panel and its routine, which
// creates, deletes from, adds to and evaluates a portfolio file. Members are
// the routine's own variables, kept for the whole run.
#include <string>

#include "bonds/evaluation.h"
#include "common/category.h"

namespace pw {

class DataFile;

namespace bonds {

inline constexpr int kSelections = 4;
// The menu texts and the description panels.
const CategoryTables& tables();

}  // namespace bonds

class BondModule : public Category<bonds::EvaluationJob> {
public:
    BondModule() : Category(bonds::tables()) {}
    calc::CalcCategory calculations() const override;

private:
    // Selection 1-4: create, delete from, add to or evaluate a portfolio.
    // Resume::Operation starts the operation in progress over on the same
    // file. The resume is Operation from the moment an operation is chosen
    // and None again once it ends normally.
    Outcome run(Context& ctx, CalcArgs& args) override;
    // The interrupted evaluation, from the file as it is now.
    Outcome reprint(Context& ctx, CalcArgs& args, const bonds::EvaluationJob& job) override;

    enum class Step { Create, Delete, Add, Evaluate };  // selections 1-4
    Outcome runStep(Context& ctx, CalcArgs& args, Step step);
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
};

}  // namespace pw
