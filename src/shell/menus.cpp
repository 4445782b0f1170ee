/*
 * Holds the three frequency menus as constant tables and hands them out by reference. The shell
 * finds them by menu number and recognises the fixed-compounding menu by its address, so the
 * accessors must return the same object on each call.
 */
#include "shell/menus.h"

#include <iterator>

namespace pw {

namespace {

constexpr std::string_view kFixedCompounding[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "  QUARTERLY   ", "   MONTHLY    ", "    DAILY     ",
};
constexpr std::string_view kDeposit[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "    BIWEEKLY  ", "    WEEKLY    ",
};
constexpr std::string_view kPeriodicCompounding[] = {
    "   ANNUALLY   ", " SEMIANNUALLY ", "   QUARTERLY  ", "    MONTHLY   ", "     DAILY    ",
};

constexpr std::string_view kCompoundingHeading = " How is the Interest Compounded? ";

const FrequencyMenu kFixedMenu{6, 37, kCompoundingHeading, 7, ShellMenu::FixedCompounding, kFixedCompounding};
const FrequencyMenu kDepositMenu{6, 30, " How Frequently are New Investments to be made? ", 7, ShellMenu::Deposit, kDeposit};
const FrequencyMenu kPeriodicMenu{9, 37, kCompoundingHeading, 10, ShellMenu::PeriodicCompounding,
                                  kPeriodicCompounding};
// Each line takes one slot of the shell's itemColours. The deposit menu has six lines and the
// others five, so this check covers all three.
static_assert(std::size(kDeposit) <= kItemColourSlots);

}  // namespace

const FrequencyMenu& fixedCompoundingMenu() { return kFixedMenu; }
const FrequencyMenu& depositMenu() { return kDepositMenu; }
const FrequencyMenu& periodicCompoundingMenu() { return kPeriodicMenu; }

}  // namespace pw
