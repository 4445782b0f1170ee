#pragma once
// The categories of the calculator, in main-menu order. The one place that
// knows every module; the shell gets the list when it is made.
#include "shell/shell.h"

namespace pw {

Modules standardModules();

}  // namespace pw
