/*
 * Holds the wording that the loan calculations share, so that the same entry or notice reads alike
 * wherever it appears.
 */
#pragma once
// Label texts of the loan entries and answers, shared by the schedule.
#include <string_view>

namespace pw::loans {

// The labels end in a blank because the typed value or the answer text follows directly on the
// same row.
inline constexpr std::string_view kRateLabel = "Loan Interest Rate (%) ";
inline constexpr std::string_view kAmountLabel = "Amount Borrowed ";
inline constexpr std::string_view kBalanceLabel = "Current Loan Balance ";
inline constexpr std::string_view kLifeLabel = "Life of Loan (years) ";
inline constexpr std::string_view kFirstMonthLabel = "Initial Month of Loan (1-12) ";
inline constexpr std::string_view kFirstYearLabel = "Initial Year Of Loan ";
inline constexpr std::string_view kPaymentLabel = "Monthly Payment for P & I ";

inline constexpr std::string_view kChoiceStatus12 =
    "{Select} 1 2                                        [F1] HELP   [ESC] Main Menu ";
inline constexpr std::string_view kNeverPaidOff = "*** THIS LOAN WILL NEVER BE PAID OFF ***";

}  // namespace pw::loans
