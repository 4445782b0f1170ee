#pragma once
// Compounding and deposit frequencies, as the frequency menus number them.
#include <string_view>

namespace pw {

// Compounding code 1-5: 1, 2, 4, 12, 360 periods a year; 0 for any other code.
int compoundingPeriods(int code);
// Deposit code 1-6: 1, 2, 4, 12, 26, 52 deposits a year; 0 for any other code.
int depositPeriods(int code);
// "ANNUALLY" ... "DAILY" (compounding) and "ANNUALLY" ... "WEEKLY" (deposits).
std::string_view compoundingName(int code);
std::string_view depositName(int code);

}  // namespace pw
