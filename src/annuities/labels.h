#pragma once
// Label texts of the annuity entries and answers, shared by the schedule.
#include <string_view>

namespace pw::annuities {

inline constexpr std::string_view kAmountLabel = "Amount to place in the Annuity ";
inline constexpr std::string_view kIncomeLabel = "Income from the Annuity (Monthly) ";
inline constexpr std::string_view kLifeLabel = "Life of the Annuity (years) ";
inline constexpr std::string_view kRateLabel = "Rate of Interest Earned (%) ";

}  // namespace pw::annuities
