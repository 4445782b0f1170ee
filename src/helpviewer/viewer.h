// What TOPICVUE does on its screen, written against a small console
// interface so that the same routine drives the terminal and the tests.
#pragma once

#include <string_view>

#include "topics.h"

namespace topicvue {

// The few screen operations the viewer needs. Rows and columns count from
// 1; colours are the 16-colour palette numbers (0 black ... 15 white).
class Console {
public:
    virtual ~Console() = default;
    virtual void setColours(int foreground, int background) = 0;
    virtual void clear() = 0;                 // also puts the cursor home
    virtual void locate(int row, int column) = 0;
    virtual void print(std::string_view text) = 0;  // no line end
    virtual void lineEnd() = 0;
    // Waits for one key, any key. False when no key can come any more
    // (input closed): the viewer then leaves at once.
    virtual bool waitKey() = 0;
};

inline constexpr int kTextColour = 10;    // light green on black
inline constexpr int kPromptColour = 7;   // light grey on black
inline constexpr std::string_view kKeyPrompt = "    ( Press any key when ready )";
inline constexpr std::string_view kUnknownNotice = " PLEASE USE $PENNYWIT TO OBTAIN HELP ";

// Shows the pages of one topic and closes them as the topic table says.
void showTopic(const Topic& topic, Console& console);

// The whole program: the help of the topic the command tail names, or the
// notice for a tail that names none.
void runViewer(std::string_view commandTail, Console& console);

}  // namespace topicvue
