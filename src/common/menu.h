#pragma once
// Menus as typed data: the number of the list the highlight bar moves in,
// and the lines a category gives its menu, counted by the build against
// what the screen and the item colour table hold.
#include <cstddef>
#include <span>
#include <string_view>

namespace pw {

// The item colour table: one entry per line of the list on the screen.
inline constexpr int kItemColourSlots = 10;
// A category's selections stand on rows 6, 8, ... of the left box, its
// calculation list on the same rows of the right box; the boxes end at 20.
inline constexpr int kCategoryFirstRow = 6;
inline constexpr int kMenuBoxLastRow = 20;
inline constexpr int kCategoryMenuRows = (kMenuBoxLastRow - kCategoryFirstRow) / 2 + 1;
static_assert(kCategoryMenuRows <= kItemColourSlots);

// The shell's own lists and their numbers.
enum class ShellMenu { Main = 0, FixedCompounding = 4, Deposit = 6, PeriodicCompounding = 7 };

namespace detail {
constexpr bool shellsOwn(int n) {
    for (ShellMenu m : {ShellMenu::Main, ShellMenu::FixedCompounding, ShellMenu::Deposit, ShellMenu::PeriodicCompounding})
        if (static_cast<int>(m) == n) return true;
    return false;
}
// Not constexpr: reached while the build checks a category's menu number,
// it makes that number an error that names it.
void menuNumberIsTheShellsOwnOrBelowOne();
}  // namespace detail

// A category's menu number: 1 or more, and none the shell's own lists have
// (a category given 4 would move its bar as in the compounding menu). The
// tables are constexpr: some compilers quietly make a failed check in a
// plain const table a dynamic initialisation.
class CategoryMenu {
public:
    consteval CategoryMenu(int n) : n_(n) {
        if (n < 1 || detail::shellsOwn(n)) detail::menuNumberIsTheShellsOwnOrBelowOne();
    }
    constexpr int value() const { return n_; }

private:
    int n_;
};

// The list the highlight bar moves in: one of the shell's or a category's.
class MenuNumber {
public:
    constexpr MenuNumber(ShellMenu m) : n_(static_cast<int>(m)) {}
    constexpr MenuNumber(CategoryMenu m) : n_(m.value()) {}
    constexpr int value() const { return n_; }
    friend constexpr bool operator==(MenuNumber, MenuNumber) = default;

private:
    int n_;
};

// A category's selections or its calculation list: the build refuses more
// lines than the item colour table has slots or the box has rows.
struct MenuItems : std::span<const std::string_view> {
    template <std::size_t N>
    constexpr MenuItems(const std::string_view (&lines)[N]) : span(lines) {
        static_assert(N <= kItemColourSlots, "more menu lines than the item colour table has slots (10)");
        static_assert(N <= kCategoryMenuRows, "more menu lines than the menu box holds (8, rows 6 to 20)");
    }
};

}  // namespace pw
