/*
 * Pins how typed text becomes a number or a one-character answer, odd and empty input included.
 */
#include <gtest/gtest.h>

#include "common/entry.h"
#include "common/parse.h"

namespace pw {
namespace {

// The filter keeps digits and points, so "-5" loses its minus and "1e3" reads as 13; a second
// point ends the number.
TEST(NumericValue, TypedTextGivesTheFilteredNumber) {
    const struct {
        const char* typed;
        double value;
    } cases[] = {
        {"$50,000", 50000},
        {"10.5%", 10.5},
        {"1.2.3", 1.2},
        {"-5", 5},
        {"1e3", 13},
        {"letters only", 0},
        {"", 0},
        {"$120,000.00", 120000},
        {"7 . 5", 7.5},
        {".5", 0.5},
        {".", 0},
        {"5.", 5},
        // 25 digits: only the first 20 count.
        {"1234567890123456789012345", 12345678901234567890.0},
        // The cut comes before the filter: the 21st character is lost.
        {"                    7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(typedNumber(c.typed), c.value);
    }
}

TEST(FirstCapital, AnswersAreJudgedByTheirFirstCharacter) {
    EXPECT_EQ(firstCapital("no"), 'N');
    EXPECT_EQ(firstCapital("Yes"), 'Y');
    // No text gives the zero character, which keeps it apart from a typed answer.
    EXPECT_EQ(firstCapital(""), 0);
    EXPECT_EQ(firstCapital("1"), '1');
}

}  // namespace
}  // namespace pw
