// Built with one case: a category's table or a module list the screen has
// no room for. The tests beside it expect each to fail to build with its
// reason; with no case it is the control, which builds.
#include <cstddef>
#include <string_view>
#include <utility>

#include "common/module.h"
#include "shell/shell.h"

#ifndef PROBE_MENU_NUMBER
#define PROBE_MENU_NUMBER 11  // the next free number
#endif
#ifndef PROBE_ITEMS
#define PROBE_ITEMS 8  // as many as the box holds
#endif
#ifndef PROBE_CALCS
#define PROBE_CALCS 8
#endif
#ifndef PROBE_MODULES
#define PROBE_MODULES 7  // as many as the main menu holds
#endif

namespace pw::probe {

constexpr std::string_view kItems[PROBE_ITEMS] = {};
constexpr std::string_view kCalcs[PROBE_CALCS] = {};

constexpr CategoryInfo kInfo{
    .letter = 'X',
    .mainItem = " EIGHTH CATEGORY      ",
    .heading = "EIGHTH",
    .menuNumber = PROBE_MENU_NUMBER,
    .items = kItems,
    .calcs = kCalcs,
    .keyLine = "",
    .afterCalcKeyLine = "",
};

template <std::size_t K>
struct Category : CategoryModule {
    const CategoryInfo& info() const override { return kInfo; }
    void showPanel(Console&, int) override {}
    Outcome calculate(Context&, CalcArgs&) override { return Outcome::Standing; }
};

template <std::size_t... K>
Modules list(std::index_sequence<K...>) {
    return moduleList<Category<K>...>();
}

Modules modules() { return list(std::make_index_sequence<PROBE_MODULES>()); }

}  // namespace pw::probe
