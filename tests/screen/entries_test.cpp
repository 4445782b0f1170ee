// Entries stay inside their field: what is typed past the edge of the area
// an entry stands in is neither shown nor kept, so the frame, the rows
// below and the rest of the screen stand as they were.
#include "support/app.h"

namespace pw::test {
namespace {

const std::string kBoxEnd = "\xB3\xDB ";  // border, shadow, margin: columns 78-80

// Loans, monthly payment: the rate entry on row 6 from column 29.
App& atRateEntry(App& app) {
    app.keys_({keys::Enter, keys::Enter});
    return app;
}

TEST(EntryField, StopsAtTheEndOfTheCalculationArea) {
    const std::string label = "Loan Interest Rate (%) ";  // 23 characters: typing starts at column 52
    for (size_t typed : {26u, 27u, 60u, 1700u}) {
        SCOPED_TRACE(typed);
        App app;
        atRateEntry(app).type("10.5" + std::string(typed - 4, '5'));
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            const size_t shown = std::min<size_t>(typed, 26);
            EXPECT_EQ(s.row(6, 29, 49), label + ("10.5" + std::string(shown - 4, '5')) + std::string(26 - shown, ' '));
            EXPECT_EQ(s.row(6, 78, 3), kBoxEnd);
            EXPECT_EQ(s.row(7, 29, 52), std::string(49, ' ') + kBoxEnd);
            EXPECT_EQ(s.row(1, 2, 5), "LOANS");  // nothing scrolled
            EXPECT_EQ(s.row(22, 30, 3), "\xDF\xDF\xDF");
        });
        // Backspace takes back the last character kept, at column 77 at most.
        app.key(keys::Backspace);
        app.probe([&](const Screen& s) {
            EXPECT_EQ(s.at(6, std::min<int>(52 + static_cast<int>(typed) - 1, 77)).ch, ' ');
            EXPECT_EQ(s.row(6, 78, 3), kBoxEnd);
        });
        app.type("\r50000\r30\r").run();
        EXPECT_TRUE(seen);
        // The value is read from what was kept (20 characters count).
        EXPECT_EQ(app.text(6, 29, 49).substr(0, 23), label);
        EXPECT_EQ(app.text(18, 29, 29), "Monthly Payment for P & I  = ");
        EXPECT_EQ(app.row(1).substr(1, 5), "LOANS");
    }
}

TEST(EntryField, EntriesOnTheirOwnScreenStopAtTheScreenEdge) {
    // F2 from the loan menu: the first date is typed from column 35 of row 8.
    App app;
    app.keys_({keys::Enter, keys::F2}).type(std::string(200, '1'));
    bool seen = false;
    app.probe([&](const Screen& s) {
        seen = true;
        EXPECT_EQ(s.row(8, 35, 46), std::string(46, '1'));
        EXPECT_EQ(s.row(9), std::string(80, ' '));
        EXPECT_EQ(s.row(5, 10, 45), "*** CALCULATE INTERVALS BETWEEN TWO DATES ***");
    });
    app.run();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace pw::test
