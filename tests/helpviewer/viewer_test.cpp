// The viewer's screen, drawn into an 80x25 grid instead of a terminal.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "topics.h"
#include "viewer.h"

namespace {

using topicvue::Page;

// The defaults, a blank in 7 on 0, are what the grid holds before the viewer's first clear.
struct Cell {
    char ch = ' ';
    int fg = 7;
    int bg = 0;
};

using Grid = std::array<std::array<Cell, 80>, 25>;

// A console that keeps the screen as cells and remembers the screen as it
// stood at every key wait.
class GridConsole : public topicvue::Console {
public:
    // The count is how many key waits succeed. With 0 the very first wait reports the end of
    // input.
    explicit GridConsole(int keysBeforeEnd = 1000) : keysLeft_(keysBeforeEnd) {}

    // No cell changes here; the colours take effect on whatever is cleared or printed next.
    void setColours(int fg, int bg) override {
        fg_ = fg;
        bg_ = bg;
    }
    // The blanks take the current colours, so a clear must come after the setColours meant for it.
    // The cursor returns to row 1, column 1.
    void clear() override {
        for (auto& row : grid_) row.fill(Cell{' ', fg_, bg_});
        row_ = col_ = 1;
        ++clears;
    }
    // Positions count from 1. Print turns them into indexes, so the row must lie in 1 to 25 and
    // the column must be at least 1.
    void locate(int row, int column) override {
        row_ = row;
        col_ = column;
    }
    void print(std::string_view text) override {
        for (char c : text) {
            // Filling column 80 moves the cursor to 81, which is no fault by itself; one more
            // character is. The rest of that text is dropped, so a call records at most one fault.
            if (col_ > 80) {
                faults.push_back("text past column 80 on row " + std::to_string(row_));
                return;
            }
            grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(col_ - 1)] = Cell{c, fg_, bg_};
            ++col_;
        }
    }
    void lineEnd() override {
        // The grid never scrolls: on row 25 the fault is noted and the cursor stays on that row.
        if (row_ == 25) faults.push_back("line end on row 25 scrolls the screen");
        else ++row_;
        col_ = 1;
    }
    bool waitKey() override {
        // The snapshot comes before the key count is looked at, so the wait that meets the end of
        // input is recorded too.
        waits.push_back(grid_);
        waitRows.push_back(row_);
        if (keysLeft_ == 0) return false;
        --keysLeft_;
        return true;
    }

    static std::string textOf(const Grid& g, int row) {
        std::string s;
        for (const Cell& c : g[static_cast<std::size_t>(row - 1)]) s += c.ch;
        return s;
    }
    // A row without its trailing blanks.
    std::string text(const Grid& g, int row) const {
        std::string s = textOf(g, row);
        // For an all-blank row the search gives npos, and npos + 1 wraps to 0, so the result is
        // the empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // `length` cells of a row from `column`, blanks and all.
    std::string cells(const Grid& g, int row, int column, std::size_t length) const {
        return textOf(g, row).substr(static_cast<std::size_t>(column - 1), length);
    }
    const Grid& screen() const { return grid_; }
    int fg() const { return fg_; }
    int bg() const { return bg_; }

    // Entry i here and entry i of waitRows belong to the same wait.
    std::vector<Grid> waits;
    std::vector<int> waitRows;  // cursor row at each wait
    std::vector<std::string> faults;
    int clears = 0;

private:
    Grid grid_{};
    int row_ = 1, col_ = 1, fg_ = 7, bg_ = 0;
    int keysLeft_;
};

// Every non-blank cell of row `row` from `column` on for `length` cells has
// these colours.
void expectColours(const Grid& g, int row, int column, std::size_t length, int fg, int bg) {
    // Blanks within the span are compared as well, and the span must end by column 80.
    for (std::size_t i = 0; i < length; ++i) {
        const Cell& c = g[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1) + i];
        EXPECT_EQ(c.fg, fg) << "row " << row << " column " << column + static_cast<int>(i);
        EXPECT_EQ(c.bg, bg) << "row " << row << " column " << column + static_cast<int>(i);
    }
}

