#pragma once
// Compounding and deposit frequencies, as the frequency menus number them.
#include <span>
#include <string_view>

namespace pw {

// Compounding code 1-5: 1, 2, 4, 12, 360 periods a year; 0 for any other code.
int compoundingPeriods(int code);
// Deposit code 1-6: 1, 2, 4, 12, 26, 52 deposits a year; 0 for any other code.
int depositPeriods(int code);
// "ANNUALLY" ... "DAILY" (compounding) and "ANNUALLY" ... "WEEKLY" (deposits).
std::string_view compoundingName(int code);
std::string_view depositName(int code);

// The same as `pennywit calc` takes them, in the order of their codes.
inline constexpr std::string_view kCompoundingWords[] = {"annually", "semiannually", "quarterly", "monthly", "daily"};
inline constexpr std::string_view kDepositWords[] = {"annually", "semiannually", "quarterly",
                                                     "monthly",  "biweekly",     "weekly"};
// The code (from 1) of one of those words; 0 for any other.
int frequencyCode(std::span<const std::string_view> words, std::string_view word);

}  // namespace pw
