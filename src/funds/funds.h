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
    // Selection 1-4. The resume flag says where to start: 0 normally, 1 the
    // analysis report again after a printer failure, 6-9 the interrupted
    // create, review, analysis or update. Every return leaves a cleared
    // screen (finish code 151) with no file open.
    void calculate(Context& ctx, CalcArgs& args) override;

    // The last analysis: a restart after a printer failure prints it again.
    struct AnalysisJob {
        int destination = 0;  // 0 before the first analysis
        OwnTitle title;
        funds::FundHeader fund;  // its start is V0, the value before the period
        float begin = 0, end = 0;
        std::vector<funds::YearLine> years;
    };

private:
    void create(Context& ctx, CalcArgs& a);
    void update(Context& ctx, CalcArgs& a);
    void review(Context& ctx, CalcArgs& a);
    // Selection 4 (analysis.cpp): the dialog, then the report.
    void analysis(Context& ctx, CalcArgs& a);
    void analysisReport(Context& ctx);

    // Beginning and ending years at rows 8 and 9; asked again until they
    // make a period of 1 to 50 years from 1776 on.
    void periodDialog(Console& con);
    // Update step 7: the file restated for a split. False when the file
    // is too long to be revised (it is then unchanged).
    bool reviseForSplit(Context& ctx, const std::string& name);
    void updatePrompt(Console& con, int col);

    char mode_ = 0;  // C U R A
    funds::FundHeader fund_;
    float begin_ = 0, end_ = 0, years_ = 0;  // period and its number of years
    std::vector<funds::YearLine> table_;     // creation's years, at most 50
    float last_ = 0, nextSplit_ = 0;         // last year in the file, next split year asked
    double nothingAdded_ = 1;
    float ratio_ = 0;
    AnalysisJob job_;
};

}  // namespace pw
