#pragma once
// The prompts and answer labels of the fixed-investment routine (each ends
// with one blank).
#include <string_view>

namespace pw::fixed {

inline constexpr std::string_view kValueLabel = "Value of Investment at Maturity ";
inline constexpr std::string_view kRequiredLabel = "Required Initial Investment ";
inline constexpr std::string_view kInitialLabel = "Amount of Initial Investment ";
inline constexpr std::string_view kYearsRequiredLabel = "Years Required to Reach Goal ";
inline constexpr std::string_view kYearsLabel = "Years to Maturity ";
inline constexpr std::string_view kInterestRequiredLabel = "Interest Required to Reach Goal(%) ";
inline constexpr std::string_view kRateLabel = "Interest Rate (%) ";

}  // namespace pw::fixed
