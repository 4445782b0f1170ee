// The calculator on the real terminal with every calculation replaced by
// one that raises the error numbered on the command line, so an end-to-end
// journey can reach the fatal stop. With 0, by a search that never ends
// (until Esc), so a journey can act while one runs.
#include <cstdlib>

#include "app/app.h"
#include "app/modules.h"
#include "common/entry.h"
#include "platform/error.h"

namespace {

class Failing : public pw::CategoryModule {
public:
    Failing(std::unique_ptr<pw::CategoryModule> real, int number) : real_(std::move(real)), number_(number) {}
    const pw::CategoryInfo& info() const override { return real_->info(); }
    void showPanel(pw::Console& con, int selection) override { real_->showPanel(con, selection); }
    void calculate(pw::Context& ctx, pw::CalcArgs&) override {
        if (number_ == 0) {
            pw::workingIndicator(ctx.con, 18);
            for (;;) ctx.con.poll();
        }
        throw pw::AppError(number_, "BONDS.MNY: No space left on device");
    }

private:
    std::unique_ptr<pw::CategoryModule> real_;
    int number_;
};

}  // namespace

int main(int argc, char** argv) {
    const int number = argc > 1 ? std::atoi(argv[1]) : pw::err::DiskFull;
    pw::Modules modules;
    for (auto& m : pw::standardModules()) modules.push_back(std::make_unique<Failing>(std::move(m), number));
    return pw::runCalculator({"PRINTER.TXT", {}, {}}, std::move(modules));
}
