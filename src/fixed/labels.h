#pragma once
// The prompts and answer labels of the fixed-investment routine (each ends
// with one blank), and the texts of the tax comparison that calc writes too.
#include <string_view>

namespace pw::fixed {

inline constexpr std::string_view kValueLabel = "Value of Investment at Maturity ";
inline constexpr std::string_view kRequiredLabel = "Required Initial Investment ";
inline constexpr std::string_view kInitialLabel = "Amount of Initial Investment ";
inline constexpr std::string_view kYearsRequiredLabel = "Years Required to Reach Goal ";
inline constexpr std::string_view kYearsLabel = "Years to Maturity ";
inline constexpr std::string_view kInterestRequiredLabel = "Interest Required to Reach Goal(%) ";
inline constexpr std::string_view kRateLabel = "Interest Rate (%) ";

// The tax comparison's alternatives (fully taxed, tax deferred, tax free):
// their columns and their names at the foot, and the heading of their values.
inline constexpr int kAlternativeCols[] = {3, 29, 55};
inline constexpr std::string_view kAlternativeNames[] = {"Fully Taxed", "Tax Deferred", "Tax Free"};
inline constexpr int kValuesCol = 31;
inline constexpr std::string_view kValuesHeading = " VALUE AT MATURITY: ";

}  // namespace pw::fixed
