#pragma once
// The base of every category: its tables (menu texts and description
// panels), the panel drawing, and the job a restart after a printer failure
// prints again. A category is its tables, its computations and its dialogs.
#include <optional>
#include <span>

#include "common/module.h"
#include "common/panel.h"
#include "common/report.h"

namespace pw {

class Console;

// What a category shows before a calculation: its menu texts and one
// description panel per selection.
struct CategoryTables {
    const CategoryInfo& info;
    std::span<const std::span<const PanelLine>> panels;

    int selections() const { return static_cast<int>(panels.size()); }
    // Rows of a 1-based selection; none outside the menu.
    std::span<const PanelLine> panel(int selection) const { return panelOf(panels, selection); }
};

// The selection of a 1-based menu number as a category's enum, whose
// first value stands for "none" and whose last is `Last`.
template <class Selection, Selection Last>
Selection selectionOf(int number) {
    return number >= 1 && number <= static_cast<int>(Last) ? static_cast<Selection>(number) : Selection{};
}

// `Job` is what a printed report needs to run once more: its destination
// and the answers of its dialog. There is none before the first report.
template <class Job>
class Category : public CategoryModule {
public:
    explicit Category(const CategoryTables& tables) : tables_(tables) {}

    const CategoryInfo& info() const final { return tables_.info; }
    void showPanel(Console& con, int selection) final;

    // On Resume::Reprint (set by the error screen) the last job prints again
    // from its first line; otherwise the selection runs.
    Outcome calculate(Context& ctx, CalcArgs& args) final {
        if (args.resume == Resume::Reprint && reprints(args)) {
            Outcome outcome = Outcome::Standing;
            restartAfterPrinterFailure(ctx, args.resume, [&] {
                if (job_) outcome = reprint(ctx, args, *job_);
            });
            return outcome;
        }
        return run(ctx, args);
    }

protected:
    // The selection, with the resume as the shell gives it.
    virtual Outcome run(Context& ctx, CalcArgs& args) = 0;
    // The report of `job` again, after a printer failure.
    virtual Outcome reprint(Context& ctx, CalcArgs& args, const Job& job) = 0;
    // Whether a reprint asked for by this call prints (a selection that
    // never prints runs instead).
    virtual bool reprints(const CalcArgs&) const { return true; }

    // The job of this run's dialog, kept from the last one where it had
    // one, so that its answers stand where a dialog keeps them.
    Job& newJob() { return job_ ? *job_ : job_.emplace(); }

    std::optional<Job> job_;

private:
    const CategoryTables& tables_;
};

void drawCategoryPanel(Console& con, std::span<const PanelLine> lines);

template <class Job>
void Category<Job>::showPanel(Console& con, int selection) {
    drawCategoryPanel(con, tables_.panel(selection));
}

}  // namespace pw
