/*
 * Maps the 1-based frequency codes to periods a year and names, and a word back to its code. Each
 * lookup checks the range before indexing with code - 1, so an unknown code gives 0 or an empty
 * name.
 */
#include "common/frequency.h"

#include <array>

namespace pw {

namespace {
constexpr std::array kCompounding{1, 2, 4, 12, 360};
constexpr std::array kDeposits{1, 2, 4, 12, 26, 52};
constexpr std::array<std::string_view, 6> kNames{"ANNUALLY", "SEMIANNUALLY", "QUARTERLY",
                                                 "MONTHLY",  "BIWEEKLY",     "WEEKLY"};
}  // namespace

int compoundingPeriods(int code) { return code >= 1 && code <= 5 ? kCompounding[code - 1] : 0; }
int depositPeriods(int code) { return code >= 1 && code <= 6 ? kDeposits[code - 1] : 0; }

std::string_view compoundingName(int code) {
    // Code 5 is BIWEEKLY in kNames, so the compounding list, which shares only the first four
    // names, answers it first.
    if (code == 5) return "DAILY";
    return code >= 1 && code <= 4 ? kNames[code - 1] : std::string_view{};
}

std::string_view depositName(int code) { return code >= 1 && code <= 6 ? kNames[code - 1] : std::string_view{}; }

int frequencyCode(std::span<const std::string_view> words, std::string_view word) {
    for (size_t k = 0; k < words.size(); ++k)
        if (words[k] == word) return static_cast<int>(k) + 1;
    return 0;
}

}  // namespace pw
