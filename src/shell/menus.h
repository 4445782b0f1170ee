#pragma once
// The shell's own screen texts as tables: the main menu's lines, key lines
// and the frequency menus. Each category's menu comes with its module.
#include <span>
#include <string_view>

#include "common/menu.h"

namespace pw {

// Row 25 texts and row 1 of the main menu.
inline constexpr std::string_view kTitleLine = "$PENNYWIT Version 3.0   Financial Analysis";
inline constexpr std::string_view kMainKeyLine =
    "Select with \x19\x18 then press [ENTER]                               [ESC] Terminates";
inline constexpr std::string_view kHeadingHint = "Select with \x19\x18 then press [Enter]";

// A frequency menu: its heading and 14-character lines at column 45.
struct FrequencyMenu {
    int headingRow, headingCol;
    std::string_view heading;
    int firstRow;
    ShellMenu menuNumber;
    std::span<const std::string_view> lines;
};
const FrequencyMenu& fixedCompoundingMenu();
const FrequencyMenu& depositMenu();
const FrequencyMenu& periodicCompoundingMenu();

// The main menu's number; category menus and frequency menus have their own.
inline constexpr MenuNumber kMainMenuNumber = ShellMenu::Main;
// The main menu draws one category a line on rows 7, 9, ... of the frame's
// left box, which ends at row 20: it holds seven.
inline constexpr int kMainFirstRow = 7;
inline constexpr int kMainMenuRows = (kMenuBoxLastRow - kMainFirstRow) / 2 + 1;
static_assert(kMainMenuRows <= kItemColourSlots);
// The width of the items of the main menu and the category menus.
inline constexpr int kItemWidth = 22;

}  // namespace pw
