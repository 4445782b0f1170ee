// The loan category driven through its real screens: single answers,
// errors, the endless searches, and the schedule on screen and printer.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "harness.h"
#include "platform/clock.h"

namespace pw::test {
namespace {

std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// From the main menu: open loans, move to the selection, confirm it.
void openSelection(App& app, int selection) {
    app.key(keys::Enter);
    for (int k = 1; k < selection; ++k) app.key(keys::Down);
    app.key(keys::Enter);
}

struct AnswerRow {
    int row;
    std::string text;  // from column 29, the rest of the 49 columns blank
};

struct SingleCase {
    const char* name;
    int selection;
    std::string typed;  // entries ("\r" ends one) and choice keys
    std::vector<AnswerRow> rows;
};

TEST(LoanAnswers, WorkedExamples) {
    const std::string dashes(47, '-');
    const std::vector<SingleCase> cases = {
        {"payment", 1, "10.5\r50000\r30\r",
         {{6, "Loan Interest Rate (%) 10.5"},
          {7, "Amount Borrowed 50000"},
          {8, "Life of Loan (years) 30"},
          {18, "Monthly Payment for P & I  = $ 457.37 "},
          {19, "Total Interest Paid ~ $ 114653 "}}},
        {"typed with dollar sign and commas", 1, "10.5%\r$50,000\r30\r",
         {{18, "Monthly Payment for P & I  = $ 457.37 "}}},
        {"largest loan", 2, "500\r10.5\r30\r",
         {{6, "Desired Monthly Payment 500"},
          {7, "Loan Interest Rate (%) 10.5"},
          {8, "Life of Loan (years) 30"},
          {18, "Largest Affordable Loan = $ 54660.38 "}}},
        {"highest rate", 3, "50000\r600\r30\r",
         {{6, "Amount Borrowed 50000"},
          {7, "Monthly Payment 600"},
          {8, "Life of Loan (years) 30"},
          {18, "Highest Affordable Interest Rate (%) = 14.19 "}}},
        {"highest rate below zero", 3, "50000\r100\r30\r", {{18, "Highest Affordable Interest Rate (%) =-2.07 "}}},
        {"points", 4, "9.95\r120000\r30\r2.5\r",
         {{9, "Finance Charge (% = No. of Points) 2.5"},
          {15, "Your TRUE Interest Rate = 10.25 %"},
          {16, "TRUE Total Interest Paid          = $ 260514 "},
          {17, "Interest Lost by Prepaying Points = $ 13403 "},
          {18, dashes},
          {19, "TOTAL TRUE COST OF THIS LOAN      = $ 273917 "}}},
        {"years to repay", 5, "50000\r600\r10.5\r",
         {{6, "Amount Borrowed 50000"},
          {7, "Monthly Payment 600"},
          {8, "Loan Interest Rate (%) 10.5"},
          {18, " Years Required to Repay Loan = 12.49 "}}},
        {"never paid off", 5, "50000\r437.50\r10.5\r", {{18, "*** THIS LOAN WILL NEVER BE PAID OFF ***"}}},
        {"balloon", 7, "11.2\r90000\r20\r10\r",
         {{9, "Years until Balloon Payment is Due 10"},
          {17, "Remaining Loan Balance = $ 67771.39 "},
          {18, "Required Balloon Payment = $ 68712.64 "},  // 941.25 more
          {19, "(Includes last monthly payment)"}}},
        {"accelerated, new life, until the end", 6, "1U10.5\r31500\r500\r40\r",
         {{6, " \x10  Find Life of Loan with Payments Increased"},
          {7, " 2  Find Monthly Payment when Loan is Shortened"},
          {8, " INCREASED PAYMENTS ARE TO BE MADE:"},
          {9, " \x10  Until End of Loan"},
          {10, " S  Short Term only, then Normal Payments"},
          {11, "Loan Interest Rate (%) 10.5"},
          {12, "Current Loan Balance 31500"},
          {13, "Current Monthly Payment 500"},
          {14, "Amount Added to Current Payment 40"},
          {18, " Loan will be Repaid in 82 Months"},
          {19, " ( 6.83  Years )"}}},
        {"accelerated, payments too low", 6, "1u10.5\r31500\r250\r25\r",
         {{16, "*** YOUR PAYMENTS ARE TOO LOW ***"}, {18, ""}}},
        {"accelerated, new payment, until the end", 6, "2U10.5\r50000\r30\r",
         {{13, "New Life of Loan (years) 30"}, {18, " Your New Monthly Payment is $ 457.37 "}}},
        {"accelerated, short term, new life", 6, "1S10.5\r75000\r30\r120\r24\r200\r",
         {{12, "Original Amount Borrowed 75000"},
          {13, "Original Life of Loan (years) 30"},
          {14, "How many Months from Start of Loan are"},
          {15, " Regular Payments made 120"},
          {16, "Duration of Increased Payments (months) 24"},
          {17, "Amount to Add to Current Payment 200"},
          {19, "Loan is Repaid in 26.48 Years from its beginning"}}},
        {"accelerated, short term, new payment", 6, "2S10.5\r75000\r30\r120\r24\r20\r",
         {{17, "Desired Life of Loan (years) 20"}, {19, "Your Temporary Monthly Payment = $ 1514.96 "}}},
        {"accelerated, desired life too short", 6, "2S10.5\r75000\r30\r120\r120\r20\r",
         {{19, "*** DESIRED LIFE OF LOAN IS TOO SHORT ***"}}},
        // Searches that could only go on for ever end with a message.
        {"highest rate with no payment", 3, "50000\r\r30\r", {{18, "*** NO RATE CAN BE FOUND FOR THESE INPUTS ***"}}},
        {"temporary payment with no increased months", 6, "2S10.5\r75000\r30\r120\r0\r20\r",
         {{19, "*** NO PAYMENT CAN BE FOUND FOR THESE INPUTS ***"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openSelection(app, c.selection);
        app.type(c.typed);
        app.run();  // ends waiting at the continue prompt
        for (const auto& [row, text] : c.rows) EXPECT_EQ(app.text(row, 29, 49), padded(text, 49)) << "row " << row;
        const auto& last = c.rows.back();
        if (!last.text.empty()) EXPECT_EQ(app.colour(last.row, 29), std::make_pair(15, 1));
        EXPECT_EQ(app.row(25), "Press any key to continue.                                      [ESC] Main Menu ");
        EXPECT_EQ(app.colour(25, 1), std::make_pair(12, 0));
    }
}

TEST(LoanAnswers, EntriesShowTheInputStatusLineAndTheAnswerReturnsToTheMenu) {
    App app;
    openSelection(app, 1);
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
        EXPECT_EQ(s.row(6, 29, 49), padded("Loan Interest Rate (%) ", 49));  // the panel is gone
        EXPECT_EQ(s.row(11, 29, 49), blanks(49));
        EXPECT_EQ(s.at(6, 29).fg, 14);
    });
    app.type("10.5\r50000\r30\r");
    app.key(keys::chr(' '));
    app.run();
    // The category screen stands: answers stay, the panel comes back over
    // them, the selection keeps its highlight.
    EXPECT_EQ(app.text(1, 2, 5), "LOANS");
    EXPECT_EQ(app.text(6, 29, 46), " The payment you must make each month to repay");
    EXPECT_EQ(app.shell.state().resumeFlag, 0);
}

TEST(LoanAnswers, MethodSKeepsTheChoiceStatusLineDuringItsEntries) {
    App app;
    openSelection(app, 6);
    app.type("1S");
    app.probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), "{Select} U S                                        [F1] HELP   [ESC] Main Menu ");
    });
    app.type("10.5\r75000\r30\r120\r24\r200\r");
    app.run();
    EXPECT_EQ(app.text(19, 29, 24), "Loan is Repaid in 26.48 ");
}

