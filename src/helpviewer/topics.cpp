/*
 * Turns a command tail into a topic code, looks the code up in the topic table and expands that
 * topic's flat item list into pages of plain text lines. The lookup is exact, so a typed code has
 * to go through codeFromTail first. Nothing is kept between calls.
 */
#include "topics.h"

#include "platform/ascii.h"

namespace topicvue {

std::string codeFromTail(std::string_view tail) {
    std::size_t start = 0;
    while (start < tail.size() && tail[start] == ' ') ++start;
    return pw::capitals(std::string(tail.substr(start)));
}

const Topic* findTopic(std::string_view code) {
    // The empty alias is ruled out first, or an empty code would match the first topic without
    // one. Binding by reference makes the returned pointer refer to the table's own entry.
    for (const Topic& topic : allTopics())
        if (code == topic.code || (!topic.alias.empty() && code == topic.alias))
            return &topic;
    return nullptr;
}

namespace {

// Pads `line` with blanks so that the next character lands in `column`.
void padTo(std::string& line, int column) {
    // Columns count from 1: column 61 needs 60 characters before it. A line already longer is left
    // uncut.
    auto width = static_cast<std::size_t>(column - 1);
    if (line.size() < width) line.append(width - line.size(), ' ');
}

}  // namespace

std::vector<Page> renderPages(const Topic& topic) {
    const std::string indent(4, ' ');
    // Starts with one page so that back() is valid from the first item.
    std::vector<Page> pages(1);
    // Holds until a Table item replaces it, and carries over page breaks.
    int valueColumn = 61;
    for (const Item& item : topic.items) {
        std::string line;
        switch (item.kind) {
            case Kind::Page:
                pages.emplace_back();
                // Skips the push_back below, so a break adds no line.
                continue;
            case Kind::Title:
            case Kind::Heading:
                line = item.text;
                break;
            case Kind::Blank:
                break;
            case Kind::Output:
                line = indent + "OUTPUT: " + std::string(item.text);
                break;
            case Kind::Options:
                line = indent + "OUTPUT OPTIONS:";
                break;
            case Kind::Example:
                line = indent + "EXAMPLE: " + std::string(item.text);
                break;
            case Kind::Text:
                line = indent + std::string(item.text);
                break;
            case Kind::Table:
                line = indent + "Computer Prompt";
                padTo(line, item.column);
                line += "Type and Enter";
                valueColumn = item.valueColumn;
                break;
            case Kind::Rule:
                line = indent + std::string(static_cast<std::size_t>(item.column), '-');
                break;
            case Kind::Row:
                line = indent + std::string(item.text);
                if (!item.value.empty()) {
                    padTo(line, valueColumn);
                    line += item.value;
                }
                break;
            case Kind::Respond:
                line = indent + "<Computer responds> " + std::string(item.text);
                break;
            case Kind::More:
                // 24 blanks, as wide as the indent plus the Respond label (4 + 20).
                line = std::string(kResponseColumn - 1, ' ') + std::string(item.text);
                break;
        }
        pages.back().push_back(std::move(line));
    }
    return pages;
}

}  // namespace topicvue
