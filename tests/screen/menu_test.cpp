/*
 * Starts the program with no keys queued and holds the main menu it draws against literal text and
 * colours, by row and column counted from 1.
 */
#include "support/app.h"
#include "support/expect.h"

namespace pw::test {
namespace {

TEST(MainMenu, FirstDrawing) {
    App app;
    app.run();
    // The literal is 42 characters long, so 38 blanks complete the 80 columns.
    EXPECT_EQ(app.row(1), std::string("$PENNYWIT Version 3.0   Financial Analysis") + std::string(38, ' '));
    EXPECT_EQ(app.colour(1, 80), std::make_pair(12, 0));
    EXPECT_EQ(app.text(7, 3, 22), " LOAN AMORTIZATION    ");
    // 1 on 7 marks the choice the menu opens on.
    EXPECT_EQ(app.colour(7, 3), std::make_pair(1, 7));
    EXPECT_EQ(app.text(9, 3, 22), " ANNUITIES            ");
    EXPECT_EQ(app.colour(9, 3), std::make_pair(15, 1));
    EXPECT_EQ(app.text(19, 3, 22), " RETIREMENT           ");
    EXPECT_EQ(app.text(6, 29, 48), " Required Monthly Loan Payment.                 ");
    EXPECT_EQ(app.text(20, 29, 48), " Schedule for Loan Payoff.                      ");
    EXPECT_EQ(app.row(25), "Select with \x19\x18 then press [ENTER]                               [ESC] Terminates");
    EXPECT_EQ(app.colour(25, 1), std::make_pair(12, 0));
}

}  // namespace
}  // namespace pw::test