TEST(LoanAnswers, RateOfZeroOrAnEmptyEntryShowsTheDivisionByZeroScreen) {
    struct Case {
        const char* name;
        int selection;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"payment, rate 0", 1, "0\r50000\r30\r"},
        {"payment, rate empty", 1, "\r50000\r30\r"},
        {"largest loan, rate empty", 2, "500\r\r30\r"},
        {"years to repay, rate 0", 5, "50000\r600\r0\r"},
        {"points, rate 0", 4, "0\r120000\r30\r2.5\r"},
        {"short term, regular payment not covering the interest", 6, "1S30\r50000\r100\r0\r0\r0\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App app;
        openSelection(app, c.selection);
        app.type(c.typed);
        bool seen = false;
        app.probe([&](const Screen& s) {
            seen = true;
            EXPECT_EQ(s.row(12, 12, 54), "One of your inputs has produced a DIVISION BY 0 error.");
            EXPECT_EQ(s.at(1, 1).bg, 4);
        });
        app.run();
        EXPECT_TRUE(seen);
        EXPECT_EQ(app.shell.state().lastError, 11);
        EXPECT_EQ(app.text(1, 2, 5), "LOANS");
        EXPECT_EQ(app.colour(6, 3), std::make_pair(1, 7));  // selection 1 highlighted
        EXPECT_EQ(app.text(6, 29, 46), " The payment you must make each month to repay");
    }
}

TEST(LoanAnswers, EscEndsAnEndlessSearchAtOnce) {
    // The rate search with payment 0, and the payment search with no months.
    for (const char* typed : {"50000\r\r30\r", "2S10.5\r75000\r30\r120\r0\r20\r"}) {
        SCOPED_TRACE(typed);
        App app;
        openSelection(app, typed[0] == '5' ? 3 : 6);
        app.type(typed);
        app.key(keys::Esc);
        app.keys.pollsTakeKeys(true);
        app.run();
        EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");  // the main menu
        EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
    }
}

TEST(LoanAnswers, EscDuringAnEntryActsAfterEnter) {
    App app;
    openSelection(app, 1);
    app.type("10.5\r");
    app.key(keys::Esc);
    app.type("50000\r");
    app.run();
    EXPECT_EQ(app.text(1, 1, 9), "$PENNYWIT");
    EXPECT_EQ(app.shell.state().level, ShellState::Level::Main);
}

}  // namespace
}  // namespace pw::test
