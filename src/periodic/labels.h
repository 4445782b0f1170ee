#pragma once
// The prompts and answer labels of the periodic-plan routine (only some end
// with a blank).
#include <string_view>

namespace pw::periodic {

inline constexpr std::string_view kValueLabel = "Value of Plan at Maturity ";
inline constexpr std::string_view kRequiredLabel = "Required Periodic Investment";
inline constexpr std::string_view kDepositLabel = "Amount Invested each Period ";
inline constexpr std::string_view kYearsRequiredLabel = "Years Required to Reach Goal";
inline constexpr std::string_view kLifeLabel = "Life of Plan (years) ";
inline constexpr std::string_view kInterestRequiredLabel = "Interest Required to Reach Goal(%)";
inline constexpr std::string_view kRateLabel = "Interest Rate (%) ";

}  // namespace pw::periodic
