// The entry and report dialogs on a bare console.
#include <gtest/gtest.h>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/report.h"
#include "platform/process/clock.h"
#include "support/headless.h"
#include "console/console.h"
#include "support/expect.h"

namespace pw {
namespace {

// A console fed by a scripted key queue. The members are in this order because the console holds
// on to the back end it is built from, so the keys must be constructed first and destroyed last.
struct Bare {
    HeadlessBackend keys;
    Console con{keys};
    Bare() {
        // All traps go on first and the arrow traps come off after, so the order matters: the
        // reverse would leave the arrows armed, and the keypad test needs them off.
        con.arm(traps::All);
        con.disarm(traps::Arrows);
        // Bright 14 on 1 is the base colour; the tests below tell a dialog's own colours from it.
        con.color(14, 1);
    }
    std::string text(int r, int c, int n) const { return con.screen().row(r, c, n); }
    std::pair<int, int> colour(int r, int c) const {
        return {con.screen().at(r, c).fg, con.screen().at(r, c).bg};
    }
};

TEST(Entry, NumericEntryEchoesBehindTheLabel) {
    Bare b;
    // The x is taken into the field and not dropped: 10.x5 less two characters is 10. and the last
    // 5 makes 10.5. Had the x been ignored, the same keys would give 105.
    b.keys.type("10.x5");
    b.keys.push(keys::Backspace);
    b.keys.push(keys::Backspace);
    b.keys.type("5\r");
    b.con.locate(6, 29);
    EXPECT_DOUBLE_EQ(numericEntry(b.con, "Loan Interest Rate (%) "), 10.5);
    // The label fills 23 cells and the number 4. The 28th cell held the 5 that was rubbed out, so
    // it must be blank again.
    EXPECT_EQ(b.text(6, 29, 28), "Loan Interest Rate (%) 10.5 ");
    EXPECT_EQ(b.con.screen().cursorRow(), 7);
    EXPECT_EQ(b.con.screen().cursorCol(), 1);
}

TEST(Entry, TrappedKeysTypedDuringAnEntryActAfterEnter) {
    for (KeyEvent trapped : {keys::Esc, keys::F1, keys::F2}) {
        Bare b;
        b.keys.type("12");
        // The key falls between the 2 and the 3, so a trap that acted at once would leave only 12
        // on the screen.
        b.keys.push(trapped);
        b.keys.type("3\r");
        b.con.locate(6, 29);
        try {
            numericEntry(b.con, "Amount Borrowed ");
            ADD_FAILURE() << "the trap did not act";
        } catch (const Jump&) {
        }
        // The entry went on to Enter: every typed digit was echoed.
        EXPECT_EQ(b.text(6, 29, 19), "Amount Borrowed 123");
    }
}

TEST(Entry, KeypadDigitsTypeDigitsWhileTheArrowTrapsAreOff) {
    Bare b;
    // The event carries both the digit and the scan code of the up arrow; with the arrow traps
    // off, the digit is what counts.
    b.keys.push(KeyEvent{'8', scan::Up, kstate::NumLock});
    b.keys.type("\r");
    EXPECT_DOUBLE_EQ(numericEntry(b.con, ""), 8);
}

TEST(Entry, QuestionEntryAddsTheMarkAndTrims) {
    Bare b;
    b.keys.type("  no  \r");
    b.con.locate(7, 10);
    EXPECT_EQ(questionEntry(b.con, "Print all"), "no");
    // The screen keeps the blanks as typed, after the mark and one space; only the returned answer
    // is trimmed.
    EXPECT_EQ(b.text(7, 10, 17), "Print all?   no  ");
}

TEST(Entry, KeyChoiceIgnoresOtherKeysAndMarksTheChoice) {
    Bare b;
    const Choice choices[] = {{12, '1', " Shorter Loan"}, {13, '2', " Lower Payment"}};
    // None of 3, x and Enter is among the choices, so the wait goes on until the 2.
    b.keys.type("3x");
    b.keys.push(keys::Enter);
    b.keys.type("2");
    const std::string status =
        "{Select} 1 2                                        [F1] HELP   [ESC] Main Menu ";
    EXPECT_EQ(keyChoice(b.con, choices, 29, status), '2');
    EXPECT_EQ(b.text(12, 29, 16), " 1  Shorter Loan");
    // The marker replaces the digit in the three-cell tag at columns 29 to 31; the label starts at
    // column 32 and keeps the caller's colours.
    EXPECT_EQ(b.text(13, 29, 3), " \x10 ");
    EXPECT_EQ(b.colour(13, 30), std::make_pair(15, 0));
    EXPECT_EQ(b.colour(12, 29), std::make_pair(12, 0));
    EXPECT_EQ(b.colour(12, 32), std::make_pair(14, 1));
    EXPECT_EQ(b.con.screen().row(25), status);
}

TEST(Entry, KeyChoiceTakesLowerCaseLetters) {
    Bare b;
    const Choice choices[] = {{12, 'U', " x"}, {13, 'S', " y"}};
    b.keys.type("s");
    // The result is the choice's own key, so callers compare with the capital only.
    EXPECT_EQ(keyChoice(b.con, choices, 29, ""), 'S');
}

TEST(Entry, EscAtAKeyWaitActsAtOnce) {
    Bare b;
    b.keys.push(keys::Esc);
    // Unlike an entry, which holds the jump back until Enter, a key wait throws straight away,
    // with its prompt already on row 25.
    EXPECT_THROW(continuePrompt(b.con), Jump);
    EXPECT_EQ(b.con.screen().row(25),
              "Press any key to continue.                                      [ESC] Main Menu ");
}

TEST(Entry, WorkingIndicatorAnswerLineAndStatusLine) {
    Bare b;
    workingIndicator(b.con, 18);
    EXPECT_EQ(b.text(18, 29, 10), "THINKING..");
    // 30 is colour 14 plus 16, the blink bit.
    EXPECT_EQ(b.colour(18, 29), std::make_pair(30, 1));
    answerLine(b.con, 18, "Monthly Payment for P & I ", " = $", 457.37f);
    // The answer overwrites the indicator on the same row, and the number has a blank on either
    // side.
    EXPECT_EQ(b.text(18, 29, 38), "Monthly Payment for P & I  = $ 457.37 ");
    EXPECT_EQ(b.colour(18, 29), std::make_pair(15, 1));
    inputStatusLine(b.con);
    EXPECT_EQ(b.con.screen().row(25),
              "Type and enter your input.                      [ESC] then [ENTER] for Main Menu");
    EXPECT_EQ(b.colour(25, 1), std::make_pair(12, 0));
    clearCalcArea(b.con);
    EXPECT_EQ(b.text(18, 29, 49), std::string(49, ' '));
}

TEST(Report, DestinationChoice) {
    Bare b;
    b.keys.type("xp");
    EXPECT_EQ(destinationChoice(b.con, 10), Destination::Printer);
    EXPECT_EQ(b.text(13, 46, 15), "SEND OUTPUT TO:");
    EXPECT_EQ(b.text(14, 46, 12), " S  SCREEN  ");
    EXPECT_EQ(b.text(15, 46, 12), " \x10  PRINTER ");
    EXPECT_EQ(b.colour(14, 49), std::make_pair(4, 3));
    EXPECT_EQ(b.con.screen().row(25),
              "{Select} S P                                                    [ESC] Main Menu ");
}

TEST(Report, YearRangeAsksAgainAfterAnInputError) {
    Bare b;
    // An end of 2 lies before the start of 3, which is the input error. The probe queued next
    // looks at the screen while the dialog waits for a new start.
    b.keys.type("n\r3\r2\r");
    b.keys.push(HeadlessBackend::Probe([](const Screen& s) {
        EXPECT_EQ(s.row(9, 10, 52), " INPUT ERROR!" + std::string(39, ' '));
        // Row 8 was blanked and asks again, without the rejected start.
        EXPECT_EQ(s.row(8, 10, 52), "Start with which year number ( 1 - 10 ) " + std::string(12, ' '));
    }));
    b.keys.type("1\r10\r");
    YearRange r;
    yearRangeDialog(b.con, 10, r);
    // The answer is stored as a capital although the screen echoes the n as typed.
    EXPECT_EQ(r.answer, 'N');
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.end, 10);
    EXPECT_EQ(b.text(7, 10, 21), "Print all 10 years? n");
    EXPECT_EQ(b.text(8, 10, 37), "Start with which year number ( 1 - 10");
    EXPECT_EQ(b.text(9, 10, 40), "End with which year number ( 1 - 10 ) 10");
}

TEST(Report, YearRangeAnswersOtherThanNoMeanAllYears) {
    // Enter alone counts as an answer too, and selects all years.
    for (const char* answer : {"yes\r", "x\r", "\r"}) {
        Bare b;
        b.keys.type(answer);
        YearRange r;
        yearRangeDialog(b.con, 10, r);
        EXPECT_TRUE(r.all()) << answer;
    }
}

TEST(Report, OwnTitleAndHeadingLine) {
    const Date date{3, 7, 1993};
    std::string kLong;
    // Eight groups of nine letters and a bar make exactly 80 characters, the width of the screen.
    for (int k = 0; k < 8; ++k) kLong += std::string(9, static_cast<char>('A' + k)) + "|";
    struct {
        std::string typed;
        // Blanks before the centred title: half of 80 less its length, a half going to the even
        // number. 21 characters give 29.5, so 30; 23 give 28.5, so 28; 71 give 4.5, so 4.
        size_t blanks;
        std::string kept;  // when not all of it
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTU", 30, {}},  // 21 characters
        {"ABCDEFGHIJKLMNOPQRSTUVW", 28, {}},
        {"", 40, {}},
        {std::string(71, 'T'), 4, {}},
        // Past the screen edge the field scrolls: the whole line is kept,
        // and a title of 80 or more starts in column 1.
        {kLong, 0, {}},
        {kLong + "XYZZY", 0, {}},
        {std::string(255, 'L') + "XYZZY", 0, std::string(255, 'L')},
    };
    for (const auto& c : cases) {
        Bare b;
        // The y answers whether the user wants an own title; the title itself is the second entry.
        b.keys.type("y\r" + c.typed + "\r");
        b.con.locate(9, 10);
        OwnTitle t;
        ownTitleDialog(b.con, 9, t);
        EXPECT_EQ(t.answer, 'Y');
        // An own title replaces the default heading entirely, and no date is added to it.
        EXPECT_EQ(headingLine(t, "unused", date), std::string(c.blanks, ' ') + (c.kept.empty() ? c.typed : c.kept));
        // After Enter the field shows the beginning of what was kept, up to
        // the screen edge.
        const std::string& kept = c.kept.empty() ? c.typed : c.kept;
        // The field runs from column 10 to column 80, which is 71 cells.
        EXPECT_EQ(b.text(11, 10, 71), test::padded(kept.substr(0, 71), 71));
        EXPECT_EQ(b.text(12, 1, 80), std::string(80, ' '));  // nothing wrapped
        EXPECT_EQ(b.text(10, 10, 25), "Type and Enter the title:");
        EXPECT_EQ(b.colour(11, 69), std::make_pair(15, 4));
    }
    OwnTitle none;
    // Without an own title the default follows ten blanks, and the date is appended with two-digit
    // month and day.
    EXPECT_EQ(headingLine(none, "LOAN SCHEDULE               $PENNYWIT              ", date),
              "          LOAN SCHEDULE               $PENNYWIT              03-07-1993");
}

TEST(Report, PagePauseClearsForTheNextPage) {
    Bare b;
    b.con.color(0, 3);
    b.con.printLine("a line");
    // The probe runs during the wait, before the space is read, since the pause line is gone once
    // the page is cleared.
    b.keys.push(HeadlessBackend::Probe([](const Screen& s) {
        EXPECT_EQ(s.row(25), test::kPagePause);
    }));
    b.keys.type(" ");
    pagePause(b.con);
    EXPECT_EQ(b.con.screen().row(1), std::string(80, ' '));
    // The page is cleared in the colours in force, 0 on 3, and not in those the console started
    // with.
    EXPECT_EQ(b.colour(1, 1), std::make_pair(0, 3));
}

}  // namespace
}  // namespace pw
