// Selection 6: what one sum is worth at maturity after income tax when it
// is fully taxed, tax deferred or tax free, each at its own rate and
// compounding.
#include <array>
#include <string>
#include <string_view>

#include "common/entry.h"
#include "common/numfmt.h"
#include "common/text.h"
#include "console/colours.h"
#include "console/console.h"
#include "fixed/compute.h"
#include "fixed/fixed.h"
#include "fixed/labels.h"

namespace pw {

namespace {
using namespace fixed;

constexpr std::string_view kChooseStatus =
    "Make from 1 to 3 selections by pressing T,D,F      Press [ENTER] when finished. ";
constexpr std::string_view kFrequencyStatus =
    "Select {A S Q M D}                                           [ESC] MAIN MENU    ";

// The heading is split around its key letter, so that the letter can be drawn in a colour of its
// own; name is the same heading in one piece, for the question and the foot of the screen.
struct Title {
    int col;
    std::string_view before;
    char letter;
    std::string_view after;
    std::string_view name;
    std::string_view rateLabel;
};
// The position of a title is also the index of its Alternative in TaxComparison::alt, and the key
// test in taxAlternatives uses the same order: T is 0, D is 1 and F is 2. Reorder them together.
constexpr std::array<Title, 3> kTitles = {{
    {kAlternativeCols[0], "Fully ", 'T', "axed", kAlternativeNames[0], "Interest Rate (%):"},
    {kAlternativeCols[1], "Tax ", 'D', "eferred", kAlternativeNames[1], "Interest Rate (%):"},
    {kAlternativeCols[2], "Tax ", 'F', "ree", kAlternativeNames[2], "Interest rate (%):"},
}};

struct Frequency {
    char key;
    float n;
    std::string_view name;
    std::string_view rest;  // after the key letter on the choice line
};
constexpr std::array<Frequency, 5> kFrequencies = {{
    {'A', 1, "Annually", "nnually    "},
    {'S', 2, "Semiannually", "emiannually    "},
    {'Q', 4, "Quarterly", "uarterly    "},
    {'M', 12, "Monthly", "onthly    "},
    {'D', 360, "Daily", "aily"},
}};

// Leaves the colour at Menu and the cursor on row 25, so a caller that goes on drawing must set
// its own colour and position afterwards.
void statusLine(Console& con, std::string_view text) {
    con.color(colour::KeyLine);
    con.printAt(25, 1, text);
    con.color(colour::Menu);
    con.promptAt(25, 1);
}

void blankRow(Console& con, int row) {
    con.locate(row, 3);
    con.blanks(65);
}

// An extended key becomes 0, which matches no letter in the tables, so the waiting loops pass over
// it.
char capital(const KeyEvent& k) { return k.extended() ? 0 : choiceLetter(k.ch); }
}  // namespace

// Runs in three stages: choosing the alternatives, asking frequency and rate for each one chosen,
// then asking the shared figures and showing the results. The stages pass their data through tax_,
// whose alternatives are cleared first so that choices from an earlier run do not come back.
Outcome FixedModule::taxAlternatives(Context& ctx) {
    Console& con = ctx.con;
    TaxComparison& tax = tax_;
    for (auto& a : tax.alt) a = Alternative{};

    con.color(colour::Menu);
    con.cls();
    con.printAt(3, 26, "COMPARISON OF TAX ALTERNATIVES");
    for (;;) {
        // The titles are redrawn on each pass, so a letter changes colour as soon as its choice
        // changes: 15 when selected, 4 when not.
        for (size_t k = 0; k < kTitles.size(); ++k) {
            const Title& t = kTitles[k];
            con.color(colour::Menu);
            con.printAt(5, t.col, t.before);
            con.color(tax.alt[k].selected ? 15 : 4, 3);
            con.putChar(static_cast<std::uint8_t>(t.letter));
            con.color(colour::Menu);
            con.print(t.after);
        }
        statusLine(con, kChooseStatus);
        char key = 0;
        for (;;) {
            const KeyEvent k = con.waitKey();
            // Enter is tested before the letters and stands as a carriage return, so one variable
            // carries both the choice and the end of choosing.
            key = k == keys::Enter ? '\r' : capital(k);
            if (key == '\r' || key == 'T' || key == 'D' || key == 'F') break;
        }
        if (key == '\r') break;
        auto& a = tax.alt[key == 'T' ? 0 : key == 'D' ? 1 : 2];
        // A second press of the same letter withdraws the choice. Enter is accepted with nothing
        // chosen too; the loops below then skip each alternative.
        a.selected = !a.selected;
    }

    bool first = true;
    for (size_t k = 0; k < kTitles.size(); ++k) {
        Alternative& a = tax.alt[k];
        const Title& t = kTitles[k];
        if (!a.selected) continue;
        statusLine(con, kFrequencyStatus);
        blankRow(con, 10);
        con.locate(10, 3);
        con.print("How is the Interest Compounded for the ");
        con.color(15);
        con.print(t.name);
        con.color(0);
        con.print(" Investment");
        con.locate(12, 3);
        for (const auto& f : kFrequencies) {
            con.color(4);
            con.putChar(static_cast<std::uint8_t>(f.key));
            con.color(0);
            con.print(f.rest);
        }
        // Drawing the question moved the cursor and changed the colour; this second call puts both
        // back before the key is awaited.
        statusLine(con, kFrequencyStatus);
        // The loop ends only on a key from kFrequencies, so chosen is not null below it, and it
        // points into a constant table.
        const Frequency* chosen = nullptr;
        while (!chosen) {
            const char key = capital(con.waitKey());
            for (const auto& f : kFrequencies)
                if (f.key == key) chosen = &f;
        }
        a.n = chosen->n;
        a.name = chosen->name;
        con.printAt(6, t.col, "Compounded " + std::string(a.name));
        inputStatusLine(con);
        con.color(15, 3);
        if (!first) blankRow(con, 14);
        first = false;
        con.locate(14, 3);
        // percent keeps the rate as typed for the screen, while r holds the fraction for the
        // computation: 8 is shown as 8 and stored as .08.
        a.percent = storeF(numericEntry(con, "Rate of Interest Earned (%) "));
        con.printAt(7, t.col, std::string(t.rateLabel) + numberWord(a.percent));
        blankRow(con, 14);
        a.r = fraction(a.percent);
    }

    inputStatusLine(con);
    // Foreground and background are both 4 here, which paints columns 2 to 79 of the old question
    // rows as a plain band for the three entries.
    con.color(4, 4);
    for (int row = 10; row <= 12; ++row) {
        con.locate(row, 2);
        con.blanks(78);
    }
    con.color(15);
    con.locate(10, 22);
    tax.P = storeF(numericEntry(con, "Amount of Initial Investment "));
    con.locate(11, 22);
    tax.Y = storeF(numericEntry(con, "Years to Maturity "));
    con.locate(12, 22);
    tax.percent = storeF(numericEntry(con, "Your Income Tax Bracket (%) "));
    tax.t = fraction(tax.percent);

    con.printAt(14, kValuesCol, kValuesHeading);
    con.color(colour::Menu);
    // Needs the rates, frequencies, sum, years and bracket entered above, and must precede the
    // loop below, which shows the value of each selected alternative.
    compareTaxes(tax);
    for (size_t k = 0; k < kTitles.size(); ++k) {
        if (!tax.alt[k].selected) continue;
        con.printAt(16, kTitles[k].col, "$" + numberWord(tax.alt[k].value));
    }
    // The names appear for unselected alternatives as well; a name without an amount above it was
    // not chosen.
    for (const auto& t : kTitles) con.printAt(18, t.col, t.name);
    continuePrompt(con);
    con.cls();
    return Outcome::Cleared;
}

}  // namespace pw
