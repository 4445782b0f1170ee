#pragma once
// `pennywit calc`: every calculation the categories offer, from the command
// line, without a terminal.
#include <span>
#include <vector>

#include "common/calculation.h"

namespace pw {

// The calculations of every category, in main-menu order, then the date
// interval.
std::vector<calc::CalcCategory> standardCalculations();

// `args` are "calc" and the words after it; returns the exit status: 0, 1 when
// the calculation failed (a message or an error), 2 for bad input.
int runCalc(std::span<const char* const> args);
int runCalc(std::span<const char* const> args, std::span<const calc::CalcCategory> categories);

}  // namespace pw
