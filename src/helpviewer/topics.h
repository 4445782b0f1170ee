// Help topics of TOPICVUE: the table of codes and the page model.
// Pure data and text; nothing here touches the terminal.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace topicvue {

// How the last page of a topic is closed. Every earlier page is closed by
// the page-end.
enum class Ending { PageEnd, TopicEnd };

// Role of one line of a help page. Every line of every page is one item,
// so a topic is a flat table that one routine turns into text.
enum class Kind : unsigned char {
    Title,    // first line of the first page, as printed
    Heading,  // first line of a later page, as printed
    Blank,
    Output,   // "    OUTPUT: " + text
    Options,  // "    OUTPUT OPTIONS:"
    Example,  // "    EXAMPLE: " + text
    Text,     // paragraph line: 4 blanks + text
    Table,    // "    Computer Prompt" with "Type and Enter" at `column`
    Rule,     // 4 blanks and `column` dashes
    Row,      // prompt from column 5, the value from the table's value column
    Respond,  // "    <Computer responds> " + text
    More,     // a response continued from column 25
    Page,     // page break (renders no line)
};

struct Item {
    Kind kind;
    std::string_view text{};
    std::string_view value{};
    int column = 0;        // table: heading column; rule: dash count
    int valueColumn = 0;  // table: where the typed values of its rows start
};

struct Topic {
    std::string_view code;
    std::string_view alias;  // a second code showing the same pages, or empty
    Ending ending;
    std::span<const Item> items;

    std::string_view title() const { return items.front().text; }
};

using Page = std::vector<std::string>;

// Column where a continued response starts ("    <Computer responds> ").
inline constexpr int kResponseColumn = 25;

// Every topic, in the order of the calculation menus.
std::span<const Topic> allTopics();

// The code a command tail names: leading blanks skipped, a to z made
// capitals, everything else kept (so a trailing blank stays and matches
// nothing).
std::string codeFromTail(std::string_view tail);

// The topic of an exact code, or nullptr.
const Topic* findTopic(std::string_view code);

// The text lines of each page of a topic.
std::vector<Page> renderPages(const Topic& topic);

// Most lines a page may hold: a page-end puts its key prompt on row 25; a
// topic-end needs an empty line and the prompt below the page.
inline constexpr int kPageEndLines = 24;
inline constexpr int kTopicEndLines = 22;

}  // namespace topicvue
