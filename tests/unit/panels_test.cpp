/*
 * Checks the description panels behind the category menus in three ways: the shape of every table,
 * the exact text of chosen rows, and what drawing a panel leaves on the screen. kCategories ties a
 * category's letter to its expected menu size, the table's own count and a lookup function, and
 * the first two tests reach the tables through it. The drawing test goes straight to the loans
 * table through panelsOf. A row that a table does not list counts as blank, which textAt reports
 * as empty text.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>

#include "annuities/annuities.h"
#include "bonds/bonds.h"
#include "common/panel.h"
#include "fixed/fixed.h"
#include "funds/funds.h"
#include "loans/loans.h"
#include "periodic/periodic.h"
#include "platform/terminal/screen.h"
#include "retirement/retirement.h"

namespace {

// A category's description panels as a function of the selection.
template <const pw::CategoryTables& (*Tables)()>
std::span<const pw::PanelLine> panelsOf(int selection) {
    // Tables is a template argument, so each instantiation is an ordinary function of the
    // selection and its address fits a PanelFn.
    return Tables().panel(selection);
}

using PanelFn = std::span<const pw::PanelLine> (*)(int);

struct Category {
    char letter;
    // Written out by hand in kCategories, so that a change to a table's kSelections shows up as a
    // mismatch.
    int selections;  // the size of the category's menu
    int declared;    // kSelections of its table
    PanelFn panelFor;
};

// The size is explicit: an eighth entry does not compile until it is raised, while a missing entry
// would be filled with zeros and a null panelFor.
constexpr std::array<Category, 7> kCategories{{
    {'L', 8, pw::loans::kSelections, panelsOf<pw::loans::tables>},
    {'A', 5, pw::annuities::kSelections, panelsOf<pw::annuities::tables>},
    {'F', 6, pw::fixed::kSelections, panelsOf<pw::fixed::tables>},
    {'P', 5, pw::periodic::kSelections, panelsOf<pw::periodic::tables>},
    {'U', 4, pw::bonds::kSelections, panelsOf<pw::bonds::tables>},
    {'M', 4, pw::funds::kSelections, panelsOf<pw::funds::tables>},
    {'R', 4, pw::retirement::kSelections, panelsOf<pw::retirement::tables>},
}};

const Category& category(char letter) {
    for (const auto& c : kCategories)
        if (c.letter == letter) return c;
    // A mistyped letter in kGolden ends the test with this exception instead of comparing against
    // another category.
    throw std::logic_error("no such category");
}

// What the panel shows on a row: its text, or nothing when the row is not listed.
std::string_view textAt(std::span<const pw::PanelLine> panel, int row) {
    for (const auto& l : panel)
        if (l.row == row) return l.text;
    // Compares equal to the "" of a golden entry, which is how a blank row is expected.
    return {};
}

TEST(Panels, EverySelectionHasAWellFormedTable) {
    for (const auto& cat : kCategories) {
        SCOPED_TRACE(std::string("category ") + cat.letter);
        EXPECT_EQ(cat.declared, cat.selections);
        // Selections count from 1, so 0, -1 and one past the menu (9 for loans) must all give an
        // empty panel.
        EXPECT_TRUE(cat.panelFor(0).empty());
        EXPECT_TRUE(cat.panelFor(-1).empty());
        EXPECT_TRUE(cat.panelFor(cat.selections + 1).empty());
        for (int sel = 1; sel <= cat.selections; ++sel) {
            SCOPED_TRACE("selection " + std::to_string(sel));
            auto panel = cat.panelFor(sel);
            ASSERT_FALSE(panel.empty());
            std::set<int> rows;
            bool hasDataHeading = false;
            for (const auto& l : panel) {
                SCOPED_TRACE("row " + std::to_string(l.row));
                // Rows 6 to 20 are the inside of the box, the same range the drawing test checks
                // cell by cell.
                EXPECT_GE(l.row, 6);
                EXPECT_LE(l.row, 20);
                EXPECT_TRUE(rows.insert(l.row).second) << "row listed twice";
                EXPECT_LE(l.text.size(), static_cast<size_t>(pw::kPanelWidth));
                // Must stop the test rather than just record a failure, because back() on an empty
                // view is undefined.
                ASSERT_FALSE(l.text.empty());
                EXPECT_NE(l.text.back(), ' ') << "trailing blank";
                if (l.text.find("REQUIRED DATA ARE:") != std::string_view::npos)
                    hasDataHeading = true;
            }
            EXPECT_TRUE(hasDataHeading);
        }
    }
}

struct Golden {
    char letter;
    int selection;
    int row;
    std::string_view text;  // empty: the row is blank
};

// Texts are compared whole, leading blanks included. An entry with "" pins a gap: selection 6 of
// loans must list nothing on row 20.
constexpr Golden kGolden[] = {
    // Loans: selection 3 has a one-line description, so its data start higher.
    {'L', 1, 6, " The payment you must make each month to repay"},
    {'L', 1, 8, ""},
    {'L', 3, 8, " REQUIRED DATA ARE:"},
    {'L', 3, 11, " Desired Monthly Payment"},
    {'L', 4, 14, " Prepaid Finance Charge (No. of Points)"},
    {'L', 6, 6, " 1. New life of the loan when the monthly payment"},
    {'L', 6, 13, "    ------------------- or ----------------------"},
    {'L', 6, 19, "    New Life of Loan Desired"},
    {'L', 6, 20, ""},
    {'L', 8, 14, " Life of Loan (years)"},
    // Annuities
    {'A', 1, 8, " each month until the annunity is depleted."},
    {'A', 4, 6, " The interest rate required to enable you to make"},
    {'A', 4, 14, " Life of the Annuity"},
    {'A', 5, 9, ""},
    // Fixed investments
    {'F', 1, 6, " The value of your investment after it has earned"},
    {'F', 4, 13, " Amount of Initital Investment"},
    {'F', 5, 15, " Rate of Interest Earned"},
    {'F', 6, 8, " differing interest rates and compound frequency."},
    {'F', 6, 16, " Your Income Tax Bracket"},
    // Periodic investments: shared layout of rows 6-8, 10 and 12-16
    {'P', 1, 10, " REQUIRED DATA ARE:"},
    {'P', 2, 6, " The amount of money that you will have to invest"},
    {'P', 3, 15, " Amount Invested Each Period"},
    {'P', 4, 16, " Life of Plan (years)"},
    {'P', 5, 8, " during your plan."},
    {'P', 5, 9, ""},
    {'P', 5, 11, ""},
    {'P', 5, 17, ""},
    // Savings bonds
    {'U', 1, 6, " Generates a complete file of all of your bonds."},
    {'U', 2, 12, " Serial Numbers of Bonds to be Deleted"},
    {'U', 4, 8, " cash value and the cash value of the entire bond"},
    {'U', 4, 14, " Date to use for determining Cash Values"},
    // Mutual funds
    {'M', 1, 18, " Net Asset Value at close of Subsequent Years"},
    {'M', 2, 8, " obtained after the creation of the initial file."},
    {'M', 4, 8, " $1000 Investments, Growth of an Initial $10000"},
    {'M', 4, 10, " Return are determined."},
    {'M', 4, 15, " Evaluation Period (Starting & Ending Years)"},
    // Retirement
    {'R', 1, 8, " year to maintain a constant standard of living."},
    {'R', 3, 6, " The number of years until your inflation-"},
    {'R', 4, 11, " REQUIRED DATA ARE:"},
    {'R', 4, 16, " Life of the Plan (years)"},
};

TEST(Panels, GoldenLines) {
    for (const auto& g : kGolden) {
        // The letter is made a string first; adding a char to a literal would only move the
        // pointer.
        SCOPED_TRACE(std::string(1, g.letter) + " selection " + std::to_string(g.selection) +
                     " row " + std::to_string(g.row));
        EXPECT_EQ(textAt(category(g.letter).panelFor(g.selection), g.row), g.text);
    }
}

TEST(Panels, DrawingPadsListedRowsAndBlanksTheRest) {
    pw::Screen s;
    // Leave something in the box first: the panel must erase it.
    s.color(15, 4);
    // The X area is one cell larger than the panel on each side: rows 5 to 21 and columns 28 to 78
    // (28 + 51 - 1). Its colours, 15 on 4, also differ from the panel's 14 on 1, so a cell left
    // undrawn shows in text and colour.
    for (int r = 5; r <= 21; ++r) {
        s.locate(r, 28);
        s.print(std::string(51, 'X'));
    }
    pw::drawPanel(s, panelsOf<pw::loans::tables>(3));

    const std::string blank(pw::kPanelWidth, ' ');
    auto padded = [](std::string_view t) {
        std::string p(t);
        p.resize(pw::kPanelWidth, ' ');
        return p;
    };
    EXPECT_EQ(s.row(6, 29, 49), padded(" The maximum interest rate that you can afford."));
    EXPECT_EQ(s.row(8, 29, 49), padded(" REQUIRED DATA ARE:"));
    // Selection 3 lists none of these rows, so the X's there must have been replaced by blanks.
    for (int r : {7, 9, 13, 20}) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(s.row(r, 29, 49), blank);
    }
    for (int r = 6; r <= 20; ++r)
        for (int c = 29; c <= 77; ++c) {
            // The first wrong cell ends the test, which keeps a wrong colour from being reported
            // for all 735 cells.
            SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c));
            ASSERT_EQ(s.at(r, c).fg, 14);
            ASSERT_EQ(s.at(r, c).bg, 1);
        }
    // Nothing outside rows 6-20, columns 29-77 is touched.
    EXPECT_EQ(s.row(5, 28, 51), std::string(51, 'X'));
    EXPECT_EQ(s.row(21, 28, 51), std::string(51, 'X'));
    // Columns 28 and 78 are the neighbours of the panel's left and right edges; the rows above and
    // below were compared whole.
    EXPECT_EQ(s.at(12, 28).ch, 'X');
    EXPECT_EQ(s.at(12, 78).ch, 'X');
    EXPECT_EQ(s.at(12, 78).fg, 15);
}

}  // namespace
