#pragma once
// The shell's screen texts as tables: categories, their items and
// calculation lists, key lines and the frequency menus.
#include <span>
#include <string_view>

namespace pw {

enum class Category { Loans, Annuities, Fixed, Periodic, Bonds, Funds, Retirement };

struct CategoryInfo {
    Category id;
    char letter;
    std::string_view mainItem;  // main-menu line, 22 characters
    std::string_view heading;   // row 1 of the category menu
    int menuNumber;
    std::span<const std::string_view> items;  // 22 characters each
    std::span<const std::string_view> calcs;  // main-menu calculation list, 48 each
    std::string_view keyLine;                 // row 25 on first drawing
};

std::span<const CategoryInfo> categories();
// The category of a letter; any other letter (the empty one) is loans.
const CategoryInfo& categoryByLetter(char letter);

// Row 25 texts and row 1 of the main menu.
inline constexpr std::string_view kTitleLine = "$PENNYWIT Version 3.0   Financial Analysis";
inline constexpr std::string_view kMainKeyLine =
    "Select with \x19\x18 then press [ENTER]                               [ESC] Terminates";
inline constexpr std::string_view kAfterCalcKeyLine =
    "             [F1] HELP  [F2] INTRV CALC.  [F4] DOS  [ESC] Main Menu             ";
inline constexpr std::string_view kAfterFileCalcKeyLine =
    "        [F1] HELP  [F2] INTRV CALC  [F3] DIR  [F4] DOS  [ESC] Main Menu         ";
inline constexpr std::string_view kHeadingHint = "Select with \x19\x18 then press [Enter]";

// A frequency menu: its heading and 14-character lines at column 45.
struct FrequencyMenu {
    int headingRow, headingCol;
    std::string_view heading;
    int firstRow;
    int menuNumber;
    std::span<const std::string_view> lines;
};
const FrequencyMenu& fixedCompoundingMenu();
const FrequencyMenu& depositMenu();
const FrequencyMenu& periodicCompoundingMenu();
// Names written on row 7 once a deposit frequency is chosen (code 1-6).
std::string_view depositName(int code);

// Length of the list a menu number names.
int listLength(int menuNumber);

}  // namespace pw
