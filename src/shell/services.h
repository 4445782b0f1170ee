#pragma once
// The function-key services. Each runs its screen and returns; the shell
// then shows the menu again (the main menu when started from there).
#include <string>

#include "common/context.h"

namespace pw {

struct ShellState;
struct CategoryInfo;
class MonthTable;

// F1: the help viewer with the topic of the highlighted line. A missing
// viewer raises error 53 with the missing-file flag at 0.
void helpService(Context& ctx, ShellState& st);
// F2: the date-interval calculator.
void intervalService(Context& ctx, MonthTable& months);
// F3: the bond or fund files of the current directory.
void directoryService(Context& ctx, const CategoryInfo& cat);
// F4: the user's command interpreter.
void dosService(Context& ctx);

// The topic code: the category letter and the last digit of the highlight.
std::string helpTopic(const ShellState& st);

}  // namespace pw
