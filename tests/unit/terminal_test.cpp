// The terminal back end's own pieces that need no terminal: the notice of a
// window that is too small.
#include "platform/terminal/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pw::NoticeLine;
using pw::smallWindowNotice;

std::string joined(const std::vector<NoticeLine>& lines) {
    std::string s;
    for (const NoticeLine& l : lines) s += (s.empty() ? "" : " ") + l.text;
    return s;
}

TEST(SmallWindowNotice, SaysTheSizeHowItGoesOnAndHowToLeave) {
    const auto at80x24 = smallWindowNotice(80, 24);
    const std::vector<std::pair<int, std::string>> expected = {
        {9, "pennywit needs a terminal of at least 80x25 (this one is 80x24)."},
        {11, "It carries on by itself as soon as the window is that large."},
        {13, "Esc or Ctrl-C leaves."},
    };
    ASSERT_EQ(at80x24.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(at80x24[k].row, expected[k].first);
        EXPECT_EQ(at80x24[k].text, expected[k].second);
        EXPECT_EQ(at80x24[k].col, (80 - static_cast<int>(expected[k].second.size())) / 2);
    }
    // 60x20: the first line wraps at a blank.
    const auto at60 = smallWindowNotice(60, 20);
    ASSERT_GE(at60.size(), 2u);
    EXPECT_EQ(at60[0].text, "pennywit needs a terminal of at least 80x25 (this one is");
    EXPECT_EQ(at60[1].text, "60x20).");
    EXPECT_EQ(at60[1].col, 26);
}

// At any size every line fits, is centred, and the rows go down within
// the window; where the height allows, nothing is left out.
TEST(SmallWindowNotice, FitsAnySize) {
    for (int cols = 1; cols <= 90; ++cols)
        for (int lines = 1; lines <= 30; ++lines) {
            SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(lines));
            const auto notice = smallWindowNotice(cols, lines);
            ASSERT_FALSE(notice.empty());
            int last = -1;
            for (const NoticeLine& l : notice) {
                ASSERT_LE(static_cast<int>(l.text.size()), cols);
                ASSERT_FALSE(l.text.empty());
                ASSERT_EQ(l.col, (cols - static_cast<int>(l.text.size())) / 2);
                ASSERT_GT(l.row, last);
                ASSERT_LT(l.row, lines);
                last = l.row;
            }
            if (cols >= 21 && lines >= 12) {
                const std::string size = std::to_string(cols) + "x" + std::to_string(lines);
                EXPECT_EQ(joined(notice), "pennywit needs a terminal of at least 80x25 (this one is " + size +
                                              "). It carries on by itself as soon as the window is that large. "
                                              "Esc or Ctrl-C leaves.");
            }
        }
    EXPECT_TRUE(smallWindowNotice(0, 0).empty());
}

}  // namespace