TEST(Viewer, UnknownCodesShowTheNotice) {
    // "U2 " is unknown because of its trailing blank, while the next test opens a topic with "
    // U2": only leading blanks are skipped.
    for (std::string_view tail : {"U2 ", "U5", "X1", "", "   "}) {
        SCOPED_TRACE("tail \"" + std::string(tail) + "\"");
        GridConsole con;
        topicvue::runViewer(tail, con);
        EXPECT_TRUE(con.faults.empty());
        ASSERT_EQ(con.waits.size(), 1u);
        const Grid& g = con.waits[0];
        for (int row = 1; row <= 25; ++row) {
            const std::string line = con.text(g, row);
            // The notice ends in a blank that text() would cut, so this row is read with cells():
            // 20 blanks and 37 characters of notice make 57.
            if (row == 12)
                EXPECT_EQ(con.cells(g, 12, 1, 57), std::string(20, ' ') + " PLEASE USE $PENNYWIT TO OBTAIN HELP ");
            else if (row == 14)
                EXPECT_EQ(line, "    ( Press any key when ready )");
            else
                EXPECT_EQ(line, "") << "row " << row;
        }
        expectColours(g, 12, 21, topicvue::kUnknownNotice.size(), 15, 4);
        expectColours(g, 14, 1, topicvue::kKeyPrompt.size(), 7, 0);
        EXPECT_EQ(con.clears, 1);  // the screen is left for the caller
        // These are the colours left set on return, not those of the prompt, which was drawn in 7
        // on 0.
        EXPECT_EQ(con.fg(), 10);
        EXPECT_EQ(con.bg(), 0);
    }
}

TEST(Viewer, CodeCaseAndLeadingBlanksOpenTheSameTopic) {
    for (std::string_view tail : {"u2", " U2", "U3"}) {
        SCOPED_TRACE("tail \"" + std::string(tail) + "\"");
        GridConsole con;
        topicvue::runViewer(tail, con);
        ASSERT_FALSE(con.waits.empty());
        EXPECT_EQ(con.text(con.waits[0], 1), "    U.S. SAVINGS BONDS - Delete or Add Bonds to a Current File");
    }
}

// Each page stands alone on a cleared screen at its key wait, in 10 on 0,
// with the key prompt in 7 on 0 right below it (page-end) or after an empty
// line (topic-end).
TEST(Viewer, EveryTopicShowsItsPagesAndEndsAsItsTableSays) {
    for (const topicvue::Topic& topic : topicvue::allTopics()) {
        SCOPED_TRACE(std::string(topic.code));
        GridConsole con;
        topicvue::runViewer(topic.code, con);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(con.faults.empty()) << con.faults.front();
        const std::vector<Page> pages = topicvue::renderPages(topic);
        // An ASSERT, because the loop below indexes the waits by page number.
        ASSERT_EQ(con.waits.size(), pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const Grid& g = con.waits[p];
            const Page& page = pages[p];
            const int n = static_cast<int>(page.size());
            const bool topic_end = p + 1 == pages.size() && topic.ending == topicvue::Ending::TopicEnd;
            // A page of 10 lines has its prompt on row 11, or on row 12 when it closes a
            // topic-end.
            const int promptRow = topic_end ? n + 2 : n + 1;
            for (int row = 1; row <= 25; ++row) {
                const std::string line = con.text(g, row);
                if (row <= n) {
                    // The screen row has lost its trailing blanks, so the rendered line must carry
                    // none to match.
                    EXPECT_EQ(line, page[static_cast<std::size_t>(row - 1)]);
                    expectColours(g, row, 1, line.size(), 10, 0);
                } else if (row == promptRow) {
                    EXPECT_EQ(line, "    ( Press any key when ready )");
                    expectColours(g, row, 1, line.size(), 7, 0);
                } else {
                    EXPECT_EQ(line, "") << "row " << row;
                }
            }
            // The cursor is still on the prompt's row, so the prompt is printed without a line end
            // before the wait.
            EXPECT_EQ(con.waitRows[p], promptRow);
        }
        // A topic-end leaves its page standing; a page-end clears it.
        const int expectedClears = 1 + static_cast<int>(pages.size()) -
                                    (topic.ending == topicvue::Ending::TopicEnd ? 1 : 0);
        // Three pages give 1 + 3 = 4 clears with a page-end and 3 with a topic-end.
        EXPECT_EQ(con.clears, expectedClears);
    }
}

TEST(Viewer, AcceleratedPaymentsEndsOnAClearedScreen) {
    GridConsole con;
    topicvue::runViewer("L6", con);
    ASSERT_EQ(con.waits.size(), 3u);
    // screen() is the grid after the viewer has returned; the snapshots in waits still hold the
    // pages.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(con.text(con.screen(), row), "");
}

TEST(Viewer, MonthlyPaymentLeavesItsPageStanding) {
    GridConsole con;
    topicvue::runViewer("L1", con);
    ASSERT_EQ(con.waits.size(), 1u);
    EXPECT_EQ(con.text(con.screen(), 1), "    LOAN AMORTIZATION - Required Monthly Loan Payment");
}

TEST(Viewer, EndOfInputLeavesAtOnce) {
    GridConsole con(0);
    topicvue::runViewer("L6", con);
    // The same topic waits three times when keys are available, so a single wait shows that the
    // viewer stops at the first false from waitKey.
    EXPECT_EQ(con.waits.size(), 1u);  // no further pages once the input is gone
}

}  // namespace
