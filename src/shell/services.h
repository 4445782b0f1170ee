#pragma once
// The function-key services. Each runs its screen and returns; the shell
// then closes all files and shows the menu again.
#include "common/context.h"

namespace pw {

struct ShellState;
class MonthTable;

void helpService(Context& ctx, const ShellState& st);
void intervalService(Context& ctx, MonthTable& months);
void directoryService(Context& ctx, const ShellState& st);
void dosService(Context& ctx);

}  // namespace pw
