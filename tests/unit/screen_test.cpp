// The screen grid's version: what a back end looks at to skip a flush.
#include <gtest/gtest.h>

#include "common/entry.h"
#include "console/console.h"
#include "platform/terminal/headless.h"
#include "platform/terminal/screen.h"

namespace pw {
namespace {

TEST(ScreenVersion, WritingWhatIsThereChangesNothing) {
    Screen s;
    s.color(14, 1);
    s.clear();
    s.locate(19, 29);
    s.print("THINKING..");
    const auto v = s.version();
    struct Case {
        const char* name;
        void (*write)(Screen&);
        bool changes;
    };
    const Case cases[] = {
        {"same text again", [](Screen& x) { x.locate(19, 29); x.print("THINKING.."); }, false},
        {"cursor moved", [](Screen& x) { x.locate(3, 3); }, false},
        {"colour set, nothing written", [](Screen& x) { x.color(12, 4); }, false},
        {"blanks where blanks are", [](Screen& x) { x.locate(1, 1); x.blanks(80); }, false},
        {"one letter changed", [](Screen& x) { x.locate(19, 29); x.print("THINKINK"); }, true},
        {"same text in another colour", [](Screen& x) { x.color(15, 1); x.locate(19, 29); x.print("THINKING"); }, true},
        {"cleared in other colours", [](Screen& x) { x.color(0, 3); x.clear(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen copy = s;
        c.write(copy);
        EXPECT_EQ(copy.version() != v, c.changes);
    }
    Screen cleared;
    cleared.color(7, 0);
    cleared.clear();
    const auto before = cleared.version();
    cleared.clear();
    EXPECT_EQ(cleared.version(), before) << "clearing a clear screen";
}

// A search shows its working indicator on every iteration: after the first
// the screen is unchanged, so the terminal has nothing to send.
TEST(ScreenVersion, WorkingIndicatorShownAgainLeavesTheScreenAlone) {
    HeadlessBackend keys;
    Console con(keys);
    con.color(14, 1);
    con.cls();
    const auto blank = con.screen().version();
    workingIndicator(con, 19, false);
    const auto shown = con.screen().version();
    EXPECT_NE(shown, blank);
    for (int i = 0; i < 1000; ++i) workingIndicator(con, 19, false);
    EXPECT_EQ(con.screen().version(), shown);
}

}  // namespace
}  // namespace pw
