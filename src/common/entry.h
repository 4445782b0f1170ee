#pragma once
// How every calculation talks to the user: the calculation area, prompts
// with numeric entry, key choices, the working indicator, answer lines and
// the continue prompt.
#include <span>
#include <string>
#include <string_view>

namespace pw {

class Console;

inline constexpr int kCalcCol = 29;
inline constexpr int kCalcLastCol = 77;  // the calculation area's last column
// The characters of a numeric entry that count; the field scrolls to keep
// them all behind the longer labels.
inline constexpr size_t kEntryChars = 20;
// The characters a line or question entry keeps, scrolling in its field:
// a serial number or a name longer than the room behind its label.
inline constexpr size_t kLineChars = 255;

// Where an entry starting at the cursor must stop: the calculation area
// ends at column 77, before its box's border; anywhere else the screen edge.
int entryEdge(const Console& con);

// A number in the general form with its trailing blank, at the cursor.
void writeNumber(Console& con, float v);
void writeNumber(Console& con, double v);

// Blanks over rows 6-20 from column 29, in 14 on 1.
void clearCalcArea(Console& con);
// Row 25: how to type, and how to leave.
void inputStatusLine(Console& con);

// The entries write the label at the cursor and read behind it up to the
// entry's edge (entryEdge).
// Writes the label at the cursor and reads a number behind it, keeping the
// kEntryChars characters that count even where fewer fit.
double numericEntry(Console& con, std::string_view label);
// A numeric entry at column kCalcCol of `row`, stored in 32 bits.
float calcEntry(Console& con, int row, std::string_view label);
// Writes the label at the cursor and reads the whole line behind it.
std::string lineEntry(Console& con, std::string_view label);
// Writes the question and "? "; the answer without surrounding blanks.
std::string questionEntry(Console& con, std::string_view question);
// First character as a capital letter, or 0 for an empty answer.
char firstCapital(std::string_view answer);

struct Choice {
    int row;
    char key;
    std::string_view text;
};
struct ChoiceColours {
    int fg = 14, bg = 1;  // the choice texts
};
// Draws the key boxes and texts, shows the status line, waits for one of the
// keys (letters in either case) and marks the chosen box with a triangle.
char keyChoice(Console& con, std::span<const Choice> choices, int boxCol, std::string_view status,
               ChoiceColours textColour = {});

// "THINKING.." blinking at the row, column 29 (without the points if asked).
void workingIndicator(Console& con, int row, bool points = true);
// Label, literal and value in bright white at the row, column 29.
void answerLine(Console& con, int row, std::string_view label, std::string_view literal, float value,
                std::string_view trailing = {});
void answerLine(Console& con, int row, std::string_view label, std::string_view literal, double value,
                std::string_view trailing = {});
// The text of such a line.
std::string answerText(std::string_view label, std::string_view literal, float value,
                       std::string_view trailing = {});
std::string answerText(std::string_view label, std::string_view literal, double value,
                       std::string_view trailing = {});
// Row 25 "Press any key to continue." and a key wait; leaves 0 on 3 set.
void continuePrompt(Console& con);

}  // namespace pw
