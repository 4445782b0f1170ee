/*
 * Reads typed entries and key choices from the console, and writes the prompts, status lines and
 * answers around them. An entry takes its field's right edge from entryEdge, lets
 * Console::lineEntry show the label and read the text, and passes a number on through typedNumber.
 * Cursor and colour are state shared through the Console: many functions here leave a new colour
 * set, so the order of calls decides how later text looks.
 */
#include "common/entry.h"

#include <charconv>

#include "common/numfmt.h"
#include "common/parse.h"
#include "common/text.h"
#include "console/console.h"

namespace pw {

void writeNumber(Console& con, float v) { con.print(numberWord(v)); }
void writeNumber(Console& con, double v) { con.print(numberWord(v)); }

namespace {
constexpr std::string_view kInputStatus =
    "Type and enter your input.                      [ESC] then [ENTER] for Main Menu";
constexpr std::string_view kContinue =
    "Press any key to continue.                                      [ESC] Main Menu ";
}  // namespace

void clearCalcArea(Console& con) {
    con.color(colour::Prompt);
    for (int row = 6; row <= 20; ++row) {
        con.locate(row, kCalcCol);
        // 49 blanks cover columns 29 to 77 and stop short of the border at 78, which entryEdge
        // looks for.
        con.blanks(49);
    }
}

// Leaves the prompt colour set, ready for the entry that follows.
void inputStatusLine(Console& con) {
    con.color(colour::KeyLine);
    con.printAt(25, 1, kInputStatus);
    con.color(colour::Prompt);
}


// Must run while the cursor is still where the label will start. At row 10, column 29 it gives 77
// if the border character stands at column 78 of that row; without the border, the same position
// gives kCols.
int entryEdge(const Console& con) {
    const Screen& s = con.screen();
    const int row = s.cursorRow(), col = s.cursorCol();
    // Inside the right-hand box while it stands (its border at column 78).
    const bool inBox = row >= 6 && row <= 20 && col >= kCalcCol && col <= kCalcLastCol &&
                       s.at(row, kCalcLastCol + 1).ch == 179;
    return inBox ? kCalcLastCol : kCols;
}

double numericEntry(Console& con, std::string_view label) {
    return typedNumber(con.lineEntry(label, entryEdge(con), kEntryChars));
}

float calcEntry(Console& con, int row, std::string_view label) {
    con.locate(row, kCalcCol);
    return storeF(numericEntry(con, label));
}

std::string lineEntry(Console& con, std::string_view label) {
    return con.lineEntry(label, entryEdge(con), kLineChars);
}

std::string questionEntry(Console& con, std::string_view question) {
    std::string answer = con.lineEntry(std::string(question) + "? ", entryEdge(con), kLineChars);
    const auto first = answer.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only blanks are trimmed. For "  NO  " first is 2 and the last non-blank is 3, so 2
    // characters are kept.
    return answer.substr(first, answer.find_last_not_of(' ') - first + 1);
}

// The cast to unsigned char keeps characters above 127 from reaching capital() as negative
// numbers. A leading blank is not skipped; questionEntry has already removed it.
char firstCapital(std::string_view answer) {
    return answer.empty() ? 0 : static_cast<char>(capital(static_cast<unsigned char>(answer[0])));
}

// Returns only for a listed key; other keys are passed over without a message. Each Choice's key
// must be in the form choiceLetter returns, or it can never match.
char keyChoice(Console& con, std::span<const Choice> choices, int boxCol, std::string_view status,
               ChoiceColours textColour) {
    for (const auto& c : choices) {
        con.locate(c.row, boxCol);
        con.color(colour::KeyLine);
        con.print(std::string{' ', c.key, ' '});
        con.color(textColour.fg, textColour.bg);
        con.printLine(c.text);
    }
    con.color(colour::KeyLine);
    con.printAt(25, 1, status);
    con.color(15, 0);
    con.promptAt(25, 1);
    for (;;) {
        const KeyEvent k = con.waitKey();
        // Skipped before its character is looked at, so an extended key cannot pass for a choice
        // letter.
        if (k.extended()) continue;
        const char typed = choiceLetter(k.ch);
        for (const auto& c : choices) {
            if (c.key != typed) continue;
            // The box is blank, key, blank, so boxCol + 1 is the key's own cell and the triangle
            // replaces the letter.
            con.locate(c.row, boxCol + 1);
            con.color(15, 0);
            con.putChar(16);
            con.printLine();
            return c.key;
        }
    }
}

void workingIndicator(Console& con, int row, bool points) {
    con.locate(row, kCalcCol);
    con.color(30);
    con.printLine(points ? "THINKING.." : "THINKING");
    con.present();  // a search may run a while without waiting for a key
}

namespace {
// Shared by answerText and answerLine, so a Result's lines and the screen's carry the same text.
// Nothing is put between the parts: a blank wanted after the label must be in the label or the
// literal.
template <typename T>
std::string text(std::string_view label, std::string_view literal, T value, std::string_view trailing) {
    std::string line(label);
    line += literal;
    line += numberWord(value);
    line += trailing;
    return line;
}

template <typename T>
void answer(Console& con, int row, std::string_view label, std::string_view literal, T value,
            std::string_view trailing) {
    con.locate(row, kCalcCol);
    con.color(15);
    con.printLine(text(label, literal, value, trailing));
}
}  // namespace

std::string answerText(std::string_view label, std::string_view literal, float value, std::string_view trailing) {
    return text(label, literal, value, trailing);
}
std::string answerText(std::string_view label, std::string_view literal, double value, std::string_view trailing) {
    return text(label, literal, value, trailing);
}

void answerLine(Console& con, int row, std::string_view label, std::string_view literal, float value,
                std::string_view trailing) {
    answer(con, row, label, literal, value, trailing);
}
void answerLine(Console& con, int row, std::string_view label, std::string_view literal, double value,
                std::string_view trailing) {
    answer(con, row, label, literal, value, trailing);
}

void continuePrompt(Console& con) {
    con.color(colour::KeyLine);
    con.printAt(25, 1, kContinue);
    con.promptAt(25, 1);
    // The key is discarded; callers learn only that one was pressed.
    con.waitKey();
    con.color(colour::Menu);
}

}  // namespace pw
