#include "shell/services.h"

#include "shell/console.h"
#include "shell/shell.h"

namespace pw {

// Not built yet: each service returns at once and the menu is redrawn.
void helpService(Context&, const ShellState&) {}
void intervalService(Context&, MonthTable&) {}
void directoryService(Context&, const ShellState&) {}
void dosService(Context&) {}

}  // namespace pw
