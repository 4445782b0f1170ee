#pragma once
// The funds calculation module: its description panel and its calculation
// routine. Members are the routine's own variables, kept for the whole run.
#include <string>
#include <vector>

#include "common/module.h"
#include "common/report.h"
#include "funds/fund_file.h"
#include "platform/files/files.h"

namespace pw {

class Console;

class FundModule : public CategoryModule {
public:
    const CategoryInfo& info() const override;
    void showPanel(Console& con, int selection) override;
    // Selection 1-4: create, update, review or analyse a fund file.
    // Resume::Reprint prints the analysis report again, Resume::Operation
    // starts the interrupted operation over. Every return leaves a cleared
    // screen with no file open.
    Outcome calculate(Context& ctx, CalcArgs& args) override;

    // The last analysis: a restart after a printer failure prints it again.
    struct AnalysisJob {
        int destination = 0;  // 0 before the first analysis
        OwnTitle title;
        funds::FundHeader fund;  // its start is V0, the value before the period
        float begin = 0, end = 0;
        std::vector<funds::YearLine> years;
    };

private:
    enum class Mode { None, Create, Update, Review, Analysis };  // selections 1-4
    // The operation of mode_, marked in progress until it ends.
    void run(Context& ctx, CalcArgs& a);
    void create(Context& ctx, CalcArgs& a);
    void update(Context& ctx, CalcArgs& a);
    void review(Context& ctx, CalcArgs& a);
    // Selection 4 (analysis.cpp): the dialog, then the report.
    void analysis(Context& ctx, CalcArgs& a);
    void analysisReport(Context& ctx);

    // Beginning and ending years at rows 8 and 9; asked again until they
    // make a period of 1 to 50 years from 1776 on.
    void periodDialog(Console& con);
    // Update step 7: a split checked against the file. False when the file
    // is too long to be revised. The revision itself is written with the
    // year that follows (addYear), so the file holds both or neither.
    bool reviseForSplit(Context& ctx, const std::string& name);
    // The year appended, after the split revision when `split`: one
    // replacement of the file as it is now.
    void addYear(Context& ctx, const std::string& name, bool split, double dividend, float distribution,
                 float close);
    void updatePrompt(Console& con, int col);

    Mode mode_ = Mode::None;  // the operation chosen, and the one in progress
    funds::FundHeader fund_;
    float begin_ = 0, end_ = 0, years_ = 0;  // period and its number of years
    std::vector<funds::YearLine> table_;     // creation's years, at most 50
    float last_ = 0, nextSplit_ = 0;         // last year in the file, next split year asked
    double nothingAdded_ = 1;
    float ratio_ = 0;
    AnalysisJob job_;
};

}  // namespace pw
