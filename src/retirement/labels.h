#pragma once
// Texts of the retirement entries and messages, shared by the schedule.
#include <string_view>

namespace pw::retirement {

inline constexpr std::string_view kAmountLabel = "Original Lump Sum Invested ";
inline constexpr std::string_view kRateLabel = "Annual Interest Earned (%) ";
inline constexpr std::string_view kWithdrawalLabel = "Amount to Withdraw in Base Year ";
inline constexpr std::string_view kInflationLabel = "Inflation Rate Expected (%) ";
inline constexpr std::string_view kYearsLabel = "Number of Years in Your Plan ";

// The year tables hold 100 years.
inline constexpr std::string_view kYearsOutOfRange = "*** YEARS IN YOUR PLAN MUST BE 1 TO 100 ***";
inline constexpr std::string_view kLastsBeyondTables = "*** INVESTMENTS LAST MORE THAN 100 YEARS ***";
// A search whose distance no longer changes could only go on for ever.
inline constexpr std::string_view kNoAnswer = "*** NO ANSWER CAN BE FOUND FOR THESE INPUTS ***";

}  // namespace pw::retirement
